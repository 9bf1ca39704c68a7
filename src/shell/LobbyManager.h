#pragma once

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace qm {

class FadeManager;
class GameObject;
class Label;
class SnapScrollList;
class TabButton;

// The lobby's controller: prepares the lobby's screens when it opens, picks one of the two modes
// on the play-mode carousel and enters the chosen battle. The co-operative mode is free; the duel
// costs one key, spent at the press.
class LobbyManager : public Behaviour {
public:
    static constexpr int kPanelTeam = 0;
    static constexpr int kPanelPvp = 1;
    static constexpr float kPvpEntryDelay = 0.5f;  ///< between the duel press and the fade

    static inline LobbyManager* _incetance = nullptr;

    GameObject* Button_TeamPlay = nullptr;
    GameObject* Button_PvpPlay = nullptr;
    GameObject* TeamPlay_REWARD = nullptr;  ///< the co-operative play-reward panel
    GameObject* PvpPlay_REWARD = nullptr;   ///< the duel's rank-reward panel
    SnapScrollList* _playModeList = nullptr;
    FadeManager* _fadeManager = nullptr;
    TabButton* _tabButton = nullptr;
    Label* lbl_HaveGameKey_PVP = nullptr;
    GameObject* g_NickInputButton = nullptr;
    Label* text_mode01 = nullptr;
    Label* text_mode02 = nullptr;
    bool bEnterFlag = false;

    void Awake() override;
    void OnDestroy() override;
    // The lobby set-up.
    void Start() override;
    void Update() override;

    void GotoGameMode_TEAM();
    void GotoGameMode_PVP();
    // The carousel's panel-change notice: it comes while the panel being left is still current,
    // so it toggles to the other mode.
    void ChangePlayMode();
    void InitTeamPlay();
    void InitPvpPlay();
    void PlayTeamMode();
    void PlayPvpMode();

    Routine _PlayTeamMode();
    Routine _PlayPvpMode();

    // The duel panel's key count, as the record holds it.
    void ShowKeyCount();

private:
    void ShowFade(const char* sceneName);
};

}  // namespace qm
