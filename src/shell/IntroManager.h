#pragma once

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace qm {

class AudioSource;
class GameObject;
class Label;

// The start-up scene's controller: device settings, the run's game-wide objects and platform
// services (once per run), the language, the sign-in and the start button that follows it.
class IntroManager : public Behaviour {
public:
    static constexpr float kStartButtonDelay = 1.0f;  ///< after the sign-in answered, or timed out
    static constexpr float kSignInTimeout = 7.0f;     ///< counted from when the time-out check began

    GameObject* g_GameStartButton = nullptr;  ///< hidden until delayGameStartButton shows it
    GameObject* g_GameExitPopup = nullptr;
    Label* lbl_LoadData = nullptr;  ///< the stored-login path's "Loading" dots
    GameObject* g_Global = nullptr;
    GameObject* g_BGNSOUND = nullptr;
    GameObject* g_EFFECTSOUND = nullptr;
    AudioSource* _audioSourceBGM = nullptr;  ///< the title's own music

    bool bLoginSuccess = false;

    static inline bool m_bStartFlag = false;   ///< the game-wide objects and services exist
    static inline bool m_bStartFlag2 = false;  ///< the sign-in has been started in this run

    // Record accessors, named as their key.
    static int LOGIN_INDEX();
    static void LOGIN_INDEX(int value);

    void Awake() override;
    // Applies the stored sound switches to the effect channels, the title music and the music player.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PluginInit();
    // Starts the sign-in, once per run.
    void InitSaveData();
    // Signs in again, whatever happened before; for a control to call.
    void TryAuthentification();
    void SetLanguage();
    void LoadSaveData();
    void lobbyUpdate();

    Routine _TryAuthentification();
    Routine CheckStart();
    Routine delayGameStartButton(float _startDelay);
    Routine _loadSaveData();
    Routine delayGameStart();
    Routine _lobbyUpdate();

private:
    // Cleared when this controller goes, so a late sign-in answer finds nobody to tell.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
