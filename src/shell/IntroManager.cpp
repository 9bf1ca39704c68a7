/*
 * Runs the title screen from app settings to the start button. Awake sets up the plugins once per
 * run, starts the sign-in and picks the language; Start then applies the stored sound choices.
 * Sign-in runs as coroutines: a success or a timeout each lead to delayGameStartButton, so the
 * player gets the button even when the service does not answer. LoadSaveData is a separate path,
 * which plays a loading text and then requests a scene.
 */
#include "shell/IntroManager.h"

#include <exception>
#include <string>

#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/GameServices.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "progression/Global.h"
#include "progression/UserInfo.h"
#include "services/AdManager.h"
#include "services/PluginMng.h"
#include "shell/BGM_Sound.h"
#include "shell/LanguageOption.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

// GameStart reads this when its tween ends and takes any value but 0 as a stored login.
int IntroManager::LOGIN_INDEX() {
    return PlayerPrefs::GetInt("LOGIN_INDEX");
}
void IntroManager::LOGIN_INDEX(int value) {
    PlayerPrefs::SetInt("LOGIN_INDEX", value);
}

void IntroManager::Awake() {
    Application::multiTouchEnabled = true;
    Application::vSyncCount = 0;
    Application::targetFrameRate = 45;
    Application::screenNeverSleeps = true;

    if (m_bStartFlag) {
        // Back on the title in the same run: the first copies stay the only ones.
        GameObject::Destroy(g_Global);
        GameObject::Destroy(g_BGNSOUND);
        GameObject::Destroy(g_EFFECTSOUND);
    } else {
        // First visit of the run: the plugins are started once, and the three shared objects are
        // kept through scene changes.
        m_bStartFlag = true;
        PluginInit();
        GameObject::DontDestroyOnLoad(g_Global);
        GameObject::DontDestroyOnLoad(g_BGNSOUND);
        GameObject::DontDestroyOnLoad(g_EFFECTSOUND);
    }
    // Runs on each visit, but its own flag decides whether a sign-in is started.
    InitSaveData();
    SetLanguage();
}

void IntroManager::Start() {
    if (Sound_EffectManager::Incetance != nullptr) {
        // A stored 0 means sound on, and the music setting below is read the same way.
        Sound_EffectManager::Incetance->SetChannelsOn(Global::SFX_CHK() == 0);
    }
    const bool musicOff = Global::BGM_CHK() != 0;
    // The title has its own music source, so the choice must be applied here as well as to the
    // shared player.
    if (_audioSourceBGM != nullptr) _audioSourceBGM->SetVolume(musicOff ? 0.0f : 0.6f);
    // The run's music player too, before the lobby starts its tune: music switched off stays off.
    if (musicOff)
        BGM_Sound::Instance()->SOUNDBGM_OFF();
    else
        BGM_Sound::Instance()->SOUNDBGM_ON();
}

void IntroManager::Update() {
    // Called each frame, and each call starts a new short coroutine that checks the Escape key
    // once.
    lobbyUpdate();
}

void IntroManager::OnDestroy() {
    *alive_ = false;
}

void IntroManager::PluginInit() {
    // The guard covers only the game services, so an exception there is logged and ads and
    // purchasing are still set up.
    try {
        IGameServicesClient& client = GameServices::Current();
        client.SetDebugLog(true);
        client.Activate();
    } catch (const std::exception& error) {
        Debug::LogError(error.what());
    }
    AdManager::InitializeAds(Global::m_bVersionIsPaid);
    PluginMng::Instance()->InitializePurchasing();
    AdManager::InitializeSecondNetwork(Global::m_bVersionIsPaid);
}

void IntroManager::InitSaveData() {
    // Lets only the first call sign in; TryAuthentification has no such guard and can be used to
    // try again.
    if (m_bStartFlag2) return;
    m_bStartFlag2 = true;
    bLoginSuccess = false;
    StartCoroutine(_TryAuthentification());
}

void IntroManager::TryAuthentification() {
    bLoginSuccess = false;
    StartCoroutine(_TryAuthentification());
}

void IntroManager::SetLanguage() {
    UserInfo::m_szUserLanguage = LanguageOption::Resolve(Device::SystemLanguageName());
}

void IntroManager::LoadSaveData() {
    StartCoroutine(_loadSaveData());
}

void IntroManager::lobbyUpdate() {
    StartCoroutine(_lobbyUpdate());
}

Routine IntroManager::_TryAuthentification() {
    Debug::Log("Try to authentification...");
    co_await WaitForSeconds{0.5f};
    // The timeout is started before the request, so it is already running if Authenticate never
    // calls back.
    StartCoroutine(CheckStart());
    co_await WaitForSeconds{0.3f};
    // The callback may come after this object is destroyed. Its own copy of the pointer keeps the
    // flag readable, and OnDestroy sets that flag to false.
    std::shared_ptr<bool> alive = alive_;
    GameServices::Current().Authenticate([this, alive](bool success) {
        // The flag is tested first because nothing of this object may be touched once it is gone.
        // A failure does nothing here and leaves the button to the timeout.
        if (!*alive || !success) return;
        bLoginSuccess = true;
        StartCoroutine(delayGameStartButton(kStartButtonDelay));
    });
}

Routine IntroManager::CheckStart() {
    co_await WaitForSeconds{kSignInTimeout};
    // If sign-in succeeded in time, its callback has already scheduled the button. A success after
    // the timeout schedules it again, which merely shows a button already shown.
    if (!bLoginSuccess) StartCoroutine(delayGameStartButton(kStartButtonDelay));
}

Routine IntroManager::delayGameStartButton(float _startDelay) {
    co_await WaitForSeconds{_startDelay};
    if (g_GameStartButton != nullptr) g_GameStartButton->SetActive(true);
}

Routine IntroManager::_loadSaveData() {
    if (lbl_LoadData != nullptr) lbl_LoadData->gameObject->SetActive(true);
    static constexpr const char* kDots[] = {"Loading.", "Loading..", "Loading..."};
    // Three rounds of three texts at 0.38 seconds each take about 3.4 seconds; the dots follow
    // this clock and not any real loading progress.
    for (int round = 0; round < 3; ++round) {
        for (const char* text : kDots) {
            co_await WaitForSeconds{0.38f};
            if (lbl_LoadData != nullptr) lbl_LoadData->SetText(text);
        }
    }
    co_await NextFrame{};
    StartCoroutine(delayGameStart());
}

// The game has no scene "Game": the scene manager logs the load and nothing else happens.
Routine IntroManager::delayGameStart() {
    co_await WaitForSeconds{2.3f};
    SceneManager::LoadSceneAsync("Game");
}

Routine IntroManager::_lobbyUpdate() {
    if (g_GameExitPopup != nullptr && Input::GetKeyDown(KeyCode::Escape)) {
        // Escape toggles the popup, so a second press closes it.
        g_GameExitPopup->SetActive(!g_GameExitPopup->activeSelf());
    }
    co_await NextFrame{};
}

}  // namespace qm
