#include "session/BattleReplay.h"

#include <algorithm>

#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "progression/RecordKeys.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "progression/UserInfo.h"

namespace qm::session {

namespace {

template <size_t N>
void Copy(const float (&from)[N], std::array<float, N>& to) {
    std::copy(std::begin(from), std::end(from), to.begin());
}

template <size_t N>
void Copy(const std::array<float, N>& from, float (&to)[N]) {
    std::copy(from.begin(), from.end(), std::begin(to));
}

template <size_t N>
bool Read(const nlohmann::json& from, std::array<float, N>& to) {
    if (!from.is_array() || from.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!from[i].is_number()) return false;
        to[i] = from[i].get<float>();
    }
    return true;
}

}  // namespace

BattleReplay BattleReplay::Capture(const std::string& scene) {
    BattleReplay r;
    r.scene = scene;
    r.language = UserInfo::m_szUserLanguage;
    const Random::State random = Random::GetState();
    r.randomState = random.state;
    r.randomIncrement = random.increment;
    r.startFrame = Time::frameCount;
    r.startTime = Time::time;
    r.startUnscaledTime = Time::unscaledTime;
    r.startTimeAsDouble = Time::timeAsDouble;
    r.timeScale = Time::timeScale;
    Copy(UIRuneManager::m_fRuneOptionValue, r.rune);
    Copy(UIRuneManager::m_fRuneOptionValue_AI, r.runeAI);
    Copy(UIPentagonManager::m_fPentaOptionValue_ARCHER, r.pentaArcher);
    Copy(UIPentagonManager::m_fPentaOptionValue_WIZARD, r.pentaWizard);
    Copy(UIPentagonManager::m_fPentaOptionValue_ARCHER_AI, r.pentaArcherAI);
    Copy(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI, r.pentaWizardAI);
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        switch (entry.kind) {
            case RecordKeys::Kind::Int:
                r.record[entry.key] = PlayerPrefs::GetInt(entry.key);
                break;
            case RecordKeys::Kind::Float:
                r.record[entry.key] = PlayerPrefs::GetFloat(entry.key);
                break;
            case RecordKeys::Kind::String:
                r.record[entry.key] = PlayerPrefs::GetString(entry.key);
                break;
        }
    }
    return r;
}

void BattleReplay::Restore() const {
    UserInfo::m_szUserLanguage = language;
    Random::SetState({randomState, randomIncrement});
    Time::frameCount = startFrame;
    Time::time = startTime;
    Time::unscaledTime = startUnscaledTime;
    Time::timeAsDouble = startTimeAsDouble;
    Time::timeScale = timeScale;
    Copy(rune, UIRuneManager::m_fRuneOptionValue);
    Copy(runeAI, UIRuneManager::m_fRuneOptionValue_AI);
    Copy(pentaArcher, UIPentagonManager::m_fPentaOptionValue_ARCHER);
    Copy(pentaWizard, UIPentagonManager::m_fPentaOptionValue_WIZARD);
    Copy(pentaArcherAI, UIPentagonManager::m_fPentaOptionValue_ARCHER_AI);
    Copy(pentaWizardAI, UIPentagonManager::m_fPentaOptionValue_WIZARD_AI);
    for (const auto& [key, value] : record.items()) {
        const std::optional<RecordKeys::Kind> kind = RecordKeys::KindOf(key);
        if (!kind) continue;
        if (*kind == RecordKeys::Kind::Int && value.is_number_integer())
            PlayerPrefs::SetInt(key, value.get<int>());
        if (*kind == RecordKeys::Kind::Float && value.is_number())
            PlayerPrefs::SetFloat(key, value.get<float>());
        if (*kind == RecordKeys::Kind::String && value.is_string())
            PlayerPrefs::SetString(key, value.get<std::string>());
    }
}

