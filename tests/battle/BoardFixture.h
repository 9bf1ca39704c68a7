/*
 * Builds the player's half of a battle in a fresh engine world and gives tests short ways to fill
 * cells, drag units and press buttons. SetUp only resets state and starts recording, so a test
 * calls NewBattle before it touches a manager, a cell or a slot. BuildBattle links managers, cells
 * and screen parts before waking them, and one step completes the start. From there a test acts
 * through Place, DragTo or Tap, which end with a frame, and reads the cells or the log.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "effects/ObjectPool.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "progression/CommonInfo.h"
#include "scenes/BattleBoard.h"
#include "support/BattleState.h"
#include "support/EngineFixture.h"

namespace qm::test {

// Counts how often its object is shown: a flash of the gold label is one more showing.
class ShowCounter : public Behaviour {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// Writes down what the board reports.
class BoardLog : public BattleLog {
public:
    std::vector<Summon> summons;
    std::vector<Merge> merges;
    std::vector<Upgrade> upgrades;
    void OnSummon(const Summon& e) override { summons.push_back(e); }
    void OnMerge(const Merge& e) override { merges.push_back(e); }
    void OnUpgrade(const Upgrade& e) override { upgrades.push_back(e); }
};

// A battle reduced to the player's board: 15 cells in three rows of five seen from above, the
// battle's managers, the gold label and the board's screen part, one frame after the start.
class BoardFixture : public EngineFixture {
protected:
    static constexpr int kCells = 15;

    // BuildBattle fills these pointers, so they are null before the first battle. A later
    // NewBattle replaces them, and pointers kept from the earlier world must not be used again.
    GameManager* game = nullptr;
    DeckManager* decks = nullptr;
    EnemyManager* enemies = nullptr;
    CommonInfo* wallet = nullptr;
    UIDeckManager* board = nullptr;
    ShowCounter* goldShows = nullptr;
    ObjectPool* mergeEffects[3] = {};
    BoardLog log;

    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleState();
        BattleLog::listener = &log;
    }

    void TearDown() override {
        // The listener is static and outlives this object, so it is unhooked while the log still
        // exists; a later report would otherwise reach a destroyed log.
        BattleLog::listener = nullptr;
        EngineFixture::TearDown();
        ResetBattleState();
    }

    static void ResetBattleState() {
        ClearBattleCounters();
        Application::quitRequested = false;
    }

    // A fresh world with a battle in the given mode, one frame after its start.
    void NewBattle(EnemyManager::GAME_MODE mode = EnemyManager::TEAM) {
        Engine::Reset();
        // The same seed for each battle makes its random draws repeat from run to run.
        Random::InitState(12345);
        ResetBattleState();
        // The log is emptied in place: the listener keeps pointing to the same object, and a test
        // that loops over battles sees only the latest one's reports.
        log = BoardLog{};
        BuildBattle(mode);
    }

    void BuildBattle(EnemyManager::GAME_MODE mode) {
        std::vector<GameObject*> roots;
        {
            // The scope closes before Awaken runs below, so components wake with the links between
            // managers, pools and labels in place.
            Engine::BuildScope building;
            GameObject* camera = GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform.SetPosition({0.0f, 20.0f, 0.0f});
            camera->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
            camera->AddComponent<Camera>()->orthographicSize = 10.0f;
            roots.push_back(camera);

            GameObject* managers = GameObject::Create("GameManager");
            game = managers->AddComponent<GameManager>();
            decks = managers->AddComponent<DeckManager>();
            enemies = managers->AddComponent<EnemyManager>();
            enemies->_gameMode = mode;
            decks->t_DeckContainer = GameObject::Create("DeckContainer", managers);
            GameObject* goldEffect = GameObject::Create("GoldUpgradeEffect", managers);
            goldEffect->SetActive(false);
            game->g_GoldUpgradeEffect = goldEffect;
            for (int grade = 0; grade < 3; ++grade) {
                GameObject* pool = GameObject::Create("MergeEffect0" + std::to_string(grade + 1), managers);
                mergeEffects[grade] = pool->AddComponent<ObjectPool>();
                for (int i = 0; i < 2; ++i)
                    mergeEffects[grade]->g_Object.push_back(GameObject::Create("fx", pool));
            }
            game->_poolMergeEffect01 = mergeEffects[0];
            game->_poolMergeEffect02 = mergeEffects[1];
            game->_poolMergeEffect03 = mergeEffects[2];
            for (int i = 0; i < kCells; ++i) {
                GameObject* cell = GameObject::Create("Cell" + std::to_string(i + 1), managers);
                cell->SetTag("Floor");
                // Columns run from x = -4 to 4, rows from z = -2 to -6. For cell 7, i is 6: column
                // 1 gives x = -2 and row 1 gives z = -4.
                cell->transform.SetPosition({-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f,
                                             -2.0f - 2.0f * static_cast<float>(i / 5)});
                // With centres 2 apart, a width of 1.8 leaves a gap of 0.2 between neighbours, so
                // a point there lies on no cell.
                cell->AddComponent<BoxCollider>()->size = {1.8f, 0.2f, 1.8f};
                auto* position = cell->AddComponent<DeckPosition>();
                position->DeckPositionNumber = i + 1;
                game->_deckPositions.push_back(position);
            }
            roots.push_back(managers);

            GameObject* uiRoot = GameObject::Create("UI Root");
            uiRoot->layer = Layer::UI;
            GameObject* goldLabel = GameObject::Create("lbl_myGold", uiRoot);
            wallet = uiRoot->AddComponent<CommonInfo>();
            wallet->lbl_myGold = goldLabel->AddComponent<Label>();
            goldShows = goldLabel->AddComponent<ShowCounter>();
            board = BuildBattleBoard(uiRoot);
            roots.push_back(uiRoot);
        }
        for (GameObject* root : roots) Engine::Awaken(root);
        Engine::Step();
    }

    // Cell numbers run from 1 to 15 and list indices from 0 to 14. The number is used without a
    // range check, so callers must stay within it.
    DeckPosition* Cell(int number) const { return game->_deckPositions[static_cast<size_t>(number - 1)]; }
    DeckInfo* UnitOn(int number) const { return Cell(number)->haveDeckInfo; }
    UIDeckInfo* Slot(int number) const { return board->_uiDeckInfo[number - 1]; }

    // Places units on the first empty cells, in order, and lets them start.
    void Place(std::initializer_list<int> deckIndices) {
        for (int deckIndex : deckIndices) board->MakeDeck(deckIndex);
        Engine::Step();
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 point = Camera::main->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // A finger on the unit, carried to the screen point and let go there.
    static void DragTo(DeckInfo* unit, Vector2 screen) {
        // The press goes where the unit stands now, not where it was first placed, so a unit can
        // be dragged several times in a row.
        Input::PointerDown(ScreenOf(unit->transform().position()));
        Input::PointerMove(screen);
        Input::PointerUp(screen);
        Engine::Step();
    }
    void DragTo(DeckInfo* unit, int cellNumber) {
        DragTo(unit, ScreenOf(Cell(cellNumber)->transform().position()));
    }

    static void Tap(GameObject* object) {
        // A failed assertion returns from Tap alone: the frame is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(Input::ClickObject(object)) << object->name;
        Engine::Step();
    }

    static GameObject* Button(const std::string& name) { return GameObject::Find(name); }
};

}  // namespace qm::test
