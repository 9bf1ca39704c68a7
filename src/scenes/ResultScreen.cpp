#include "scenes/ResultScreen.h"

#include "progression/UIGameResult.h"
#include "scenes/UiBuild.h"

namespace qm {

using namespace ui_build;

void BuildResultScreen(GameObject* uiRoot, UIGameResult* result) {
    GameObject* screen = result->gameObject;
    if (screen->parent() == nullptr && uiRoot != nullptr) screen->SetParent(uiRoot, false);
    screen->layer = Layer::UI;

    // A dimmed backdrop that takes every touch meant for the board below.
    Sprite* dim = Picture("Dim", screen, {0.0f, 0.0f, 0.0f}, "bg_black", 720, 1280);
    dim->SetAlpha(0.75f);
    TouchArea(dim->gameObject, 720, 1280, 50);

    result->g_WinImage = Picture("Win", screen, {0.0f, 400.0f, 0.0f}, "result_win", 420, 160)->gameObject;
    result->g_LoseImage = Picture("Lose", screen, {0.0f, 400.0f, 0.0f}, "result_lose", 420, 160)->gameObject;
    result->g_WinImage->SetActive(false);
    result->g_LoseImage->SetActive(false);
    result->lbl_StageCount = Text("StageCount", screen, {0.0f, 270.0f, 0.0f});

    Caption("ExpCaption", screen, {-130.0f, 160.0f, 0.0f}, 69);
    result->lbl_GetExp = Text("GetExp", screen, {130.0f, 160.0f, 0.0f});
    result->g_LevelUP = Picture("LevelUp", screen, {0.0f, 90.0f, 0.0f}, "levelup", 200, 60)->gameObject;
    result->lbl_myLevel = Text("MyLevel", result->g_LevelUP, {110.0f, 0.0f, 0.0f});
    result->g_LevelUP->SetActive(false);

    GameObject* rank = Object("Rank", screen, {0.0f, 0.0f, 0.0f});
    Caption("RankCaption", rank, {-130.0f, 0.0f, 0.0f}, 70);
    result->lbl_GetRankPoint = Text("GetRankPoint", rank, {130.0f, 0.0f, 0.0f});
    Picture("RankGaugeBack", rank, {0.0f, -132.7f, 0.0f}, "gauge_back", 260, 26);
    result->sprite_RankGauge = Picture("RankGauge", rank, {0.0f, -132.7f, 0.0f}, "gauge_rank", 260, 26);
    result->sprite_RankGauge->SetFillAmount(0.0f);
    result->lbl_RankGaugeValue = Text("RankGaugeValue", rank, {0.0f, -132.7f, 0.0f});
    result->t_NextRankParent = Object("NextRank", rank);
    result->g_RankUpEffect =
        Picture("RankUpEffect", rank, {159.0f, -132.7f, 0.0f}, "fx_rankup", 90, 90)->gameObject;
    result->g_RankUpEffect->SetActive(false);

    Button* lobby = Press(
        "GotoLobby", screen, {0.0f, -420.0f, 0.0f}, "button_yellow", 260, 90,
        [result] { result->GotoLobby(); }, 60);
    Caption("Label", lobby->gameObject, {0.0f, 0.0f, 0.0f}, 23);

    screen->SetActive(false);
}

}  // namespace qm
