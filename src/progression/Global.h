#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace qm {

// The game-wide keeper of the player record: gives a fresh record its first-run values, loads the
// array-shaped parts of the record into memory and counts down the two free-reward timers.
class Global : public Behaviour {
public:
    static inline std::string m_ClientVersion = "1.0.1";
    static inline bool m_bVersionIsPaid = true;            ///< the edition: selects the paid edition's ad ids
    static inline float m_fFreePentaBoxReaminTime = 0.0f;  ///< seconds until the free penta box
    static inline float m_fFreeKeyReaminTime = 0.0f;       ///< seconds until the free key

    static constexpr float kSaveInterval = 17.0f;  ///< seconds of play between two timer saves

    float currentTime = 0.0f;  ///< seconds since the timers were last saved

    Global() { runsWhilePaused = true; }  // the timers count play, paused or not

    // The first-run values on a fresh record, then the timers and the arrays from the record.
    void Awake() override;
    void Update() override;
    // One frame of the timer countdown. The free rewards come back after ten minutes of play: the
    // timers count the frames shown, at the normal rate whatever the battle's speed and whether it
    // is paused.
    void CoroutineUpdate();

    // Record accessors, named as their keys.
    static int NEW_PLAYER_01();
    static void NEW_PLAYER_01(int value);
    static std::string PLAYER_NICKNAME();
    static void PLAYER_NICKNAME(const std::string& value);
    static int NICK_CHANGE_COUNT();
    static void NICK_CHANGE_COUNT(int value);
    static int MY_JEWEL();
    static void MY_JEWEL(int value);
    static int MY_RUNESTONE();
    static void MY_RUNESTONE(int value);
    static float FREE_PENTA_TIME();
    static void FREE_PENTA_TIME(float value);
    static float FREE_KEY_TIME();
    static void FREE_KEY_TIME(float value);
    static int BGM_CHK();
    static void BGM_CHK(int value);
    static int SFX_CHK();
    static void SFX_CHK(int value);
    static int VIBRATION_CHK();
    static void VIBRATION_CHK(int value);

    // Reads the array-shaped parts of the record into memory again.
    static void LoadArrays();

private:
    static void WriteFirstRunValues();
    Routine _CoroutineUpdate();
    // Whether this fixed frame completes a shown one.
    bool ShownFrameEnds();

    double shownFramePart_ = 0.0;  ///< of the shown frame now being stepped
};

}  // namespace qm
