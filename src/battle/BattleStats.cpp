/*
 * Builds the battle's tallies purely from reported events: by side, by unit and by enemy. An
 * enemy's entry remembers who hit it last, which lets a later kill be credited to a unit although
 * the kill event names only the side. The first leak fixes the ending.
 */
#include "battle/BattleStats.h"

#include <algorithm>

#include "battle/DeckManager.h"
#include "battle/MyDeckAI.h"

namespace qm {

namespace {

constexpr int kNormalShot = 0;  ///< the only damage type that can be critical

}  // namespace

// The tens of the index give the kind, and kinds 1 to 4 and 6 to 9 share the same four elements:
// 23 and 72 both give 1. Others give -1.
int BattleStats::ElementOf(int deck) {
    const int kind = deck / 10;
    if (kind >= 1 && kind <= 4) return kind - 1;
    if (kind >= 6 && kind <= 9) return kind - 6;
    return -1;
}

// Unlike ElementOf, keeps the two groups apart as 0 to 7: 23 gives 1, but 72 gives 5.
int BattleStats::KindOf(int deck) {
    const int kind = deck / 10;
    if (kind >= 1 && kind <= 4) return kind - 1;
    if (kind >= 6 && kind <= 9) return kind - 2;
    return -1;
}

bool BattleStats::IsBossSlot(int slot) {
    return slot != 1;
}

BattleStats::Unit BattleStats::unit(uint64_t id) const {
    auto found = units_.find(id);
    return found != units_.end() ? found->second : Unit{id, 0, 0, 0, 0, 0};
}

// Units with equal damage stay in the order of their first hit, because the list is built in that
// order and the sort is stable.
std::vector<BattleStats::Unit> BattleStats::TopUnits(int s, size_t count) const {
    std::vector<Unit> top;
    for (uint64_t id : unitOrder_) {
        const Unit& u = units_.at(id);
        if (u.side == s) top.push_back(u);
    }
    std::stable_sort(top.begin(), top.end(),
                     [](const Unit& a, const Unit& b) { return a.damage > b.damage; });
    if (top.size() > count) top.resize(count);
    return top;
}

void BattleStats::OnSpawn(const Spawn& e) {
    enemies_[e.enemy] = Enemy{e.slot, e.stage, 0};
}

void BattleStats::OnSummon(const Summon& e) {
    if (e.side != 0 && e.side != 1) return;
    Side& side = sides_[static_cast<size_t>(e.side)];
    ++side.summons;
    if (int kind = KindOf(e.deck); kind >= 0) ++side.summonsByKind[static_cast<size_t>(kind)];
}

void BattleStats::OnHit(const Hit& e) {
    // Set even for a hit by no unit, so that a kill by such a hit is not credited to the unit
    // before it.
    enemies_[e.enemy].lastHitBy = e.unit;
    if (e.side != 0 && e.side != 1) return;  // a hit made by no unit counts for nobody
    Side& side = sides_[static_cast<size_t>(e.side)];
    side.damage += e.damage;
    if (int element = ElementOf(e.deck); element >= 0)
        side.byElement[static_cast<size_t>(element)] += e.damage;
    side.byDeck[e.deck] += e.damage;
    if (e.type == kNormalShot) {
        // A normal shot is critical when a draw of 1 to 100 is at most the unit's whole percent.
        const int percent =
            static_cast<int>(DeckManager::GetDeckCriProb(e.deck, static_cast<MyDeckAI::DECK_USER>(e.side)));
        ++side.normalHits;
        // Adds the chance itself: 40 shots at 25 percent give 10 expected criticals to compare
        // with the real count.
        side.expectedCriticals += static_cast<double>(std::clamp(percent, 0, 100)) / 100.0;
        if (e.cri == 1) ++side.criticals;
    }
    if (e.unit == 0) return;
    auto [at, added] = units_.try_emplace(e.unit, Unit{e.unit, e.side, e.deck, 0, 0, 0});
    if (added) unitOrder_.push_back(e.unit);
    // Refreshed on every hit, while the side stays as first recorded.
    at->second.deck = e.deck;
    at->second.damage += e.damage;
    ++at->second.hits;
}

void BattleStats::OnKill(const Kill& e) {
    if (e.side == 0 || e.side == 1) ++sides_[static_cast<size_t>(e.side)].kills;
    // The killing blow was the enemy's last hit, reported just before.
    auto enemy = enemies_.find(e.enemy);
    if (enemy == enemies_.end()) return;
    if (auto u = units_.find(enemy->second.lastHitBy); u != units_.end()) ++u->second.kills;
    // Dropped only after lastHitBy has been used.
    enemies_.erase(enemy);
}

void BattleStats::OnLeak(const Leak& e) {
    if (ending_.ended) return;  // only the first enemy through ends a battle
    const Enemy& enemy = enemies_[e.enemy];
    ending_ = Ending{true, e.lane, e.enemy, enemy.slot, enemy.stage, e.code};
}

}  // namespace qm
