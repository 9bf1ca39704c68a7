#include "scenes/GameScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/AIDeckManager.h"
#include "battle/ButtonManager.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/DuelStage.h"
#include "battle/EnemyAI.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "effects/AutoHide.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "progression/CommonInfo.h"
#include "progression/UIBattleReport.h"
#include "progression/UIGameResult.h"
#include "progression/UIPlayerInfo.h"
#include "scenes/BattleBoard.h"
#include "scenes/BattleControls.h"
#include "scenes/BattleLayout.h"
#include "scenes/BattlePools.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/FadeScreen.h"
#include "scenes/RankIconTemplates.h"
#include "scenes/ResultScreen.h"
#include "scenes/Widgets.h"
#include "shell/CommonInfo_AI.h"
#include "shell/ExtraTexts.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr float kCellSize = 1.8f;  ///< the touch area of one board cell: cells stand 1.8 apart

// The top bar lies above the highest lane (its enemies' bars reach about y 520), the player's panel
// on the left, the opponent's mirrored on the right, stage and gold between them.
constexpr float kTopRowY = 604.0f;
constexpr float kSecondRowY = 556.0f;
constexpr float kPanelX = 250.0f;  ///< either panel's centre, left or right of the screen's middle
// The field's middle, where the lanes cross: the opening's pictures are shown over it.
constexpr Vector2 kFieldMiddle{0.0f, 66.0f};
constexpr float kTeamReportY = -40.0f;  ///< the co-operative result's account, where the rank panel is not

constexpr const char* kAtlas = "Battle";

// A picture that is hidden until the battle shows it and then hides itself again.
GameObject* BriefPicture(const std::string& name, GameObject* parent, Vector2 at, const std::string& sprite,
                         Vector2 size, float shownSeconds) {
    Sprite* picture =
        W::Picture(name, parent, at, sprite, static_cast<int>(size.x), static_cast<int>(size.y), kAtlas);
    picture->depth = 1;  // over the board's buttons it may be shown on
    GameObject* object = picture->gameObject;
    object->AddComponent<AutoHide>()->fDelay = shownSeconds;
    object->SetActive(false);
    return object;
}

// A full-screen panel that takes every touch while shown.
GameObject* ScreenPanel(const std::string& name, GameObject* parent, int depth) {
    GameObject* object = W::Panel(name, parent);
    W::AddTouchArea(object, UIRoot::kWidth, UIRoot::kHeight, depth);
    object->SetActive(false);
    return object;
}

// One side's board cells, numbered from 1 in layout order.
std::vector<DeckPosition*> BoardCells(const std::string& name, EnemyManager::GAME_MODE mode,
                                      MyDeckAI::DECK_USER side) {
    GameObject* parent = GameObject::Create(name);
    std::vector<DeckPosition*> cells;
    for (Vector3 place : BattleLayout::DeckCells(mode, side)) {
        char cellName[24];
        std::snprintf(cellName, sizeof cellName, "DeckPosition%02d", static_cast<int>(cells.size()) + 1);
        GameObject* object = GameObject::Create(cellName, parent);
        object->SetTag("Floor");
        object->transform.SetPosition(place);
        object->AddComponent<BoxCollider>()->size = {kCellSize, 0.1f, kCellSize};
        auto* cell = object->AddComponent<DeckPosition>();
        cell->DeckPositionNumber = static_cast<int>(cells.size()) + 1;
        cells.push_back(cell);
    }
    return cells;
}

void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    // Straight down on the field (its middle is near the world's origin, 17 deep), framed between
    // the board's buttons along the bottom of the screen and the stage and gold labels at the top,
    // so that no button covers a cell or a lane.
    object->transform.SetPosition({0.0f, 20.0f, -1.3f});
    object->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
    object->AddComponent<Camera>()->orthographicSize = 12.5f;
}

EnemyManager* BuildEnemyManager(EnemyManager::GAME_MODE mode, GameManager* game) {
    auto* enemies = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    enemies->_gameMode = mode;
    enemies->_gameManager = game;
    GameObject* container = GameObject::Create("EnemyContainer");
    container->transform.SetPosition(BattleLayout::EnemyContainerPosition());
    enemies->t_EnemyContainer = container;
    // Spawn points are placed in the container's frame, where the lanes are walked.
    enemies->t_EnemyRespawn = GameObject::Create("EnemyRespawn", container);
    enemies->t_EnemyRespawn->transform.localPosition = BattleLayout::SpawnPoint(mode, EnemyAI::ME);
    enemies->t_EnemyRespawn_AI = GameObject::Create("EnemyRespawn_AI", container);
    enemies->t_EnemyRespawn_AI->transform.localPosition = BattleLayout::SpawnPoint(mode, EnemyAI::AI);
    for (int slot : {1, 11, 21, 31, 41, 51})
        enemies->_enemyAI[static_cast<size_t>(slot)] = EnemyTemplates::Make(slot);
    return enemies;
}

