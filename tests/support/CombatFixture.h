#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "battle/AIDeckManager.h"
#include "battle/BattleLog.h"
#include "battle/DeckInfo.h"
#include "battle/DeckManager.h"
#include "battle/EnemyAI.h"
#include "battle/EnemyHold.h"
#include "battle/EnemyInfo.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/MyDeckAI.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "scenes/BattlePools.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/UnitTemplates.h"
#include "support/BattleState.h"
#include "support/EngineFixture.h"

namespace qm::test {

// Writes down every hit the enemies report.
class HitLog : public BattleLog {
public:
    std::vector<Hit> hits;
    void OnHit(const Hit& e) override { hits.push_back(e); }

    std::vector<Hit> Of(int enemy) const {
        std::vector<Hit> found;
        for (const Hit& h : hits) {
            if (h.enemy == enemy) found.push_back(h);
        }
        return found;
    }
};

// A running battle with the real pools and enemy templates, but no waves, no opening and no
// computer side: tests place standing enemies and units themselves. The enemy container stands
// at the world's origin, so local and world places agree.
class CombatFixture : public EngineFixture {
protected:
    GameManager* game = nullptr;
    EnemyManager* enemies = nullptr;
    GameObject* container = nullptr;
    HitLog log;
    int enemyCount = 0;
    std::vector<EnemyHold> heldEnemies_;  ///< the enemies the test made, which it may read once they are gone

    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleState();
        BattleLog::listener = &log;
        Build(EnemyManager::TEAM);
    }

    void TearDown() override {
        BattleLog::listener = nullptr;
        EngineFixture::TearDown();
        ResetBattleState();
    }

    static void ResetBattleState() { ClearBattleState(); }

    // A fresh battle in this mode, running.
    void Build(EnemyManager::GAME_MODE mode) {
        Engine::Reset();
        Random::InitState(12345);
        enemyCount = 0;
        log.hits.clear();
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->SetEnabled(false);  // no opening sequence, no waves
        BattlePools::Build(*game);
        enemies = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        enemies->SetEnabled(false);  // no duel stream
        enemies->_gameMode = mode;
        enemies->_gameManager = game;
        container = GameObject::Create("EnemyContainer");
        enemies->t_EnemyContainer = container;
        GameManager::m_bGamePlay = true;
    }

    // An enemy of the ordinary template standing still at a place on a lane.
    EnemyAI* Enemy(Vector3 at, EnemyAI::ENEMY_USER lane = EnemyAI::ME, float hp = 1000000.0f) {
        GameObject* object = GameObject::Instantiate(EnemyTemplates::Make(1), container, at);
        auto* enemy = object->GetComponent<EnemyAI>();
        enemy->SetEnabled(false);
        enemy->_enemyUser = lane;
        enemy->_enemyManager = enemies;
        enemy->enemyId = ++enemyCount;
        enemy->_enemyInfo->fCurrentHP = hp;
        enemy->_enemyInfo->fLastHP = hp;
        enemies->lst_EnemyAI.push_back(enemy);
        (lane == EnemyAI::ME ? enemies->lst_EnemyAI_ME : enemies->lst_EnemyAI_AI).push_back(enemy);
        heldEnemies_.emplace_back(enemy);  // the test may read it once it is killed
        return enemy;
    }

    // A unit of the game's template for this deck index at a place, owned by a side.
    MyDeckAI* Unit(int deckIndex, Vector3 at, MyDeckAI::DECK_USER owner = MyDeckAI::ME) {
        GameObject* object = GameObject::Instantiate(UnitTemplates::Make(deckIndex), nullptr, at);
        auto* unit = object->GetComponent<MyDeckAI>();
        unit->_deckUser = owner;
        // What the board record sets up on its first frame, here at once for tests that read it earlier.
        unit->_deckInfo->_LastMP = static_cast<float>(DeckManager::GetLastMP(deckIndex, unit));
        return unit;
    }

    // A unit that only lends its stats to shots and areas the test makes itself.
    MyDeckAI* Bystander(int deckIndex, MyDeckAI::DECK_USER owner = MyDeckAI::ME) {
        MyDeckAI* unit = Unit(deckIndex, {0.0f, 0.0f, -20.0f}, owner);
        unit->SetEnabled(false);
        return unit;
    }
};

}  // namespace qm::test
