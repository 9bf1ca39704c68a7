#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// The battle's pause and speed, both beside its rules. A pause stops game time (the time scale: its
// frames are paused frames, in which nothing of the battle moves) and covers the board so that no
// touch reaches it. The quit question is not a pause: the battle runs on behind it. The speed only
// tells a front-end how many fixed steps to run per frame it shows, so a battle at 3x is the battle
// at 1x, shown faster. Every battle starts at 1x: a speed carried over from a fast battle would rush
// a player into the next one unawares.
class BattlePause : public Behaviour {
public:
    static constexpr int kFastestSpeed = 3;

    static inline BattlePause* _incetance = nullptr;
    static inline int m_iBattleSpeed = 1;  ///< 1 again whenever a battle opens

    GameObject* g_PausePanel = nullptr;  ///< covers the board while paused; its button resumes
    Label* lbl_Speed = nullptr;          ///< "x1", "x2" or "x3"

    BattlePause() { runsWhilePaused = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool paused() const { return applied_; }
    void SetPaused(bool value);
    void TogglePause() { SetPaused(!wanted_); }
    // 1x, 2x, 3x, then 1x again.
    void NextSpeed();

    // Fixed steps per shown frame: the speed while a battle runs unpaused, else 1.
    static int StepsPerFrame();

private:
    void Apply();
    void ShowSpeed();

    bool wanted_ = false;
    bool applied_ = false;
    float scaleBefore_ = 1.0f;
};

}  // namespace qm