// The quit question: its confirm button quits the game, its cancel button (or the back key) closes it.
// Its buttons stand as the lobby's quit popup's do: cancel on the left, confirm on the right.
GameObject* BuildExitPopup(GameObject* ui) {
    static constexpr Vector2 kButtonSize{220.0f, 96.0f};
    GameObject* popup = ScreenPanel("g_GameExitPopup", ui, W::kQuitPopupDepth);
    W::Picture("PopupDim", popup, {0.0f, 0.0f}, "fade_black", 720, 1280, kAtlas)->SetAlpha(0.5f);
    W::Picture("Window", popup, {0.0f, 0.0f}, "popup_exit", 600, 400, kAtlas);
    W::Sized(W::Caption("Label_Title", popup, {0.0f, 152.0f}, 71), 30.0f, 560.0f);  // in the header band
    W::Sized(W::Caption("Label_Text", popup, {0.0f, 40.0f}, 24), 30.0f, 560.0f);

    auto button = [popup](const std::string& name, float x, const std::string& sprite, int text) {
        GameObject* face = W::Picture(name, popup, {x, -95.0f}, sprite, static_cast<int>(kButtonSize.x),
                                      static_cast<int>(kButtonSize.y), kAtlas)
                               ->gameObject;
        W::AddTouchArea(face, kButtonSize.x, kButtonSize.y, W::kQuitPopupDepth + 1);
        W::Sized(W::Caption("Label", face, {0.0f, 0.0f}, text), 33.0f, kButtonSize.x - 20.0f);
        return face;
    };
    GameObject* confirm = button("btn_GameExit", 130.0f, "btn_ok", 23);
    auto* exit = confirm->AddComponent<ButtonManager>();
    exit->_buttonType = ButtonManager::GAME_EXIT;
    exit->g_Window = popup;
    GameObject* cancel = button("btn_Cancel", -130.0f, "btn_cancel", 22);
    cancel->AddComponent<Button>()->onClick.push_back([popup] { popup->SetActive(false); });
    return popup;
}

UIGameResult* BuildResult(GameObject* ui, GameManager* game, UIPlayerInfo* me) {
    auto* result = W::Panel("UIGameResult", ui, {0.0f, 0.0f})->AddComponent<UIGameResult>();
    result->_gameManager = game;
    result->_uiPlayerInfo = me;
    Sprite* expGauge = BuildResultScreen(ui, result);
    // The player's experience gauge belongs to the result, where the battle's gain shows on it.
    if (me != nullptr) {
        me->_uiGameResult = result;
        me->sprite_ExpGuage = expGauge;
    }
    return result;
}

// A player panel in the top bar: the player's on the left, the duel opponent's mirrored on the right.
// Its rank icon sits at the screen's edge with the name over the level beside it.
UIPlayerInfo* BuildPlayerPanel(GameObject* ui, const char* name, UIPlayerInfo::PLAYER_TYPE type) {
    const float side = type == UIPlayerInfo::PLAYER_TYPE::ME ? -1.0f : 1.0f;
    const float middleY = (kTopRowY + kSecondRowY) * 0.5f;
    GameObject* root = W::Panel(name, ui, {side * kPanelX, middleY});
    auto* panel = root->AddComponent<UIPlayerInfo>();
    panel->_playerType = type;
    const float textX = -side * 52.0f;
    // Between the icon and the stage: a longer name is drawn smaller.
    constexpr float kTextRoom = 190.0f;
    panel->lbl_NickName =
        W::Sized(W::Text("lbl_NickName", root, {textX, kTopRowY - middleY}), 24.0f, kTextRoom);
    panel->lbl_NickName->markup = false;  // a typed name, shown as typed
    panel->lbl_Level = W::Sized(W::Text("lbl_Level", root, {textX, kSecondRowY - middleY}), 24.0f, kTextRoom);
    // The icon is made at a fixed offset from this parent, and shrunk a little here so that a long
    // name keeps clear of the stage; the parent stands so that the icon's centre comes 83 out from
    // the panel's centre, towards the screen's edge.
    constexpr float kIconShrink = 0.8f;
    const Vector3 icon = CommonInfo::kRankIconPosition * kIconShrink;
    panel->t_RankIconParent = W::Panel("t_RankIconParent", root, {side * 83.0f - icon.x, -icon.y});
    panel->t_RankIconParent->transform.localScale = {kIconShrink, kIconShrink, 1.0f};
    return panel;
}

}  // namespace