nlohmann::ordered_json BattleReplay::ToJson() const {
    nlohmann::ordered_json inputList = nlohmann::ordered_json::array();
    for (const Input& in : inputs) {
        nlohmann::ordered_json line = {{"f", in.frame}, {"kind", in.kind}};
        if (in.kind == "key")
            line["key"] = in.key;
        else if (in.kind == "down" || in.kind == "move" || in.kind == "up")
            line["at"] = {in.x, in.y};
        inputList.push_back(std::move(line));
    }
    return {{"quellmark_replay", kVersion},
            {"scene", scene},
            {"language", language},
            {"random", {std::to_string(randomState), std::to_string(randomIncrement)}},
            {"start",
             {{"frame", startFrame},
              {"time", startTime},
              {"unscaled_time", startUnscaledTime},
              {"time_double", startTimeAsDouble},
              {"time_scale", timeScale}}},
            {"options",
             {{"rune", rune},
              {"rune_ai", runeAI},
              {"penta_archer", pentaArcher},
              {"penta_wizard", pentaWizard},
              {"penta_archer_ai", pentaArcherAI},
              {"penta_wizard_ai", pentaWizardAI}}},
            {"record", record},
            {"inputs", std::move(inputList)},
            {"frames", frames}};
}

bool BattleReplay::FromJson(const nlohmann::json& d, BattleReplay& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (!d.is_object() || d.value("quellmark_replay", 0) != kVersion)
        return fail("not a replay of this game");
    BattleReplay r;
    try {
        r.scene = d.at("scene").get<std::string>();
        if (r.scene != "Game_Team" && r.scene != "Game_Pvp") return fail("no battle scene named " + r.scene);
        r.language = d.at("language").get<std::string>();
        const nlohmann::json& random = d.at("random");
        r.randomState = std::stoull(random.at(0).get<std::string>());
        r.randomIncrement = std::stoull(random.at(1).get<std::string>());
        const nlohmann::json& start = d.at("start");
        r.startFrame = start.at("frame").get<int>();
        r.startTime = start.at("time").get<float>();
        r.startUnscaledTime = start.at("unscaled_time").get<float>();
        r.startTimeAsDouble = start.at("time_double").get<double>();
        r.timeScale = start.at("time_scale").get<float>();
        const nlohmann::json& options = d.at("options");
        if (!Read(options.at("rune"), r.rune) || !Read(options.at("rune_ai"), r.runeAI) ||
            !Read(options.at("penta_archer"), r.pentaArcher) ||
            !Read(options.at("penta_wizard"), r.pentaWizard) ||
            !Read(options.at("penta_archer_ai"), r.pentaArcherAI) ||
            !Read(options.at("penta_wizard_ai"), r.pentaWizardAI))
            return fail("the option tables are damaged");
        if (!d.at("record").is_object()) return fail("the record values are damaged");
        r.record = d.at("record");
        for (const nlohmann::json& line : d.at("inputs")) {
            Input in;
            in.frame = line.at("f").get<int>();
            in.kind = line.at("kind").get<std::string>();
            if (in.kind == "key") {
                in.key = line.at("key").get<std::string>();
            } else if (in.kind == "down" || in.kind == "move" || in.kind == "up") {
                in.x = line.at("at").at(0).get<float>();
                in.y = line.at("at").at(1).get<float>();
            } else if (in.kind != "back down" && in.kind != "back up") {
                return fail("an input of no known kind: " + in.kind);
            }
            if (in.frame < 1 || (!r.inputs.empty() && in.frame < r.inputs.back().frame))
                return fail("the inputs are out of order");
            r.inputs.push_back(std::move(in));
        }
        r.frames = d.at("frames").get<int>();
        if (r.frames < 0 || r.frames > kMostFrames || (!r.inputs.empty() && r.inputs.back().frame > r.frames))
            return fail("the battle's length is damaged");
    } catch (const std::exception& e) {
        return fail(std::string("a damaged replay: ") + e.what());
    }
    out = std::move(r);
    return true;
}

}  // namespace qm::session
