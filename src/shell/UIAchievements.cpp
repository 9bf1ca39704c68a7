/*
 * Builds the achievements window's texts and shows them. Open works on the registered window,
 * fills each label it has from the achievement and best-battle records, then activates the window;
 * the text builders are static and need no window.
 */
#include "shell/UIAchievements.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "services/Achievements.h"
#include "services/BestBattles.h"
#include "shell/ExtraTexts.h"
#include "shell/Sound_EffectManager.h"

namespace qm {

namespace {

constexpr const char* kEarnedColour = "[47EB6F]";
constexpr const char* kNotEarnedColour = "[9A9A9A]";

// One mode's board: a heading, then a numbered line per battle in the order BestBattles::Of gives
// them.
std::string BoardText(BestBattles::Mode mode) {
    using T = ExtraTexts;
    std::string text = T::Get(mode == BestBattles::PVP ? T::BEST_PVP : T::BEST_TEAM);
    int place = 0;
    for (const BestBattles::Entry& entry : BestBattles::Of(mode)) {
        // Skipped before the place is counted, so the numbers have no gaps: stages 12, 0 and 7 are
        // listed as 1 and 2.
        if (entry.stage <= 0) continue;
        text +=
            "\n" + std::to_string(++place) + ". " + T::Format(T::BEST_STAGE, {std::to_string(entry.stage)});
        if (mode == BestBattles::PVP)
            text += ", " + std::string(T::Get(entry.won ? T::DUEL_WON : T::DUEL_LOST));
        std::string replay = T::Format(T::REPLAY_FILE, {entry.replay});
        // This and the next test replace the file wording when there is no file name to show: an
        // empty replay means none, and kKeptByPage is a marker, not a name.
        if (entry.replay.empty()) replay = T::Get(T::NO_REPLAY);
        if (entry.replay == BestBattles::kKeptByPage) replay = T::Get(T::REPLAY_ON_PAGE);
        text += " · " + replay;
    }
    // Place is still 0 if the list was empty or every entry was skipped.
    if (place == 0) text += "\n" + std::string(T::Get(T::NO_BATTLE_YET));
    return text;
}

}  // namespace

void UIAchievements::Awake() {
    _incetance = this;
}

void UIAchievements::OnDestroy() {
    if (_incetance == this) _incetance = nullptr;
}

std::string UIAchievements::AchievementsText() {
    std::string text;
    for (int feat = 1; feat <= Achievements::kCount; ++feat) {
        const bool earned = Achievements::Earned(feat);
        // The break goes before each feat but the first, so the text has no empty line at either
        // end.
        if (!text.empty()) text += "\n";
        // The colour covers the name and its earned state only; [-] ends it before the line that
        // says how the feat is earned.
        text += std::string(earned ? kEarnedColour : kNotEarnedColour) + Achievements::Name(feat) + " · " +
                ExtraTexts::Get(earned ? ExtraTexts::EARNED : ExtraTexts::NOT_EARNED) + "[-]\n" +
                Achievements::HowEarned(feat);
    }
    return text;
}

std::string UIAchievements::BestBattlesText() {
    return BoardText(BestBattles::TEAM) + "\n" + BoardText(BestBattles::PVP);
}

void UIAchievements::Open() {
    UIAchievements* window = _incetance;
    if (window == nullptr || window->g_Window == nullptr) return;
    // In the language of the moment, which the options may have changed since the lobby was built.
    if (window->lbl_Title != nullptr)
        window->lbl_Title->SetText(ExtraTexts::Get(ExtraTexts::ACHIEVEMENTS_TITLE));
    if (window->lbl_BestTitle != nullptr)
        window->lbl_BestTitle->SetText(ExtraTexts::Get(ExtraTexts::BEST_BATTLES));
    if (window->lbl_Achievements != nullptr) window->lbl_Achievements->SetText(AchievementsText());
    if (window->lbl_BestBattles != nullptr) window->lbl_BestBattles->SetText(BestBattlesText());
    Sound_EffectManager::Play(&Sound_EffectManager::_ButtonBase02);
    window->g_Window->SetActive(true);
}

}  // namespace qm
