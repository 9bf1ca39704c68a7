#include "session/BattleReplay.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/MemoryPrefs.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "progression/PentagonTable.h"
#include "progression/RecordKeys.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "progression/UserInfo.h"
#include "record/RecordTransfer.h"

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

// Numbers are taken as doubles and checked before any narrowing: a float or int cast of a number
// outside its type is undefined, and a file may hold 1e300.
std::optional<double> Number(const nlohmann::json& value, double lowest, double highest) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!(number >= lowest && number <= highest)) return std::nullopt;  // NaN fails too
    return number;
}

std::optional<int> Whole(const nlohmann::json& value, int lowest, int highest) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (lowest > 0 && number < static_cast<uint64_t>(lowest)) return std::nullopt;
        if (highest < 0 || number > static_cast<uint64_t>(highest)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < lowest || number > highest) return std::nullopt;
    return static_cast<int>(number);
}

// The generator's state is written as decimal text, since JSON numbers do not hold 64 bits.
std::optional<uint64_t> Word(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    try {
        return std::stoull(text);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The values a rune option can hold, from an unlearned rune to its top level, for the player's table
// and the computer's mirror of it alike (both read an option by the same index).
std::pair<float, float> RuneRange(int index) {
    if (!UIRuneManager::IsRuneIndex(index)) return {0.0f, 0.0f};
    const int top = UIRuneManager::RUNE_MAX_LEVEL[static_cast<size_t>(index)];
    float lowest = 0.0f, highest = 0.0f;
    for (int level = 0; level <= top; ++level) {
        const float value = UIRuneManager::GetAbilityValue(index, level - 1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    return {lowest, highest};
}

// An equipped item's value in a slot: none, or a tier's; the computer side gets nine tenths of it.
std::pair<float, float> PentaRange(size_t slot, bool computer) {
    float highest = 0.0f;
    for (int tier = 1; tier <= 4; ++tier) {
        const float value = PentagonTable::GetPentaOptionValue(100 + 10 * tier + static_cast<int>(slot) + 1);
        highest = std::max(highest, computer ? value * 0.9f : value);
    }
    return {0.0f, highest};
}

template <size_t N, class Range>
bool Read(const nlohmann::json& from, std::array<float, N>& to, Range range) {
    if (!from.is_array() || from.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        const auto [lowest, highest] = range(i);
        const std::optional<double> value = Number(from[i], lowest, highest);
        if (!value) return false;
        to[i] = static_cast<float>(*value);
    }
    return true;
}

bool ReadRunes(const nlohmann::json& from, std::array<float, 99>& to) {
    return Read(from, to, [](size_t i) { return RuneRange(static_cast<int>(i)); });
}

bool ReadPenta(const nlohmann::json& from, std::array<float, 6>& to, bool computer) {
    return Read(from, to, [computer](size_t slot) { return PentaRange(slot, computer); });
}

// How deep objects and lists nest in a JSON text, counted before it is parsed: copying or writing a
// deep document recurses once a level, and the indented copy grows with the square of its depth.
int Nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

const std::vector<std::string>& BattleReplay::BattleKeys() {
    // The units' runes and items come with the option tables; these are the rest: the hints a battle
    // opens with, and what its result screen shows and counts on from.
    static const std::vector<std::string> keys = {"HINTS_SEEN", "PLAYER_LEVEL", "PLAYER_EXP", "MY_RANK_EXP",
                                                  "GAMERESULT_TEAM"};
    return keys;
}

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
    // The battle's keys are whole numbers. One the record lacks, or holds as another kind, reads as
    // its default, and will again when the battle is played.
    for (const std::string& key : BattleKeys()) {
        const std::optional<PrefsStore::Value> stored = PlayerPrefs::Backend().Get(key);
        if (stored && std::holds_alternative<int>(*stored)) r.record[key] = std::get<int>(*stored);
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
    // A key the battle found unset reads as unset again: played over a record that has gone on
    // (a battle resumed, whose hints were seen meanwhile), the battle still starts as it did.
    for (const std::string& key : BattleKeys())
        if (!record.contains(key)) PlayerPrefs::Backend().Remove(key);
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

namespace {

constexpr std::pair<BattleReplay::Input::Kind, const char*> kKindNames[] = {
    {BattleReplay::Input::Kind::Down, "down"},      {BattleReplay::Input::Kind::Move, "move"},
    {BattleReplay::Input::Kind::Up, "up"},          {BattleReplay::Input::Kind::BackDown, "back down"},
    {BattleReplay::Input::Kind::BackUp, "back up"}, {BattleReplay::Input::Kind::Key, "key"},
};

}  // namespace

const char* BattleReplay::Input::NameOf(Kind kind) {
    for (const auto& [each, name] : kKindNames)
        if (each == kind) return name;
    return "";
}

std::optional<BattleReplay::Input::Kind> BattleReplay::Input::KindNamed(std::string_view name) {
    for (const auto& [kind, each] : kKindNames)
        if (name == each) return kind;
    return std::nullopt;
}

nlohmann::ordered_json BattleReplay::InputToJson(const Input& in) {
    nlohmann::ordered_json line = {{"f", in.frame}, {"kind", Input::NameOf(in.kind)}};
    if (in.kind == Input::Kind::Key)
        line["key"] = in.key;
    else if (in.IsTouch())
        line["at"] = {in.x, in.y};
    return line;
}

nlohmann::ordered_json BattleReplay::ToJson() const {
    nlohmann::ordered_json inputList = nlohmann::ordered_json::array();
    for (const Input& in : inputs) inputList.push_back(InputToJson(in));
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
    if (!d.is_object()) return fail("not a replay of this game");
    const auto version = d.find("quellmark_replay");
    if (version == d.end() || Whole(*version, kVersion, kVersion) != kVersion)
        return fail("not a replay of this version of the game");
    BattleReplay r;
    try {
        r.scene = d.at("scene").get<std::string>();
        if (r.scene != "Game_Team" && r.scene != "Game_Pvp") return fail("no battle scene named " + r.scene);
        r.language = d.at("language").get<std::string>();
        if (r.language.size() > 32) return fail("the language is damaged");
        const nlohmann::json& random = d.at("random");
        const std::optional<uint64_t> state = Word(random.at(0)), increment = Word(random.at(1));
        // The generator's increment is always odd: with an even one (0 above all) it can fall into a
        // cycle of one number, and a battle that draws until it gets another never ends.
        if (!state || !increment || *increment % 2 == 0)
            return fail("the random generator's state is damaged");
        r.randomState = *state;
        r.randomIncrement = *increment;

        const nlohmann::json& start = d.at("start");
        const std::optional<int> frame = Whole(start.at("frame"), 0, kLatestStartFrame);
        const std::optional<double> time = Number(start.at("time"), 0.0, kLatestStartSeconds);
        const std::optional<double> unscaled = Number(start.at("unscaled_time"), 0.0, kLatestStartSeconds);
        const std::optional<double> exact = Number(start.at("time_double"), 0.0, kLatestStartSeconds);
        // The game runs at its own pace or stands paused; faster play runs more frames.
        const std::optional<double> scale = Number(start.at("time_scale"), 0.0, 1.0);
        if (!frame || !time || !unscaled || !exact || !scale)
            return fail("the battle's start time is damaged");
        r.startFrame = *frame;
        r.startTime = static_cast<float>(*time);
        r.startUnscaledTime = static_cast<float>(*unscaled);
        r.startTimeAsDouble = *exact;
        r.timeScale = static_cast<float>(*scale);

        const nlohmann::json& options = d.at("options");
        if (!ReadRunes(options.at("rune"), r.rune) || !ReadRunes(options.at("rune_ai"), r.runeAI) ||
            !ReadPenta(options.at("penta_archer"), r.pentaArcher, false) ||
            !ReadPenta(options.at("penta_wizard"), r.pentaWizard, false) ||
            !ReadPenta(options.at("penta_archer_ai"), r.pentaArcherAI, true) ||
            !ReadPenta(options.at("penta_wizard_ai"), r.pentaWizardAI, true))
            return fail("the option tables are damaged");

        // Checked as `record import` checks a backup, and only what the battle reads is kept.
        const nlohmann::json& record = d.at("record");
        if (!record.is_object()) return fail("the record values are damaged");
        nlohmann::json keys = nlohmann::json::object();
        for (const std::string& key : BattleKeys()) {
            if (const auto value = record.find(key); value != record.end()) keys[key] = *value;
        }
        MemoryPrefs checked;
        std::string why;
        if (!record::RecordTransfer::Import({{"keys", keys}}, checked, true, why))
            return fail("the record values are damaged: " + why);
        for (const std::string& key : BattleKeys()) {
            if (keys.contains(key)) r.record[key] = keys[key];
        }

        const nlohmann::json& inputs = d.at("inputs");
        if (!inputs.is_array()) return fail("the inputs are damaged");
        if (inputs.size() > kMostInputs) return fail("more inputs than a battle can have");
        r.inputs.reserve(inputs.size());
        for (const nlohmann::json& line : inputs) {
            Input in;
            const std::optional<int> at = Whole(line.at("f"), 1, kMostFrames);
            if (!at) return fail("an input's frame is damaged");
            in.frame = *at;
            const std::string name = line.at("kind").get<std::string>();
            const std::optional<Input::Kind> kind = Input::KindNamed(name);
            if (!kind) return fail("an input of no known kind: " + name);
            in.kind = *kind;
            if (in.kind == Input::Kind::Key) {
                in.key = line.at("key").get<std::string>();
                if (in.key.size() > 16) return fail("an input of no known key");
            } else if (in.IsTouch()) {
                const nlohmann::json& point = line.at("at");
                const std::optional<double> x = Number(point.at(0), -kFarthestPoint, kFarthestPoint);
                const std::optional<double> y = Number(point.at(1), -kFarthestPoint, kFarthestPoint);
                if (!x || !y) return fail("an input's point is damaged");
                in.x = static_cast<float>(*x);
                in.y = static_cast<float>(*y);
            }
            if (!r.inputs.empty() && in.frame < r.inputs.back().frame)
                return fail("the inputs are out of order");
            r.inputs.push_back(std::move(in));
        }
        const std::optional<int> frames = Whole(d.at("frames"), 0, kMostFrames);
        if (!frames || (!r.inputs.empty() && r.inputs.back().frame > *frames))
            return fail("the battle's length is damaged");
        r.frames = *frames;
    } catch (const nlohmann::json::exception& e) {
        // A member missing or of the wrong kind; the library's message without its error number.
        const std::string what = e.what();
        const size_t text = what.find("] ");
        return fail("a damaged replay: " + (text == std::string::npos ? what : what.substr(text + 2)));
    }
    out = std::move(r);
    return true;
}

bool BattleReplay::Parse(std::string_view text, BattleReplay& out, std::string& error) {
    if (text.size() > kLargestFile) {
        error = "larger than any replay";
        return false;
    }
    if (Nesting(text) > kDeepest) {
        error = "not a replay of this game (nested too deep)";
        return false;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not a replay of this game (not JSON)";
        return false;
    }
    return FromJson(document, out, error);
}

}  // namespace qm::session
