/*
 * Hooks its own tallies into the battle's event reports and turns them into two text columns.
 * Counting goes on while the panel is hidden; only the text waits until it is shown.
 */
#include "battle/BattleMeter.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Time.h"
#include "services/Utility.h"
#include "shell/ExtraTexts.h"

namespace qm {

void BattleMeter::Awake() {
    _incetance = this;
    BattleLog::sceneListener = &stats_;
}

void BattleMeter::OnDestroy() {
    // The log holds a plain pointer to a member of this object, so it must be withdrawn before the
    // object goes, unless another meter has already replaced it.
    if (BattleLog::sceneListener == &stats_) BattleLog::sceneListener = nullptr;
    if (_incetance == this) _incetance = nullptr;
}

void BattleMeter::Update() {
    if (g_MeterPanel != nullptr && g_MeterPanel->activeSelf() && Time::frameCount % kRefreshFrames == 0)
        Refresh();
}

void BattleMeter::Toggle() {
    if (g_MeterPanel == nullptr) return;
    g_MeterPanel->SetActive(!g_MeterPanel->activeSelf());
    // Written at once on opening, since the next regular refresh may be up to 15 frames away.
    if (g_MeterPanel->activeSelf()) Refresh();
}

void BattleMeter::Refresh() {
    if (lbl_Me != nullptr) lbl_Me->SetText(SideText(stats_, 0));
    if (lbl_AI != nullptr) lbl_AI->SetText(SideText(stats_, 1));
}

std::string BattleMeter::SideText(const BattleStats& stats, int side) {
    using T = ExtraTexts;
    const BattleStats::Side& tally = stats.side(side);
    std::string text = std::string(T::Get(side == 0 ? T::ME : T::AI)) + " " + Utility::SetComma(tally.damage);
    for (int element = 0; element < BattleStats::kElements; ++element) {
        // Relies on the four element texts following ICE in the same order as the tallies.
        text += "\n" + std::string(T::Get(static_cast<T::Id>(T::ICE + element))) + " " +
                Utility::SetComma(tally.byElement[static_cast<size_t>(element)]);
    }
    // Always as many unit lines, so that both columns stand level.
    std::vector<BattleStats::Unit> top = stats.TopUnits(side, kUnitsShown);
    for (size_t i = 0; i < kUnitsShown; ++i) {
        text += "\n";
        if (i < top.size()) text += T::UnitName(top[i].deck) + ": " + Utility::SetComma(top[i].damage);
    }
    return text;
}

}  // namespace qm
