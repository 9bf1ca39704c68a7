#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.h"
#include "session/BattleReplay.h"

namespace qm {
class GameManager;
}

namespace qm::session {

// Keeps every battle played in a window or a scripted session as a replay file in a folder (the
// data folder's "replays"), the last kKept of them. It hears each scene's build, so that it captures
// the game just before a battle's scene is built, then hears every input until the scene is left or
// the session ends. It only listens: the game runs the same with it and without.
class ReplayRecorder {
public:
    static constexpr size_t kKept = 20;

    explicit ReplayRecorder(std::filesystem::path folder);
    // Hands each kept battle's file to `keep` instead (the page, which keeps it in the browser).
    explicit ReplayRecorder(std::function<void(const std::string& json)> keep);
    ~ReplayRecorder();  ///< keeps a battle still running
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Called between frames: a battle whose scene was left is kept.
    void AfterStep();

    // Writes text to path whole or not at all: into a file beside it, stored to the disk, then renamed
    // over it. False (and nothing at path changed) with the reason in `error` otherwise.
    static bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& error);

    const std::filesystem::path& lastFile() const { return lastFile_; }
    // The running battle as far as it has gone, null when none runs: the page stores it as it goes,
    // since a closed tab runs no destructor.
    const BattleReplay* running() const { return replay_ ? &*replay_ : nullptr; }
    // The running battle's file as it would be kept if the battle ended now; empty when none runs.
    std::string SoFar() const;

private:
    void Listen();
    void Begin(const std::string& scene);
    // Keeps the running battle; `tell` shows the player a toast when it could not be kept.
    void Finish(bool tell = true);
    static std::string FileOf(BattleReplay r);
    bool Write(const std::string& json);
    void Prune() const;
    static void OnInput(Input::EventType type, Vector2 screen);
    static void OnKey(std::string_view name);
    static void OnBuild(const std::string& scene);

    static inline ReplayRecorder* current_ = nullptr;

    std::filesystem::path folder_;
    std::function<void(const std::string&)> keep_;
    std::filesystem::path lastFile_;
    std::optional<BattleReplay> replay_;
    const GameManager* battle_ = nullptr;
};

}  // namespace qm::session
