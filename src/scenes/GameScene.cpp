#include "scenes/GameScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/AIDeckManager.h"
#include "battle/ButtonManager.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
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
#include "progression/UIGameResult.h"
#include "progression/UIPlayerInfo.h"
#include "scenes/BattleBoard.h"
#include "scenes/BattleLayout.h"
#include "scenes/BattlePools.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/FadeScreen.h"
#include "scenes/RankIconTemplates.h"
#include "scenes/ResultScreen.h"
#include "shell/CommonInfo_AI.h"
#include "shell/UIManager.h"

namespace qm {

namespace {

constexpr float kCellSize = 1.8f;  ///< the touch area of one board cell: cells stand 1.8 apart

GameObject* UIObject(const std::string& name, GameObject* parent, Vector2 at) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = {at.x, at.y, 0.0f};
    return object;
}

Label* UILabel(const std::string& name, GameObject* parent, Vector2 at) {
    return UIObject(name, parent, at)->AddComponent<Label>();
}

Sprite* UISprite(const std::string& name, GameObject* parent, Vector2 at, const std::string& sprite,
                 int width, int height) {
    auto* picture = UIObject(name, parent, at)->AddComponent<Sprite>();
    picture->atlas = "Battle";
    picture->spriteName = sprite;
    picture->SetDimensions(width, height);
    return picture;
}

// A picture that is hidden until the battle shows it and then hides itself again.
GameObject* BriefPicture(const std::string& name, GameObject* parent, Vector2 at, const std::string& sprite,
                         float shownSeconds) {
    GameObject* object = UISprite(name, parent, at, sprite, 480, 200)->gameObject;
    object->AddComponent<AutoHide>()->fDelay = shownSeconds;
    object->SetActive(false);
    return object;
}

// A full-screen panel that takes every touch while shown.
GameObject* ScreenPanel(const std::string& name, GameObject* parent, int depth) {
    GameObject* object = UIObject(name, parent, {0.0f, 0.0f});
    auto* area = object->AddComponent<BoxCollider>();
    area->size = {UIRoot::kWidth, UIRoot::kHeight, 1.0f};
    area->depth = depth;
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
        object->tag = "Floor";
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
    object->tag = "MainCamera";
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
GameObject* BuildExitPopup(GameObject* ui) {
    constexpr int kDepth = 900;
    GameObject* popup = ScreenPanel("g_GameExitPopup", ui, kDepth);
    UISprite("Window", popup, {0.0f, 0.0f}, "popup_exit", 560, 360);

    Sprite* confirm = UISprite("btn_GameExit", popup, {-120.0f, -100.0f}, "btn_ok", 200, 90);
    auto* confirmArea = confirm->gameObject->AddComponent<BoxCollider>();
    confirmArea->size = {200.0f, 90.0f, 1.0f};
    confirmArea->depth = kDepth + 1;
    auto* exit = confirm->gameObject->AddComponent<ButtonManager>();
    exit->_buttonType = ButtonManager::GAME_EXIT;
    exit->g_Window = popup;

    Sprite* cancel = UISprite("btn_Cancel", popup, {120.0f, -100.0f}, "btn_cancel", 200, 90);
    auto* cancelArea = cancel->gameObject->AddComponent<BoxCollider>();
    cancelArea->size = {200.0f, 90.0f, 1.0f};
    cancelArea->depth = kDepth + 1;
    cancel->gameObject->AddComponent<Button>()->onClick.push_back([popup] { popup->SetActive(false); });
    return popup;
}

UIGameResult* BuildResult(GameObject* ui, GameManager* game, UIPlayerInfo* me) {
    auto* result = UIObject("UIGameResult", ui, {0.0f, 0.0f})->AddComponent<UIGameResult>();
    result->_gameManager = game;
    result->_uiPlayerInfo = me;
    BuildResultScreen(ui, result);
    if (me != nullptr) me->_uiGameResult = result;
    return result;
}

// A player panel at the top of the screen: the player's, or the duel opponent's.
UIPlayerInfo* BuildPlayerPanel(GameObject* ui, const char* name, UIPlayerInfo::PLAYER_TYPE type, Vector2 at) {
    GameObject* root = UIObject(name, ui, at);
    auto* panel = root->AddComponent<UIPlayerInfo>();
    panel->_playerType = type;
    panel->lbl_NickName = UILabel("lbl_NickName", root, {20.0f, 20.0f});
    panel->lbl_Level = UILabel("lbl_Level", root, {20.0f, -15.0f});
    panel->t_RankIconParent = UIObject("t_RankIconParent", root, {-90.0f, 0.0f});
    return panel;
}

}  // namespace

void BuildGameScene(EnemyManager::GAME_MODE mode) {
    BuildCamera();

    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();

    auto* decks = GameObject::Create("DeckManager")->AddComponent<DeckManager>();
    decks->t_DeckContainer = GameObject::Create("DeckContainer");

    game->_enemyManager = BuildEnemyManager(mode, game);
    game->_aiDeckManager = GameObject::Create("AIDeckManager")->AddComponent<AIDeckManager>();

    GameObject* ui = GameObject::Create("UI Root");
    ui->layer = Layer::UI;
    game->lbl_StageText = UILabel("lbl_StageText", ui, {0.0f, 580.0f});

    auto* common = GameObject::Create("CommonInfo")->AddComponent<CommonInfo>();
    common->_rankIcon = RankIconTemplates();
    UISprite("GoldIcon", ui, {-320.0f, 500.0f}, "icon_gold", 48, 48);
    common->lbl_myGold = UILabel("lbl_myGold", ui, {-250.0f, 500.0f});

    game->g_GameReadyImage = BriefPicture("g_GameReadyImage", ui, {0.0f, 100.0f}, "game_ready", 1.3f);
    game->g_GameGoImage = BriefPicture("g_GameGoImage", ui, {0.0f, 100.0f}, "game_go", 0.8f);
    game->g_GoldUpgradeEffect =
        BriefPicture("g_GoldUpgradeEffect", ui, {-290.0f, -560.0f}, "fx_gold_up", 1.0f);

    auto* screens = GameObject::Create("UIManager")->AddComponent<UIManager>();
    UIPlayerInfo* me = BuildPlayerPanel(ui, "PlayerInfo", UIPlayerInfo::PLAYER_TYPE::ME, {-200.0f, 440.0f});
    if (mode == EnemyManager::PVP) {
        // The opponent is drawn before the panels start, so its panel shows the new draw.
        GameObject::Create("CommonInfo_AI")->AddComponent<CommonInfo_AI>();
        BuildPlayerPanel(ui, "PlayerInfo_AI", UIPlayerInfo::PLAYER_TYPE::AI, {200.0f, 440.0f});
    }
    screens->_uiGameResult = BuildResult(ui, game, me);
    screens->g_GameExitPopup = BuildExitPopup(ui);
    screens->Panel_TouchBlock = ScreenPanel("Panel_TouchBlock", ui, 1000);
    game->_uiManager = screens;

    BuildBattleBoard(ui);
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
