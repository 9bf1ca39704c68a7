#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The lobby's achievements window: the five achievements, each with what earns it and whether it
// is earned, and the player's best battles of each mode with their replays. The game's own
// game-services client opens it.
class UIAchievements : public Behaviour {
public:
    static inline UIAchievements* _incetance = nullptr;

    GameObject* g_Window = nullptr;
    Label* lbl_Title = nullptr;
    Label* lbl_Achievements = nullptr;
    Label* lbl_BestTitle = nullptr;
    Label* lbl_BestBattles = nullptr;

    // Opens the window of the lobby shown, when there is one.
    static void Open();
    static std::string AchievementsText();
    static std::string BestBattlesText();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
