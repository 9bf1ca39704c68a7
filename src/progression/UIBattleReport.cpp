/*
 * Writes the account of a finished battle into five labels and lays them out as one column each
 * time the component is enabled. The text builders touch no label: they turn the meter's
 * statistics into strings, and an empty string means there is nothing to tell. Stack then measures
 * what the labels hold, so it has to run after the texts are written.
 */
#include "progression/UIBattleReport.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleMeter.h"
#include "battle/BattleStats.h"
#include "battle/EnemyManager.h"
#include "battle/LaneWatch.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "services/Utility.h"
#include "shell/ExtraTexts.h"

namespace qm {

namespace {

using T = ExtraTexts;

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void Write(Label* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

void UIBattleReport::OnEnable() {
    // Without a meter the labels keep the text and places they had.
    if (BattleMeter::_incetance == nullptr) return;
    const BattleStats& stats = BattleMeter::_incetance->stats();
    const bool duel =
        EnemyManager::_incetance != nullptr && EnemyManager::_incetance->_gameMode == EnemyManager::PVP;
    Write(lbl_Ending, EndingText(stats, duel));
    Write(lbl_Damage, DamageText(stats));
    Write(lbl_TopUnits, TopUnitsText(stats));
    Write(lbl_Luck, CriticalLuckText(stats));
    Write(lbl_LuckSummons, SummonLuckText(stats));
    Stack();
}

void UIBattleReport::Stack() {
    float y = firstY;
    // The order of this list is the order on screen, from the top down.
    for (Label* line : {lbl_Ending, lbl_Damage, lbl_TopUnits, lbl_Luck, lbl_LuckSummons}) {
        if (line == nullptr) continue;
        const bool shown = !line->text.empty();
        line->gameObject->SetActive(shown);
        if (!shown) continue;
        const auto rows = static_cast<float>(1 + std::count(line->text.begin(), line->text.end(), '\n'));
        Vector3& at = line->transform().localPosition;
        // The position is the middle of the block, so a block of several rows moves down by half
        // its extra rows. With firstY 0 and lineStep 30, a one-row line stands at 0, a three-row
        // line after it at -30 - 30 = -60, and the next line starts at -120.
        at.y = y - lineStep * (rows - 1.0f) * 0.5f;
        y -= lineStep * rows;
    }
}

std::string UIBattleReport::EndingText(const BattleStats& stats, bool duel) {
    const BattleStats::Ending& end = stats.ending();
    if (!end.ended) return "";
    // Lane 0 is the player's own; the mode only decides how the other lane's owner is called.
    const T::Id lane = end.lane == 0 ? T::LANE_MINE : (duel ? T::LANE_OPPONENT : T::LANE_PARTNER);
    // The enemy's number is the trace's, not the player's: a player reads which kind and which lane.
    const std::string enemy = T::Get(BattleStats::IsBossSlot(end.slot) ? T::BOSS : T::ENEMY);
    // The lane in its owner's colour, as its road, its end and its enemies' marks are drawn.
    const std::string named = std::string("[") + LaneWatch::OwnerHex(end.lane) + "]" + T::Get(lane) + "[-]";
    return T::Format(T::ENDED, {enemy, named, std::to_string(end.stage)});
}

std::string UIBattleReport::DamageText(const BattleStats& stats) {
    return T::Format(T::DAMAGE_TOTALS,
                     {Utility::SetComma(stats.side(0).damage), Utility::SetComma(stats.side(1).damage)});
}

std::string UIBattleReport::TopUnitsText(const BattleStats& stats) {
    std::string units;
    // Units are parted by line breaks because Stack counts those to find the height of the block.
    for (const BattleStats::Unit& unit : stats.TopUnits(0, kTopUnits)) {
        if (!units.empty()) units += "\n";
        units += T::UnitName(unit.deck) + ": " + Utility::SetComma(unit.damage);
    }
    // With no unit to name, the heading is dropped too and Stack hides the line.
    return units.empty() ? "" : T::Format(T::TOP_UNITS, {units});
}

std::string UIBattleReport::CriticalLuckText(const BattleStats& stats) {
    const BattleStats::Side& me = stats.side(0);
    return T::Format(T::LUCK_CRITICALS, {std::to_string(me.criticals), std::to_string(me.normalHits),
                                         OneDecimal(me.expectedCriticals)});
}

std::string UIBattleReport::SummonLuckText(const BattleStats& stats) {
    const BattleStats::Side& me = stats.side(0);
    // The iterators are dereferenced below, so summonsByKind must not be empty. Kinds with a count
    // of 0 take part, so the fewest may be 0.
    const auto [fewest, most] = std::minmax_element(me.summonsByKind.begin(), me.summonsByKind.end());
    const double perKind = static_cast<double>(me.summons) / BattleStats::kKinds;
    return T::Format(T::LUCK_SUMMONS, {std::to_string(me.summons), OneDecimal(perKind),
                                       std::to_string(*fewest), std::to_string(*most)});
}

}  // namespace qm
