#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "battle/AIDeckManager.h"
#include "battle/DeckManager.h"
#include "battle/DeckPosition.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/UIDeckInfo.h"
#include "battle/UIDeckManager.h"
#include "effects/ObjectPool.h"
#include "platform/Application.h"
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
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

struct SceneCase {
    const char* name;
    EnemyManager::GAME_MODE mode;
    size_t enemiesAt5s;  ///< co-operative waves send one down each lane 1.5 s after the go; the duel waits
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class GameSceneTest : public test::BattleSceneFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    GameManager* game = nullptr;

    void SetUp() override {
        BattleSceneFixture::SetUp();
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
    EXPECT_EQ(AIDeckManager::AI_GameGold, 10) << "the computer side starts with the same gold";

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

    StepTo(5.0f);
    EXPECT_EQ(game->_enemyManager->lst_EnemyAI.size(), GetParam().enemiesAt5s);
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

TEST_P(GameSceneTest, EveryBoardCellIsOnScreenAndUncovered) {
    for (const auto* side : {&game->_deckPositions, &game->_AI_DeckPositions}) {
        for (DeckPosition* cell : *side) {
            std::optional<Vector2> point = Input::ScreenPointOf(cell->gameObject);
            ASSERT_TRUE(point.has_value()) << cell->gameObject->name;
            EXPECT_EQ(Input::HitTest(*point), cell->gameObject->GetComponent<BoxCollider>())
                << cell->gameObject->name << " at " << point->x << ", " << point->y;
        }
    }
}

TEST_P(GameSceneTest, ASummonTapCountsOnlyOnceTheOpeningHasLetGo) {
    GameObject* slot = UIDeckManager::_incetance->_uiDeckInfo[0]->gameObject;
    StepTo(1.0f);
    Input::ClickObject(slot);
    Engine::Steps(2);
    EXPECT_EQ(game->_deckPositions[0]->DeckIndex, 0) << "the touch block swallows the tap";
    EXPECT_EQ(GameManager::GameGold, 10);

    StepTo(2.8f);
    Input::ClickObject(slot);
    Engine::Steps(2);
    EXPECT_NE(game->_deckPositions[0]->DeckIndex, 0) << "the unit stands on the first cell";
    EXPECT_EQ(GameManager::GameGold, 9);
}

TEST_P(GameSceneTest, QuitPopupConfirmsOrCancels) {
    GameObject* popup = game->_uiManager->g_GameExitPopup;
    StepTo(2.8f);
    popup->SetActive(true);
    Input::ClickObject(popup->FindChild("btn_Cancel"));
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Application::quitRequested);

    popup->SetActive(true);
    Input::ClickObject(popup->FindChild("btn_GameExit"));
    Engine::Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(Application::quitRequested);
    Application::quitRequested = false;
}

INSTANTIATE_TEST_SUITE_P(BothModes, GameSceneTest,
                         ::testing::Values(SceneCase{"Game_Team", EnemyManager::TEAM, 2},
                                           SceneCase{"Game_Pvp", EnemyManager::PVP, 0}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm
