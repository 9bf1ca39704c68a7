#include "session/GameSession.h"

#include "battle/BattleLog.h"
#include "battle/BattlePause.h"
#include "battle/GameManager.h"
#include "platform/AdsClient.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/HostActivity.h"
#include "platform/HostDevice.h"
#include "platform/NoStorePurchaseClient.h"
#include "platform/NoVideoAdsClient.h"
#include "platform/PlayerPrefs.h"
#include "platform/PurchaseClient.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedDevice.h"
#include "platform/VideoNetwork.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"
#include "services/RecordGameServices.h"
#include "session/ReplayPlayer.h"
#include "session/ReplayRecorder.h"
#include "shell/IntroManager.h"
#include "sim/TraceRecorder.h"

namespace qm::session {

namespace {

// What a process starts with: the platform's stand-ins and the class-wide state that outlives a
// scene.
void ResetWorld() {
    Engine::Reset();
    GameServices::Reset();
    Device::Reset();
    AdsClient::Reset();
    VideoNetwork::Reset();
    PurchaseClient::Reset();
    HostActivity::Reset();
    IntroManager::m_bStartFlag = false;
    IntroManager::m_bStartFlag2 = false;
    GameManager::m_bGamePlay = false;
}

}  // namespace

GameSession::GameSession(Options options) {
    ResetWorld();
    Random::InitState(options.seed);
    if (options.record != nullptr)
        PlayerPrefs::SetBackend(std::move(options.record));
    else
        PlayerPrefs::Reset();
    Device::Reset().languageName = options.language;
    if (!options.scriptedServices) {
        GameServices::SetCurrent(std::make_unique<RecordGameServices>());
        Device::SetCurrent(
            std::make_unique<HostDevice>(options.language, options.deviceModel, std::move(options.openUrl)));
        PurchaseClient::SetCurrent(std::make_unique<NoStorePurchaseClient>());
        AdsClient::SetCurrent(std::make_unique<NoVideoAdsClient>());
    }
    if (!options.replayFolder.empty())
        replays_ = std::make_unique<ReplayRecorder>(options.replayFolder);
    else if (options.keepReplay)
        replays_ = std::make_unique<ReplayRecorder>(std::move(options.keepReplay));
    if (options.trace != nullptr) {
        trace_ = std::make_unique<sim::TraceRecorder>(options.trace, 0, 0.0);
        BattleLog::listener = trace_.get();
    }
}

GameSession::~GameSession() {
    replays_.reset();  // keeps a battle still running, on the clock it ran on
    if (trace_ != nullptr && BattleLog::listener == trace_.get()) BattleLog::listener = nullptr;
    player_.reset();
    ResetWorld();
    PlayerPrefs::Reset();  // closes the record file
}

void GameSession::StartAtTitle() {
    RegisterIntroScene();
    RegisterLobbyScene();
    RegisterGameScenes();
    SceneManager::LoadSceneImmediate("Intro");
}

void GameSession::StartReplay(const BattleReplay& battle) {
    RegisterGameScenes();
    // The result screen leads to the lobby, which a battle played again does not need.
    SceneManager::Register("Lobby", [] {});
    // What the title scene would have made.
    BuildGameWideObjects();
    player_ = std::make_unique<ReplayPlayer>(battle);
    player_->Start();
    finished_ = false;
}

void GameSession::ResumeBattle(const BattleReplay& battle) {
    // The title's first frame starts what the run needs (its music as the options have it); the
    // battle then restores the game as it found it.
    Step();
    player_ = std::make_unique<ReplayPlayer>(battle);
    player_->Start();
    finished_ = false;
}

int GameSession::replayFramesLeft() const {
    return player_ != nullptr ? player_->framesLeft() : 0;
}

void GameSession::HandBack() {
    player_.reset();
}

bool GameSession::Step() {
    if (player_ != nullptr && !player_->QueueNextFrame()) {
        finished_ = true;
        return false;
    }
    Engine::Step();
    if (replays_ != nullptr) replays_->AfterStep();
    return true;
}

int GameSession::RunFrame(const std::function<bool()>& mayStep) {
    int ran = 0;
    // At 2x or 3x a due frame runs that many fixed frames: the same battle, shown faster.
    for (int k = BattlePause::StepsPerFrame(); k > 0 && (!mayStep || mayStep()); --k) {
        if (!Step()) break;
        ++ran;
    }
    return ran;
}

int GameSession::RunDue(double nowSeconds, const std::function<bool()>& mayStep) {
    int ran = 0;
    for (int due = clock_.Due(nowSeconds); due > 0 && (!mayStep || mayStep()) && !finished_; --due) {
        ran += RunFrame(mayStep);
        clock_.Stepped();
    }
    return ran;
}

}  // namespace qm::session
