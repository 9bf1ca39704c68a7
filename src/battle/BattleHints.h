#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class Label;

// Three short hints for a new player's co-operative battles, each shown once at the moment it
// matters: how to summon (when the board opens), how to merge (when two equal units first stand on
// the board) and what the upgrades do (once a few units stand and gold pays for one). A hint goes
// when its action is done, when it is touched, or after a few seconds of battle; which were seen is
// kept in the record.
class BattleHints : public Behaviour {
public:
    static constexpr const char* kKey = "HINTS_SEEN";  ///< bits: 1 summon, 2 merge, 4 upgrades
    enum Hint : int { SUMMON = 1, MERGE = 2, UPGRADE = 4 };
    static constexpr float kShownSeconds = 8.0f;  ///< of battle time, so a pause keeps it up
    static constexpr float kGapSeconds = 3.0f;    ///< between one hint and the next
    static constexpr int kSummonsBeforeUpgrades = 3;

    GameObject* g_Hint = nullptr;  ///< the banner, its own touch area
    Label* lbl_Hint = nullptr;

    void Update() override;
    // The shown hint is seen: it goes and never comes back.
    void Dismiss();
    // The player touched the hint away: its click, then Dismiss.
    void Close();
    Hint shown() const { return shown_; }

    static bool Seen(Hint hint);

private:
    void Show(Hint hint);
    bool Done() const;
    static bool TwinsOnBoard();
    static int Upgrades();

    Hint shown_ = static_cast<Hint>(0);
    float shownFor_ = 0.0f;
    float sinceLast_ = kGapSeconds;
    int summonsAtShow_ = 0;
    int upgradesAtShow_ = 0;
    bool allSeen_ = false;  ///< every hint was seen when this battle last looked
};

}  // namespace qm