void BuildGameScene(EnemyManager::GAME_MODE mode) {
    BuildCamera();

    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();

    auto* decks = GameObject::Create("DeckManager")->AddComponent<DeckManager>();
    decks->t_DeckContainer = GameObject::Create("DeckContainer");

    game->_enemyManager = BuildEnemyManager(mode, game);
    BuildLaneRoads(game->_enemyManager);
    game->_aiDeckManager = GameObject::Create("AIDeckManager")->AddComponent<AIDeckManager>();

    GameObject* ui = GameObject::Create("UI Root");
    ui->layer = Layer::UI;
    game->lbl_StageText = W::Sized(W::Text("lbl_StageText", ui, {0.0f, kTopRowY}), 28.0f, 150.0f);
    if (mode == EnemyManager::PVP) {
        auto* stage = GameObject::Create("DuelStage")->AddComponent<DuelStage>();
        stage->_enemyManager = game->_enemyManager;
        stage->lbl_StageText = game->lbl_StageText;
    }

    auto* common = GameObject::Create("CommonInfo")->AddComponent<CommonInfo>();
    common->_rankIcon = RankIconTemplates();
    W::Picture("GoldIcon", ui, {-50.0f, kSecondRowY}, "icon_gold", 40, 40, kAtlas);
    common->lbl_myGold = W::Sized(W::Text("lbl_myGold", ui, {16.0f, kSecondRowY}), 30.0f, 84.0f);
    // Every change of the gold, and every price it cannot pay, shows the label again: it pops.
    W::AppearPop(common->lbl_myGold->gameObject, 1.5f, 0.3f);

    game->g_GameReadyImage =
        BriefPicture("g_GameReadyImage", ui, kFieldMiddle, "game_ready", {480.0f, 200.0f}, 1.3f);
    game->g_GameGoImage = BriefPicture("g_GameGoImage", ui, kFieldMiddle, "game_go", {480.0f, 200.0f}, 0.8f);
    game->g_GoldUpgradeEffect = BriefPicture("g_GoldUpgradeEffect", ui, BattleBoardGoldButtonPosition(),
                                             "fx_gold_up", BattleBoardGoldButtonSize(), 1.0f);
    W::AppearPop(game->g_GoldUpgradeEffect, 1.3f, 0.3f);  // each upgrade replays it, even while shown

    auto* screens = GameObject::Create("UIManager")->AddComponent<UIManager>();
    UIPlayerInfo* me = BuildPlayerPanel(ui, "PlayerInfo", UIPlayerInfo::PLAYER_TYPE::ME);
    if (mode == EnemyManager::PVP) {
        // The opponent is drawn before the panels start, so its panel shows the new draw.
        GameObject::Create("CommonInfo_AI")->AddComponent<CommonInfo_AI>();
        BuildPlayerPanel(ui, "PlayerInfo_AI", UIPlayerInfo::PLAYER_TYPE::AI);
    }
    screens->_uiGameResult = BuildResult(ui, game, me);
    // Only a duel pays rank points; the co-operative result would show an empty rank gauge, and its
    // account moves up into the room.
    if (mode != EnemyManager::PVP) {
        GameObject* screen = screens->_uiGameResult->gameObject;
        screen->FindChild("Rank")->SetActive(false);
        screen->FindChild("UIBattleReport")->GetComponent<UIBattleReport>()->firstY = kTeamReportY;
    }
    screens->g_GameExitPopup = BuildExitPopup(ui);
    screens->Panel_TouchBlock = ScreenPanel("Panel_TouchBlock", ui, 1000);
    // A touch in the opening would otherwise vanish without a word.
    screens->Panel_TouchBlock->AddComponent<Button>()->onClick.push_back(
        [] { ExtraTexts::Toast(ExtraTexts::STARTS_AT_GO); });
    game->_uiManager = screens;

    BuildBattleBoard(ui);
    BuildBattleControls(ui, mode == EnemyManager::TEAM);
    screens->_uiGameResult->_fadeManager = BuildFadeManager(ui);

    game->_deckPositions = BoardCells("DeckPositions", mode, MyDeckAI::ME);
    game->_AI_DeckPositions = BoardCells("AI_DeckPositions", mode, MyDeckAI::AI);

    BattlePools::Build(*game);
}

void RegisterGameScenes() {
    SceneManager::Register("Game_Team", [] { BuildGameScene(EnemyManager::TEAM); });
    SceneManager::Register("Game_Pvp", [] { BuildGameScene(EnemyManager::PVP); });
}

}  // namespace qm
