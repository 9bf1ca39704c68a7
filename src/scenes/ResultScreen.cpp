#include "scenes/ResultScreen.h"

#include <iterator>

#include "effects/Celebration.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "progression/UIBattleReport.h"
#include "progression/UIGameResult.h"
#include "scenes/Widgets.h"

namespace qm {

namespace {

using W = Widgets;

// One column of rows in a window over the dimmed battle. The co-operative result names the stage
// where the duel shows its win or loss picture: a battle has only one of the two.
constexpr float kTitleY = 320.0f;
constexpr float kExpY = 210.0f;
constexpr float kExpGaugeY = 155.0f;
constexpr float kLevelUpY = 90.0f;
constexpr float kRankY = -10.0f;  ///< the rank panel's caption row; its gauge below
constexpr float kRankGaugeDrop = 62.0f;
constexpr float kLobbyButtonY = -350.0f;  ///< under the battle's account
constexpr float kReportY = -125.0f;       ///< the account's first line, under the rank gauge
constexpr float kReportLineStep = 30.0f;
constexpr float kCaptionX = -150.0f;  ///< captions on the left, their figures on the right
constexpr float kFigureX = 150.0f;
constexpr int kGaugeWidth = 440;
constexpr int kRankGaugeWidth = 380;  ///< leaves room for the next rank's icon at its end
constexpr int kGaugeHeight = 34;
constexpr float kWindowRoom = 580.0f;  ///< the window's width less its margins
constexpr float kHalfRoom = 260.0f;    ///< a caption's or a figure's half of a row

// The rank icon is made at this point of its parent (and the rank-up sign shown there).
constexpr Vector2 kRankIconAt{159.0f, -132.7f};

// The battle's account, short lines between the rank panel and the lobby button, stacked as they
// are written (a co-operative result, without the rank panel, starts them higher).
void BuildBattleReport(GameObject* screen) {
    GameObject* panel = W::Panel("UIBattleReport", screen);
    auto* report = panel->AddComponent<UIBattleReport>();
    report->firstY = kReportY;
    report->lineStep = kReportLineStep;
    Label** lines[] = {&report->lbl_Ending, &report->lbl_Damage, &report->lbl_TopUnits, &report->lbl_Luck,
                       &report->lbl_LuckSummons};
    const char* names[] = {"lbl_Ending", "lbl_Damage", "lbl_TopUnits", "lbl_Luck", "lbl_LuckSummons"};
    for (size_t i = 0; i < std::size(lines); ++i)
        *lines[i] = W::Sized(W::Text(names[i], panel, {0.0f, kReportY}), 22.0f, kWindowRoom);
}

}  // namespace

Sprite* BuildResultScreen(GameObject* uiRoot, UIGameResult* result, int depth) {
    GameObject* screen = result->gameObject;
    if (screen->parent() == nullptr && uiRoot != nullptr) screen->SetParent(uiRoot, false);
    screen->layer = Layer::UI;

    // A dimmed backdrop that takes every touch meant for the battle below.
    GameObject* dim = W::Blocker("Dim", screen, {0.0f, 0.0f}, 720, 1280, depth);
    W::AddSprite(dim, "fade_black", 720, 1280)->SetAlpha(0.75f);
    W::Picture("ResultWindow", screen, {0.0f, 0.0f}, "popup_bg", 640, 840);

    result->g_WinImage =
        W::Picture("g_WinImage", screen, {0.0f, kTitleY}, "result_win", 400, 150)->gameObject;
    result->g_LoseImage =
        W::Picture("g_LoseImage", screen, {0.0f, kTitleY}, "result_lose", 400, 150)->gameObject;
    result->g_WinImage->SetActive(false);
    result->g_LoseImage->SetActive(false);
    result->lbl_StageCount = W::Text("lbl_StageCount", screen, {0.0f, kTitleY});
    W::Sized(result->lbl_StageCount, 52.0f, kWindowRoom);
    // What the player earned is celebrated as it is shown: the won duel, the stage reached, a level, a rank.
    result->g_WinImage->AddComponent<Celebration>();
    result->lbl_StageCount->gameObject->AddComponent<Celebration>();

    W::Sized(W::Caption("Label_ExpCaption", screen, {kCaptionX, kExpY}, 69), 32.0f, kHalfRoom);
    result->lbl_GetExp = W::Text("lbl_GetExp", screen, {kFigureX, kExpY});
    W::Sized(result->lbl_GetExp, 34.0f, kHalfRoom);
    W::Picture("ExpGaugeBack", screen, {0.0f, kExpGaugeY}, "gauge_back", kGaugeWidth, kGaugeHeight);
    Sprite* expGauge =
        W::Picture("Gauge_Exp", screen, {0.0f, kExpGaugeY}, "gauge_exp", kGaugeWidth, kGaugeHeight);
    result->g_LevelUP = W::Picture("g_LevelUP", screen, {-60.0f, kLevelUpY}, "levelup", 220, 66)->gameObject;
    result->lbl_myLevel = W::Text("lbl_myLevel", result->g_LevelUP, {180.0f, 0.0f});
    W::Sized(result->lbl_myLevel, 32.0f, 120.0f);
    result->g_LevelUP->AddComponent<Celebration>();
    result->g_LevelUP->SetActive(false);

    GameObject* rank = W::Panel("Rank", screen, {0.0f, kRankY});
    W::Sized(W::Caption("Label_RankCaption", rank, {kCaptionX, 0.0f}, 70), 32.0f, kHalfRoom);
    result->lbl_GetRankPoint = W::Text("lbl_GetRankPoint", rank, {kFigureX, 0.0f});
    W::Sized(result->lbl_GetRankPoint, 34.0f, kHalfRoom);
    const Vector2 gauge{-40.0f, -kRankGaugeDrop};
    W::Picture("RankGaugeBack", rank, gauge, "gauge_back", kRankGaugeWidth, kGaugeHeight);
    result->sprite_RankGauge =
        W::Picture("sprite_RankGauge", rank, gauge, "gauge_rank", kRankGaugeWidth, kGaugeHeight);
    result->sprite_RankGauge->SetFillAmount(0.0f);
    result->lbl_RankGaugeValue = W::Text("lbl_RankGaugeValue", rank, gauge);
    W::Sized(result->lbl_RankGaugeValue, 24.0f, kRankGaugeWidth - 20.0f);
    // The next rank's icon stands just past the gauge's right end, level with it.
    const Vector2 icon{gauge.x + kRankGaugeWidth * 0.5f + 45.0f, gauge.y};
    result->t_NextRankParent =
        W::Panel("t_NextRankParent", rank, {icon.x - kRankIconAt.x, icon.y - kRankIconAt.y});
    result->g_RankUpEffect = W::Picture("g_RankUpEffect", rank, icon, "fx_rankup", 90, 90)->gameObject;
    result->g_RankUpEffect->AddComponent<Celebration>();
    result->g_RankUpEffect->SetActive(false);

    BuildBattleReport(screen);

    GameObject* lobby = W::Button("GotoLobby", screen, {0.0f, kLobbyButtonY}, 300, 100, depth + 1,
                                  [result] { result->GotoLobby(); });
    W::AddSprite(lobby, "btn_yellow", 300, 100);
    W::Sized(W::Caption("Label", lobby, {0.0f, 0.0f}, 23), 34.0f, 280.0f);

    screen->SetActive(false);
    return expGauge;
}

}  // namespace qm
