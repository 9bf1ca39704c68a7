#include "session/ReplayRecorder.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "support/BattleSceneFixture.h"
#include "support/TempFolder.h"

namespace qm::session {
namespace {

// The disk fills up as a battle's replay is written: the file system refuses every byte past
// `bytes`, as it would with no room left.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        signal_ = std::signal(SIGXFSZ, SIG_IGN);  // a refused write is an error, not the end of the test
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

class ReplayRecorderTest : public test::BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        SceneManager::Register("Lobby", [] {});
    }

    // A short battle, then the lobby: the recorder keeps the battle as the scene is left.
    void PlayABattle(rlim_t room) {
        ASSERT_NE(LoadBattle("Game_Team"), nullptr);
        for (int frame = 0; frame < 90; ++frame) {
            Engine::Step();
            recorder.AfterStep();
        }
        SceneManager::LoadSceneImmediate("Lobby");
        FullDisk disk(room);
        Engine::Step();
        recorder.AfterStep();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "replays", error))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempFolder folder;
    ReplayRecorder recorder{folder.path() / "replays"};
};

TEST_F(ReplayRecorderTest, AReplayIsKeptWholeOrNotAtAll) {
    for (rlim_t room : {rlim_t{0}, rlim_t{100}}) {
        SCOPED_TRACE(room);
        PlayABattle(room);
        EXPECT_EQ(Files(), std::vector<std::string>{});
        EXPECT_TRUE(recorder.lastFile().empty());
    }
    PlayABattle(RLIM_INFINITY);
    EXPECT_EQ(Files(), std::vector<std::string>{"battle-000001.json"});
    EXPECT_EQ(recorder.lastFile().filename(), "battle-000001.json");
}

}  // namespace
}  // namespace qm::session
