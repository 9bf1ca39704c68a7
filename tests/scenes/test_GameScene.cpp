#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/AIDeckManager.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "effects/ObjectPool.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Time.h"
#include "progression/CommonInfo.h"
#include "progression/UIGameResult.h"
#include "shell/BGM_Sound.h"
#include "shell/UIManager.h"
#include "support/BattleFixture.h"

namespace qm {
namespace {

struct SceneCase {
    const char* name;
    EnemyManager::GAME_MODE mode;
};

class GameSceneTest : public test::BattleFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    GameManager* game = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        game = LoadBattle(GetParam().name);
        ASSERT_NE(game, nullptr);
    }

    // The opening starts on the scene's first frame; this steps to the frame `seconds` after it.
    static void StepTo(float seconds) {
        int frame = 1 + static_cast<int>(std::lround(seconds * 45.0f));
        Engine::Steps(frame - Time::frameCount);
    }

    GameObject* TouchBlock() const { return game->_uiManager->Panel_TouchBlock; }
    bool ComputerRunning() const { return game->_aiDeckManager->Cou_AIDeckPatten.running(); }
};

TEST_P(GameSceneTest, HoldsOneOfEachManagerWiredForItsMode) {
    EXPECT_EQ(game->_enemyManager->_gameMode, GetParam().mode);
    EXPECT_EQ(game->_enemyManager->_gameManager, game);
    EXPECT_NE(DeckManager::_incetance, nullptr);
    EXPECT_NE(DeckManager::_incetance->t_DeckContainer, nullptr);
    EXPECT_EQ(UIManager::_incetance, game->_uiManager);
    EXPECT_EQ(game->_uiManager->_uiGameResult->_gameManager, game);
    EXPECT_FALSE(game->_uiManager->_uiGameResult->gameObject->activeSelf());
    EXPECT_FALSE(game->_uiManager->g_GameExitPopup->activeSelf());
    EXPECT_FALSE(TouchBlock()->activeSelf());
    EXPECT_EQ(game->StageCount, 0);

    for (const auto* side : {&game->_deckPositions, &game->_AI_DeckPositions}) {
        ASSERT_EQ(side->size(), 15u);
        for (size_t i = 0; i < side->size(); ++i) {
            DeckPosition* cell = (*side)[i];
            EXPECT_EQ(cell->DeckPositionNumber, static_cast<int>(i) + 1);
            EXPECT_EQ(cell->DeckIndex, 0);
            EXPECT_EQ(cell->gameObject->tag, "Floor");
            EXPECT_NE(cell->gameObject->GetComponent<BoxCollider>(), nullptr);
        }
    }

    for (ObjectPool* pool :
         {game->_poolBullet_Arrow, game->_poolBullet_ArcherLightChain01, game->_poolBullet_WizardIce01,
          game->_poolBullet_ArrowHit, game->_poolDeadEffect_AI, game->_poolMergeEffect03,
          game->_poolImageText, game->_poolDamageText}) {
        ASSERT_NE(pool, nullptr);
        EXPECT_FALSE(pool->g_Object.empty());
        for (GameObject* copy : pool->g_Object) EXPECT_FALSE(copy->activeSelf()) << "copies wait hidden";
    }
}

TEST_P(GameSceneTest, OpeningBlocksTouchesFor2_8sThenStartsTheComputerSide) {
    EXPECT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(CommonInfo::_incetance->lbl_myGold->text, "10");

    Engine::Step();
    AudioSource* music = BGM_Sound::Instance()->_audioSource;
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "bgm_gameplay");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(TouchBlock()->activeSelf()) << "blocked from the first frame";
    EXPECT_EQ(game->StageCount, 1);
    EXPECT_FALSE(GameManager::m_bGamePlay);

    StepTo(1.0f - 1.0f / 45.0f);
    EXPECT_FALSE(GameManager::m_bGamePlay);
    EXPECT_FALSE(game->g_GameReadyImage->activeSelf());
    StepTo(1.0f);
    EXPECT_TRUE(GameManager::m_bGamePlay);
    EXPECT_TRUE(game->g_GameReadyImage->activeSelf());
    EXPECT_EQ(game->lbl_StageText->text, "STAGE 01");

    StepTo(2.4f - 1.0f / 45.0f);
    EXPECT_FALSE(game->g_GameGoImage->activeSelf());
    EXPECT_FALSE(game->g_GameReadyImage->activeSelf()) << "the ready picture has gone by itself";
    StepTo(2.4f);
    EXPECT_TRUE(game->g_GameGoImage->activeSelf());

    StepTo(2.8f - 1.0f / 45.0f);
    EXPECT_TRUE(TouchBlock()->activeSelf());
    EXPECT_FALSE(ComputerRunning());
    StepTo(2.8f);
    EXPECT_FALSE(TouchBlock()->activeSelf());
    EXPECT_TRUE(ComputerRunning());
    EXPECT_TRUE(GameManager::m_bGamePlay);

    StepTo(4.0f);
    EXPECT_FALSE(game->g_GameGoImage->activeSelf()) << "the go picture has gone by itself";
    EXPECT_EQ(game->StageCount, 1);
    EXPECT_EQ(AIDeckManager::AI_GameGold, 10);
}

TEST_P(GameSceneTest, BackKeyShowsThenHidesTheQuitPopup) {
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    Engine::Step();
    Input::BackKey();
    Engine::Step();
    EXPECT_TRUE(popup->activeSelf());
    Engine::Steps(3);
    EXPECT_TRUE(popup->activeSelf()) << "only a key going down toggles it";
    Input::BackKey();
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BothModes, GameSceneTest,
                         ::testing::Values(SceneCase{"Game_Team", EnemyManager::TEAM},
                                           SceneCase{"Game_Pvp", EnemyManager::PVP}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm
