#include "scenes/ResultScreen.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "progression/UIGameResult.h"
#include "scenes/LobbyWidgets.h"

namespace qm {

namespace {
constexpr int kScreenDepth = 50;  ///< over the board and every battle control
}  // namespace

void BuildResultScreen(GameObject* uiRoot, UIGameResult* result) {
    using W = LobbyWidgets;
    GameObject* screen = result->gameObject;
    if (screen->parent() == nullptr && uiRoot != nullptr) screen->SetParent(uiRoot, false);
    screen->layer = Layer::UI;

    // A dimmed backdrop that takes every touch meant for the battle below.
    GameObject* dim = W::Blocker("Dim", screen, {0.0f, 0.0f}, 720, 1280, kScreenDepth);
    Sprite* shade = dim->AddComponent<Sprite>();
    shade->spriteName = "fade_black";
    shade->SetDimensions(720, 1280);
    shade->SetAlpha(0.75f);

    result->g_WinImage = W::Picture("g_WinImage", screen, {0.0f, 400.0f}, "result_win", 420, 160)->gameObject;
    result->g_LoseImage =
        W::Picture("g_LoseImage", screen, {0.0f, 400.0f}, "result_lose", 420, 160)->gameObject;
    result->g_WinImage->SetActive(false);
    result->g_LoseImage->SetActive(false);
    result->lbl_StageCount = W::Text("lbl_StageCount", screen, {0.0f, 270.0f});

    W::Caption("Label_ExpCaption", screen, {-130.0f, 160.0f}, 69);
    result->lbl_GetExp = W::Text("lbl_GetExp", screen, {130.0f, 160.0f});
    result->g_LevelUP = W::Picture("g_LevelUP", screen, {0.0f, 90.0f}, "levelup", 200, 60)->gameObject;
    result->lbl_myLevel = W::Text("lbl_myLevel", result->g_LevelUP, {110.0f, 0.0f});
    result->g_LevelUP->SetActive(false);

    GameObject* rank = W::Panel("Rank", screen, {0.0f, 0.0f});
    W::Caption("Label_RankCaption", rank, {-130.0f, 0.0f}, 70);
    result->lbl_GetRankPoint = W::Text("lbl_GetRankPoint", rank, {130.0f, 0.0f});
    W::Picture("RankGaugeBack", rank, {0.0f, -132.7f}, "gauge_back", 260, 26);
    result->sprite_RankGauge = W::Picture("sprite_RankGauge", rank, {0.0f, -132.7f}, "gauge_rank", 260, 26);
    result->sprite_RankGauge->SetFillAmount(0.0f);
    result->lbl_RankGaugeValue = W::Text("lbl_RankGaugeValue", rank, {0.0f, -132.7f});
    result->t_NextRankParent = W::Panel("t_NextRankParent", rank, {0.0f, 0.0f});
    result->g_RankUpEffect =
        W::Picture("g_RankUpEffect", rank, {159.0f, -132.7f}, "fx_rankup", 90, 90)->gameObject;
    result->g_RankUpEffect->SetActive(false);

    GameObject* lobby = W::Button("GotoLobby", screen, {0.0f, -420.0f}, 260, 90, kScreenDepth + 1,
                                  [result] { result->GotoLobby(); });
    Sprite* face = lobby->AddComponent<Sprite>();
    face->spriteName = "btn_yellow";
    face->SetDimensions(260, 90);
    W::Caption("Label", lobby, {0.0f, 0.0f}, 23);

    screen->SetActive(false);
}

}  // namespace qm
