#include "session/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "battle/GameManager.h"
#include "battle/HotKeys.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace qm::session {

namespace {

constexpr const char* kPrefix = "battle-";

// Replays are numbered in the order they were kept, so a name's order is its age.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(kPrefix) && name.ends_with(".json"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

const char* KindOf(Input::EventType type) {
    switch (type) {
        case Input::EventType::PointerDown:
            return "down";
        case Input::EventType::PointerMove:
            return "move";
        case Input::EventType::PointerUp:
            return "up";
        case Input::EventType::KeyDown:
            return "back down";
        case Input::EventType::KeyUp:
            return "back up";
    }
    return "";
}

}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {
    Listen();
}

ReplayRecorder::ReplayRecorder(std::function<void(const std::string& json)> keep) : keep_(std::move(keep)) {
    Listen();
}

ReplayRecorder::~ReplayRecorder() {
    Finish();
    if (current_ == this) {
        current_ = nullptr;
        Input::onEvent = nullptr;
        HotKeys::onPress = nullptr;
        SceneManager::onBuild = nullptr;
    }
}

void ReplayRecorder::Listen() {
    current_ = this;
    Input::onEvent = &ReplayRecorder::OnInput;
    HotKeys::onPress = &ReplayRecorder::OnKey;
    SceneManager::onBuild = &ReplayRecorder::OnBuild;
}

void ReplayRecorder::OnBuild(const std::string& scene) {
    if (current_ != nullptr && (scene == "Game_Team" || scene == "Game_Pvp")) current_->Begin(scene);
}

void ReplayRecorder::Begin(const std::string& scene) {
    Finish();
    replay_ = BattleReplay::Capture(scene);
}

void ReplayRecorder::AfterStep() {
    if (!replay_) return;
    // The scene's manager wakes after its builder has run; the battle is over once it is gone.
    if (battle_ == nullptr) battle_ = GameManager::_incetance;
    if (battle_ != nullptr && GameManager::_incetance != battle_) Finish();
}

void ReplayRecorder::OnInput(Input::EventType type, Vector2 screen) {
    if (current_ == nullptr || !current_->replay_) return;
    BattleReplay& r = *current_->replay_;
    r.inputs.push_back({Time::frameCount - r.startFrame, KindOf(type), screen.x, screen.y, ""});
}

void ReplayRecorder::OnKey(std::string_view name) {
    if (current_ == nullptr || !current_->replay_) return;
    BattleReplay& r = *current_->replay_;
    // Pressed between frames, it acts before the next one.
    r.inputs.push_back({Time::frameCount + 1 - r.startFrame, "key", 0.0f, 0.0f, std::string(name)});
}

void ReplayRecorder::Finish() {
    if (!replay_) return;
    const std::string json = FileOf(std::move(*replay_));
    replay_.reset();
    battle_ = nullptr;
    if (keep_) {
        keep_(json);
        return;
    }
    Write(json);
}

std::string ReplayRecorder::SoFar() const {
    return replay_ ? FileOf(*replay_) : std::string();
}

std::string ReplayRecorder::FileOf(BattleReplay r) {
    r.frames = std::max(Time::frameCount - r.startFrame, r.inputs.empty() ? 0 : r.inputs.back().frame);
    // A stored text that is not UTF-8 (a damaged nickname) is kept with its bad bytes replaced: the
    // battle does not read it, and the file must still be written.
    return r.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void ReplayRecorder::Write(const std::string& json) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    int next = 1;
    for (const std::filesystem::path& file : KeptFiles(folder_)) {
        const std::string name = file.stem().string().substr(std::string(kPrefix).size());
        try {
            next = std::max(next, std::stoi(name) + 1);
        } catch (const std::exception&) {
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%06d.json", kPrefix, next);
    const std::filesystem::path path = folder_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json;
    if (!out.good()) {
        Debug::LogWarning("Cannot keep the battle's replay in " + path.string());
        return;
    }
    lastFile_ = path;
    Prune();
}

void ReplayRecorder::Prune() const {
    std::vector<std::filesystem::path> files = KeptFiles(folder_);
    std::error_code error;
    for (size_t i = 0; i + kKept < files.size(); ++i) std::filesystem::remove(files[i], error);
}

}  // namespace qm::session
