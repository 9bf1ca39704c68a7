#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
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
#include "effects/ObjectPool.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Time.h"
#include "progression/CommonInfo.h"
#include "progression/UIGameResult.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "scenes/BattleLayout.h"
#include "scenes/EnemyTemplates.h"
#include "shell/Sound_Effect.h"
#include "shell/Sound_EffectManager.h"
#include "shell/UIManager.h"
#include "support/BattleState.h"
#include "support/EngineFixture.h"

namespace qm::test {

// Everything a battle reports, with the frame it happened on.
class RecordingLog : public BattleLog {
public:
    template <class Event>
    struct At {
        Event event;
        int frame;
    };
    std::vector<At<Spawn>> spawns;
    std::vector<At<Hit>> hits;
    std::vector<At<Status>> statuses;
    std::vector<At<Kill>> kills;
    std::vector<At<Leak>> leaks;
    std::vector<At<Stage>> stages;
    std::vector<At<Result>> results;

    void OnSpawn(const Spawn& e) override { spawns.push_back({e, Time::frameCount}); }
    void OnHit(const Hit& e) override { hits.push_back({e, Time::frameCount}); }
    void OnStatus(const Status& e) override { statuses.push_back({e, Time::frameCount}); }
    void OnKill(const Kill& e) override { kills.push_back({e, Time::frameCount}); }
    void OnLeak(const Leak& e) override { leaks.push_back({e, Time::frameCount}); }
    void OnStage(const Stage& e) override { stages.push_back({e, Time::frameCount}); }
    void OnResult(const Result& e) override { results.push_back({e, Time::frameCount}); }
};

// A unit on the board of either side, with its board record, wired to each other.
inline MyDeckAI* MakeBoardUnit(MyDeckAI::DECK_USER owner, MyDeckAI::DECK_ELEMENTAL element, int deckIndex) {
    GameObject* object = GameObject::Create("unit" + std::to_string(deckIndex));
    auto* record = object->AddComponent<DeckInfo>();
    auto* unit = object->AddComponent<MyDeckAI>();
    record->_myDeckAI = unit;
    record->DeckIndex = deckIndex;
    unit->_deckInfo = record;
    unit->_deckUser = owner;
    unit->_deckElemental = element;
    return unit;
}

// A battle scene of either mode with its managers, the real enemy templates and layout, a gold
// label and a result screen, but no opening: a test starts play itself (StartPlay). Pools and a
// sound bank are there only when asked for, as a front-end scene would have them.
class BattleFixture : public EngineFixture {
protected:
    GameManager* game = nullptr;
    EnemyManager* enemies = nullptr;
    CommonInfo* common = nullptr;
    UIGameResult* result = nullptr;
    Label* goldLabel = nullptr;
    Label* stageLabel = nullptr;
    RecordingLog log;
    std::vector<std::string> heard;       ///< sound clips started, by name
    std::vector<EnemyHold> heldEnemies_;  ///< the enemies the test made, which it may read once they are gone

    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleState();
        BattleLog::listener = &log;
    }
    void TearDown() override {
        BattleLog::listener = nullptr;
        AudioSource::onPlay = nullptr;
        EngineFixture::TearDown();
        ResetBattleState();
    }

    // Class-wide battle state, as a first battle of the run finds it.
    static void ResetBattleState() { ClearBattleState(); }

    // Every effect pool of the game manager, for the tests that look at which effects appear.
    static constexpr ObjectPool* GameManager::*kEffectPools[] = {
        &GameManager::_poolBullet_ArcherIceHit01,
        &GameManager::_poolBullet_ArcherPoisonHit01,
        &GameManager::_poolBullet_ArcherFireHit01,
        &GameManager::_poolBullet_ArcherLightHit01,
        &GameManager::_poolBullet_ArcherLightChain01,
        &GameManager::_poolBullet_WizardPoisonHit01,
        &GameManager::_poolBullet_WizardFireHit01,
        &GameManager::_poolBullet_WizardLightHit01,
        &GameManager::_poolBullet_ArrowHit,
        &GameManager::_poolDeadEffect_ME,
        &GameManager::_poolDeadEffect_AI,
        &GameManager::_poolImageText,
        &GameManager::_poolDamageText,
    };

