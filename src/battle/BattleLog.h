#pragma once

#include <cstdint>
#include <string>

namespace qm {

// What happens in a battle, as an observer sees it. Battle code reports here; whoever listens
// (the simulator's trace, a test) decides what to do with it. Nobody listens by default.
// Sides and lanes are 0 for the player ("ME") and 1 for the computer side ("AI").
class BattleLog {
public:
    struct Spawn {
        int enemy;  ///< the enemy's id within this battle
        int lane;
        int slot;   ///< template slot of the enemy manager
        float hp;   ///< health as the enemy starts
        int stage;  ///< stage (co-operative) or wave level (duel)
    };
    struct Summon {
        int side, deck, cell, price;
    };
    struct Merge {
        int side, deck, cell;  ///< deck is the new index
    };
    struct Upgrade {
        int side;
        bool element;      ///< false: gold income
        int elementIndex;  ///< 0-3 for an element upgrade
        int level;         ///< the new level
        int price;
    };
    struct Hit {
        int enemy, side, deck, type, damage, cri;
        float hp;           ///< health left
        uint64_t unit = 0;  ///< the hitting unit's object id; 0 for none
    };
    struct Status {
        int enemy;
        const char* what;  ///< "freeze", "slow", "stun" or "poison"
    };
    struct Kill {
        int enemy, side, gold;
    };
    struct Leak {
        int enemy, lane, code;
    };
    struct Stage {
        int stage;
    };
    struct Result {
        int code, stage, bossCount;
    };

    virtual ~BattleLog() = default;
    virtual void OnSpawn(const Spawn&) {}
    virtual void OnSummon(const Summon&) {}
    virtual void OnMerge(const Merge&) {}
    virtual void OnUpgrade(const Upgrade&) {}
    virtual void OnHit(const Hit&) {}
    virtual void OnStatus(const Status&) {}
    virtual void OnKill(const Kill&) {}
    virtual void OnLeak(const Leak&) {}
    virtual void OnStage(const Stage&) {}
    virtual void OnResult(const Result&) {}

    static inline BattleLog* listener = nullptr;  ///< the one observer, or none
    // The battle screen's own tallies (its damage meter and luck line), heard beside the listener.
    static inline BattleLog* sceneListener = nullptr;

    // Battle code calls these; they cost nothing when nobody listens.
    template <class Event>
    static void Report(const Event& event) {
        if (listener != nullptr) listener->Dispatch(event);
        if (sceneListener != nullptr) sceneListener->Dispatch(event);
    }

private:
    void Dispatch(const Spawn& e) { OnSpawn(e); }
    void Dispatch(const Summon& e) { OnSummon(e); }
    void Dispatch(const Merge& e) { OnMerge(e); }
    void Dispatch(const Upgrade& e) { OnUpgrade(e); }
    void Dispatch(const Hit& e) { OnHit(e); }
    void Dispatch(const Status& e) { OnStatus(e); }
    void Dispatch(const Kill& e) { OnKill(e); }
    void Dispatch(const Leak& e) { OnLeak(e); }
    void Dispatch(const Stage& e) { OnStage(e); }
    void Dispatch(const Result& e) { OnResult(e); }
};

}  // namespace qm
