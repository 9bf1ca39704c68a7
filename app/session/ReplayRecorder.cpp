#include "session/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "battle/GameManager.h"
#include "battle/HotKeys.h"
#include "platform/Debug.h"
#include "platform/GameServices.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "services/BestBattles.h"
#include "shell/ExtraTexts.h"

namespace qm::session {

namespace {

constexpr const char* kPrefix = "battle-";

// Replays are numbered in the order they were kept, so a name's order is its age.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.starts_with(kPrefix) && name.ends_with(".json"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A file as the recorder writes it: one JSON object and a line end. Earlier builds could leave an
// empty or cut-off file on a full disk; such a file plays nothing and is not one of the kept battles.
bool IsWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    if (!in.get(first) || first != '{') return false;
    char last[2] = {};
    in.seekg(-2, std::ios::end);
    return in.read(last, 2) && last[0] == '}' && last[1] == '\n';
}

std::string Failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

BattleReplay::Input::Kind KindOf(Input::EventType type) {
    using Kind = BattleReplay::Input::Kind;
    switch (type) {
        case Input::EventType::PointerDown:
            return Kind::Down;
        case Input::EventType::PointerMove:
            return Kind::Move;
        case Input::EventType::PointerUp:
            return Kind::Up;
        case Input::EventType::KeyDown:
            return Kind::BackDown;
        case Input::EventType::KeyUp:
            return Kind::BackUp;
    }
    return Kind::BackUp;
}

}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {
    Listen();
}

ReplayRecorder::ReplayRecorder(std::function<void(const std::string& json)> keep) : keep_(std::move(keep)) {
    Listen();
}

ReplayRecorder::~ReplayRecorder() {
    Finish(false);  // the session is ending: nobody is left to tell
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
    r.inputs.push_back(
        {Time::frameCount + 1 - r.startFrame, BattleReplay::Input::Kind::Key, 0.0f, 0.0f, std::string(name)});
}

void ReplayRecorder::Finish(bool tell) {
    if (!replay_) return;
    const std::string json = FileOf(std::move(*replay_));
    replay_.reset();
    battle_ = nullptr;
    if (keep_) {
        keep_(json);
        GameServices::Current().ReplayKept(BestBattles::kKeptByPage);
        return;
    }
    if (!Write(json) && tell) ExtraTexts::Toast(ExtraTexts::REPLAY_NOT_KEPT);
}

std::string ReplayRecorder::SoFar() const {
    return replay_ ? FileOf(*replay_) : std::string();
}

std::string ReplayRecorder::FileOf(BattleReplay r) {
    r.frames = std::max(Time::frameCount - r.startFrame, r.inputs.empty() ? 0 : r.inputs.back().frame);
    // Should a text (the language, a key's name) not be UTF-8, its bad bytes are replaced: the file
    // must still be written.
    return r.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool ReplayRecorder::Write(const std::string& json) {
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
    std::string why;
    if (!WriteWhole(path, json, why)) {
        Debug::LogWarning("Cannot keep the battle's replay in " + path.string() + ": " + why);
        return false;
    }
    lastFile_ = path;
    GameServices::Current().ReplayKept(path.filename().string());
    Prune();
    return true;
}

bool ReplayRecorder::WriteWhole(const std::filesystem::path& path, const std::string& text,
                                std::string& error) {
    // Not named like a kept replay, so that a kill part-way leaves nothing that counts as one.
    const std::filesystem::path part = path.string() + ".part";
    const int file = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        error = Failure("cannot create the file");
        return false;
    }
    bool written = true;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(file, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    if (!written) error = Failure("cannot write the file");
    if (written && ::fsync(file) != 0) {
        error = Failure("cannot store the file");
        written = false;
    }
    if (::close(file) != 0 && written) {
        error = Failure("cannot store the file");
        written = false;
    }
    if (written && std::rename(part.c_str(), path.c_str()) != 0) {
        error = Failure("cannot rename the file");
        written = false;
    }
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return false;
    }
    // The new name itself is stored with the folder.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void ReplayRecorder::Prune() const {
    std::error_code error;
    // What a kill part-way through a write left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kPrefix) && name.ends_with(".json.part"))
            std::filesystem::remove(entry.path(), error);
    }
    std::vector<std::filesystem::path> files = KeptFiles(folder_);
    // An empty file holds nothing to keep; any other that is not whole is left alone uncounted.
    std::erase_if(files, [&](const std::filesystem::path& file) {
        if (IsWhole(file)) return false;
        if (std::filesystem::file_size(file, error) == 0) std::filesystem::remove(file, error);
        return true;
    });
    for (size_t i = 0; i + kKept < files.size(); ++i) std::filesystem::remove(files[i], error);
}

}  // namespace qm::session