    void Build(EnemyManager::GAME_MODE mode, bool withEffects = false) {
        GameObject* root = nullptr;
        {
            Engine::BuildScope building;
            root = GameObject::Create("Battle");
            game = GameObject::Create("GameManager", root)->AddComponent<GameManager>();
            game->SetEnabled(false);  // no opening: tests start play themselves
            stageLabel = GameObject::Create("lbl_StageText", root)->AddComponent<Label>();
            game->lbl_StageText = stageLabel;

            GameObject* container = GameObject::Create("EnemyContainer", root);
            container->transform.localPosition = BattleLayout::EnemyContainerPosition();
            enemies = GameObject::Create("EnemyManager", root)->AddComponent<EnemyManager>();
            enemies->_gameMode = mode;
            enemies->_gameManager = game;
            enemies->t_EnemyContainer = container;
            enemies->t_EnemyRespawn = GameObject::Create("EnemyRespawn", container);
            enemies->t_EnemyRespawn->transform.localPosition = BattleLayout::SpawnPoint(mode, EnemyAI::ME);
            enemies->t_EnemyRespawn_AI = GameObject::Create("EnemyRespawn_AI", container);
            enemies->t_EnemyRespawn_AI->transform.localPosition = BattleLayout::SpawnPoint(mode, EnemyAI::AI);
            for (int slot : {1, 11, 21, 31, 41, 51}) enemies->_enemyAI[slot] = EnemyTemplates::Make(slot);
            game->_enemyManager = enemies;

            GameObject* info = GameObject::Create("CommonInfo", root);
            goldLabel = GameObject::Create("lbl_myGold", info)->AddComponent<Label>();
            common = info->AddComponent<CommonInfo>();
            common->lbl_myGold = goldLabel;

            auto* ui = GameObject::Create("UIManager", root)->AddComponent<UIManager>();
            result = GameObject::Create("UIGameResult", root)->AddComponent<UIGameResult>();
            result->_gameManager = game;
            ui->_uiGameResult = result;
            game->_uiManager = ui;

            if (withEffects) AddEffects(root);
        }
        Engine::Awaken(root);
    }

    // What the opening does when play begins: stage 1, the battle running, the first waves.
    void StartPlay() {
        game->StageCount = 1;
        GameManager::m_bGamePlay = true;
        if (enemies->_gameMode == EnemyManager::TEAM) enemies->EnemyMake_TEAM();
    }

    // One enemy of a template on a lane, made as the waves make them, after its first frame.
    // The test holds it, so that it can still look at it once it is killed or through.
    EnemyInfo* PlaceEnemy(EnemyAI::ENEMY_USER lane, int slot = 1, int level = 1) {
        EnemyAI* enemy = enemies->MakeEnemy(slot, lane, 0.0f, level);
        heldEnemies_.emplace_back(enemy);
        Engine::Step();
        return enemy->_enemyInfo;
    }

    // A unit on the board of either side, with its board record.
    static MyDeckAI* MakeUnit(MyDeckAI::DECK_USER owner, MyDeckAI::DECK_ELEMENTAL element, int deckIndex) {
        return MakeBoardUnit(owner, element, deckIndex);
    }

    // The frames a routine's wait of this many seconds takes: it ends on the first frame at or
    // after its time.
    static int FramesFor(float seconds) {
        const double frame = static_cast<double>(Time::kFrameSeconds);
        int frames = 0;
        while (frames * frame < static_cast<double>(seconds) - Time::kWaitTolerance) ++frames;
        return frames;
    }

private:
    void AddEffects(GameObject* root) {
        for (ObjectPool* GameManager::*field : kEffectPools) {
            GameObject* holder = GameObject::Create("pool", root);
            auto* pool = holder->AddComponent<ObjectPool>();
            for (int i = 0; i < 3; ++i) {
                GameObject* copy = GameObject::Create("copy", holder);
                copy->SetActive(false);
                pool->g_Object.push_back(copy);
            }
            game->*field = pool;
        }
        GameObject* bank = GameObject::Create("Sound_EffectManager", root);
        auto* sounds = bank->AddComponent<Sound_EffectManager>();
        for (int i = 0; i < 4; ++i) {
            GameObject* channelObject = GameObject::Create("channel", bank);
            auto* channel = channelObject->AddComponent<Sound_Effect>();
            channel->_audioSource = channelObject->AddComponent<AudioSource>();
            sounds->_soundEffect.push_back(channel);
        }
        auto clip = [](const char* name) { return std::make_shared<AudioClip>(AudioClip{name, 0.5f}); };
        sounds->_skill_Archer_IceHit = clip("_skill_Archer_IceHit");
        sounds->_skill_Archer_PoisonHit = clip("_skill_Archer_PoisonHit");
        sounds->_skill_Archer_FireHit = clip("_skill_Archer_FireHit");
        sounds->_skill_Archer_LightHit = clip("_skill_Archer_LightHit");
        sounds->_skill_Wizard_IceHit = clip("_skill_Wizard_IceHit");
        sounds->_skill_Wizard_PoisonHit = clip("_skill_Wizard_PoisonHit");
        sounds->_skill_Wizard_FireHit = clip("_skill_Wizard_FireHit");
        sounds->_skill_Wizard_LightHit = clip("_skill_Wizard_LightHit");
        AudioSource::onPlay = [this](const AudioSource& source) { heard.push_back(source.clip->name); };
    }
};

}  // namespace qm::test
