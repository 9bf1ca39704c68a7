/*
 * Checks when enemies are sent down the two lanes, with what health and boss slot, and when an
 * emptied board moves on to the next stage. The tests build a battle in one mode, let the engine
 * step whole frames, and then read the spawns and stages recorded in the log, mostly as frame
 * distances from the start of play. A co-operative stage sends a wave of a set length, while in
 * the duel one timer keeps feeding both lanes. The clock runs at 45 frames a second, so a wait
 * given in seconds ends on the first whole frame after it. Tests that build several battles reset
 * the engine and the log before each one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"

namespace qm {
namespace {

using test::BattleFixture;

class EnemyManagerTest : public BattleFixture {
protected:
    // The ids of enemies spawned on a frame, per lane.
    int SpawnsOn(int frame, int lane) const {
        int count = 0;
        for (const auto& s : log.spawns) count += s.frame == frame && s.event.lane == lane;
        return count;
    }
    // The spawns of one lane, in order.
    std::vector<test::RecordingLog::At<BattleLog::Spawn>> Lane(int lane) const {
        std::vector<test::RecordingLog::At<BattleLog::Spawn>> found;
        for (const auto& s : log.spawns) {
            if (s.event.lane == lane) found.push_back(s);
        }
        return found;
    }
    // Works on a copy of the list, because a killed enemy leaves lst_EnemyAI and that would
    // disturb a loop running over the list itself. The damage is credited to the given unit.
    void KillAll(MyDeckAI* unit) {
        std::vector<EnemyAI*> living = enemies->lst_EnemyAI;
        for (EnemyAI* enemy : living) enemy->_enemyInfo->SetDamage(100000, 0, nullptr, 0, unit);
    }
};

TEST_F(EnemyManagerTest, StartHealthFollowsTheLevelFormula) {
    struct Case {
        int level, hp;
    };
    for (Case c : {Case{1, 12}, Case{2, 32}, Case{3, 54}, Case{4, 82}, Case{5, 116}, Case{6, 152},
                   Case{7, 194}, Case{8, 240}, Case{9, 292}, Case{10, 348}, Case{20, 1160}, Case{50, 6380}}) {
        EXPECT_EQ(EnemyManager::GetEnemyStartHP(c.level), c.hp) << "level " << c.level;
    }
}

// In each row the boss index is the count minus 1, so the boss closes its wave. Slot 1 is the
// ordinary enemy; a stage divisible by five gets a boss slot from its largest matching divisor.
// Stage 100 divides by 25, 20, 10 and 5 and gets 51, the slot of 25, while stage 35 divides by 5
// alone and gets 11. Stage -3 pins the result below the first stage: the full 11 enemies and the
// ordinary slot.
TEST_F(EnemyManagerTest, StagesHaveTheirCountsAndBosses) {
    struct Case {
        int stage, count, bossIndex, bossSlot;
    };
    // 15 is tested before 10 (stage 30) and 20 before 15 (stage 60).
    for (Case c :
         {Case{1, 7, 6, 1}, Case{2, 8, 7, 1}, Case{4, 10, 9, 1}, Case{5, 11, 10, 11}, Case{10, 11, 10, 21},
          Case{15, 11, 10, 31}, Case{20, 11, 10, 41}, Case{25, 11, 10, 51}, Case{30, 11, 10, 31},
          Case{35, 11, 10, 11}, Case{60, 11, 10, 41}, Case{100, 11, 10, 51}, Case{-3, 11, 10, 1}}) {
        EXPECT_EQ(EnemyManager::GetMakeEnemyCount(c.stage), c.count) << "stage " << c.stage;
        EXPECT_EQ(EnemyManager::GetBossEnemyIndex(c.stage), c.bossIndex) << "stage " << c.stage;
        EXPECT_EQ(EnemyManager::GetBossTemplateSlot(c.stage), c.bossSlot) << "stage " << c.stage;
    }
}

TEST_F(EnemyManagerTest, AStageSendsItsWaveDownBothLanes) {
    struct Case {
        int stage, count;
        float hp, lastHp;  // the last is a tripled boss on stage 5
        int lastSlot;
    };
    for (Case c : {Case{1, 7, 12.0f, 12.0f, 1}, Case{5, 11, 116.0f, 348.0f, 11}}) {
        SCOPED_TRACE(c.stage);
        // The second case starts from a fresh engine and an empty log; otherwise the first case's
        // 7 spawns per lane would be counted into its 11.
        Engine::Reset();
        log = {};
        Build(EnemyManager::TEAM);
        StartPlay();
        // Set after play has started but before a frame runs: the spawns below must already follow
        // this stage, so the wave reads it as it goes.
        game->StageCount = c.stage;
        int start = Time::frameCount;
        // 20 s is 900 frames, enough for the longest wave here, whose eleventh enemy comes at
        // frame 68 * 11 = 748.
        Engine::RunSeconds(20.0f);

        for (int lane : {0, 1}) {
            auto spawns = Lane(lane);
            ASSERT_EQ(static_cast<int>(spawns.size()), c.count);
            // 1.5 s is 67.5 frames, so every wait takes 68.
            for (int i = 0; i < c.count; ++i)
                EXPECT_EQ(spawns[i].frame - start, 68 * (i + 1)) << "enemy " << i;
            EXPECT_FLOAT_EQ(spawns.front().event.hp, c.hp);
            EXPECT_FLOAT_EQ(spawns.back().event.hp, c.lastHp);
            EXPECT_EQ(spawns.back().event.slot, c.lastSlot);
            // The last enemy but one is still an ordinary one, so a boss does not arrive early.
            EXPECT_EQ(spawns[c.count - 2].event.slot, 1);
        }
    }
}

TEST_F(EnemyManagerTest, EnemiesStartOnTheirLaneWithTheirHealthAndFacing) {
    Build(EnemyManager::TEAM);
    StartPlay();
    // The first pair arrives 68 frames after the start, so one frame more is enough to find it on
    // the board, and the second pair is still far off.
    Engine::Steps(69);
    ASSERT_EQ(enemies->lst_EnemyAI.size(), 2u);
    ASSERT_EQ(enemies->lst_EnemyAI_ME.size(), 1u);
    ASSERT_EQ(enemies->lst_EnemyAI_AI.size(), 1u);
    EnemyAI* mine = enemies->lst_EnemyAI_ME[0];
    EnemyAI* theirs = enemies->lst_EnemyAI_AI[0];
    // The player's enemy is entered first, which also gives it the lower id below.
    EXPECT_EQ(enemies->lst_EnemyAI[0], mine);
    EXPECT_EQ(mine->gameObject->parent(), enemies->t_EnemyContainer);
    EXPECT_EQ(mine->_enemyUser, EnemyAI::ME);
    EXPECT_EQ(theirs->_enemyUser, EnemyAI::AI);
    EXPECT_EQ(mine->_enemyManager, enemies);
    EXPECT_FLOAT_EQ(mine->_enemyInfo->fCurrentHP, 12.0f);
    EXPECT_FLOAT_EQ(mine->_enemyInfo->fLastHP, 12.0f);
    EXPECT_FLOAT_EQ(mine->moveSpeed, 1.2f);
    // Facing 0 degrees is +z, 180 is -z: each the way its first leg goes.
    EXPECT_NEAR(mine->transform().forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(theirs->transform().forward().z, -1.0f, 1e-4f);
    EXPECT_EQ(mine->enemyId, 1);
    EXPECT_EQ(theirs->enemyId, 2);
}

TEST_F(EnemyManagerTest, DuelSendsPairsFromItsTimerWithBossesEveryEleventh) {
    Build(EnemyManager::PVP);
    // Before play the timer stands still.
    Engine::RunSeconds(10.0f);
    EXPECT_TRUE(log.spawns.empty());
    // The head start of -3 s is why the first pair needs 3 + 1.75 = 4.75 s, while later ones need
    // 1.75 s.
    EXPECT_FLOAT_EQ(enemies->fRegenTimer, -3.0f);

    // Enemies leak through without ending the duel, so the stream can be watched for long.
    game->_uiManager->_uiGameResult = nullptr;
    StartPlay();
    int start = Time::frameCount;
    Engine::RunSeconds(70.0f);

    auto mine = Lane(0);
    auto theirs = Lane(1);
    ASSERT_GE(mine.size(), 24u);
    ASSERT_EQ(mine.size(), theirs.size());
    // 4.75 s is 213.75 frames; from then on every 1.75 s (78.75 frames), the overshoot dropped.
    EXPECT_EQ(mine[0].frame - start, 214);
    EXPECT_EQ(mine[1].frame - mine[0].frame, 79);
    // Both lanes are fed on the same frame, so neither side gets an enemy ahead of the other.
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(mine[i].frame, theirs[i].frame) << "pair " << i;

    EXPECT_EQ(mine[10].event.slot, 1);
    EXPECT_FLOAT_EQ(mine[10].event.hp, 12.0f);
    EXPECT_EQ(mine[11].event.slot, 1);  // the 12th: a new level, no boss yet
    EXPECT_FLOAT_EQ(mine[11].event.hp, 32.0f);
    EXPECT_EQ(mine[22].event.slot, 11);  // the 23rd: the first boss, level 3 tripled
    EXPECT_FLOAT_EQ(mine[22].event.hp, 162.0f);
    EXPECT_EQ(theirs[22].event.slot, 11);
    EXPECT_EQ(mine[23].event.slot, 1);
    EXPECT_FLOAT_EQ(mine[23].event.hp, 54.0f);
    // The boss's pause: 4.1 s is 184.5 frames.
    EXPECT_EQ(mine[23].frame - mine[22].frame, 185);
    EXPECT_EQ(mine[21].frame - mine[20].frame, 79);
    // The wave level counts the groups of eleven begun.
    EXPECT_EQ(enemies->bossMakeCount_PVP_ME, static_cast<int>((mine.size() + 10) / 11));
}

// Puts the counters where a group of eleven has just ended, instead of playing through whole
// groups. With 11 * level enemies made, the next pair opens wave level + 1 and is a boss pair. The
// slots climb from 11 at wave 3 to 51 at wave 7 and stay there at wave 8.
TEST_F(EnemyManagerTest, DuelBossesFollowTheWaveLevel) {
    Build(EnemyManager::PVP);
    StartPlay();
    const int expected[] = {11, 21, 31, 41, 51, 51};
    for (int level = 2; level <= 7; ++level) {
        enemies->enemyMakeCount_PVP_ME = 11 * level;
        enemies->bossMakeCount_PVP_ME = level;
        enemies->enemyMakeCount_PVP_AI = 11 * level;
        enemies->bossMakeCount_PVP_AI = level;
        // Makes the pair due on the very next step, and overrides the longer pause that the boss
        // of the previous pass left behind.
        enemies->fRegenTimer = enemies->fRegenTime;
        Engine::Step();
        ASSERT_GE(log.spawns.size(), 2u);
        // One step adds a spawn for each lane, so the last two entries are this pass's pair.
        EXPECT_EQ(log.spawns[log.spawns.size() - 2].event.slot, expected[level - 2]) << "level " << level;
        EXPECT_EQ(log.spawns.back().event.slot, expected[level - 2]) << "level " << level;
        // The recorded wave is already the raised one: counters set to level 2 give a boss of wave
        // 3.
        EXPECT_EQ(log.spawns.back().event.stage, level + 1);
    }
}

TEST_F(EnemyManagerTest, EmptyBoardStartsTheNextStageWhileOlderWavesGoOn) {
    Build(EnemyManager::TEAM);
    MyDeckAI* unit = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
    StartPlay();
    int start = Time::frameCount;
    // Stops on the frame of the first pair, so killing two enemies empties the board while six of
    // the first wave's seven are still to come in each lane.
    Engine::Steps(68);
    ASSERT_EQ(enemies->lst_EnemyAI.size(), 2u);
    KillAll(unit);
    int emptied = Time::frameCount;

    int pause = FramesFor(0.6f);
    // One frame short of the pause the stage must still be the old one; the step after it changes
    // it.
    Engine::Steps(pause - 1);
    EXPECT_EQ(game->StageCount, 1);
    Engine::Step();
    EXPECT_EQ(game->StageCount, 2);
    EXPECT_EQ(stageLabel->text, "STAGE 02");
    ASSERT_EQ(log.stages.size(), 2u);
    EXPECT_EQ(log.stages[1].event.stage, 2);
    EXPECT_EQ(log.stages[1].frame, emptied + pause);

    Engine::RunSeconds(20.0f);
    // The first stage's wave goes on by the second stage's rules: 8 enemies, health 32.
    int oldWave = 0, newWave = 0;
    // The two waves overlap and are told apart by their beat: the old one spawns at multiples of
    // 68 frames from the start of play, the new one at multiples of 68 from the stage change. This
    // works because the pause between them is shorter than one beat.
    for (const auto& s : Lane(0)) {
        if ((s.frame - start) % 68 == 0) {
            ++oldWave;
            // The enemy of frame 68 was sent while stage 1 was running and has health 12, so it is
            // left out of this check.
            if (s.frame - start > 68) {
                EXPECT_FLOAT_EQ(s.event.hp, 32.0f);
            }
        } else {
            ++newWave;
            EXPECT_EQ((s.frame - (emptied + pause)) % 68, 0);
            EXPECT_FLOAT_EQ(s.event.hp, 32.0f);
        }
    }
    EXPECT_EQ(oldWave, 8);
    EXPECT_EQ(newWave, 8);
}

TEST_F(EnemyManagerTest, EmptyBoardStartsNothingInADuelOrAfterTheBattle) {
    struct Case {
        EnemyManager::GAME_MODE mode;
        bool playing;
    };
    for (Case c : {Case{EnemyManager::PVP, true}, Case{EnemyManager::TEAM, false}}) {
        SCOPED_TRACE(c.mode);
        Engine::Reset();
        log = {};
        Build(c.mode);
        MyDeckAI* unit = MakeUnit(MyDeckAI::ME, MyDeckAI::ICE, 11);
        game->StageCount = 1;
        GameManager::m_bGamePlay = true;
        EnemyInfo* enemy = PlaceEnemy(EnemyAI::ME);
        // The enemy is placed with the battle running, and the state under test is set just before
        // the kill, so it is the kill that meets it.
        GameManager::m_bGamePlay = c.playing;
        enemy->SetDamage(1000, 0, nullptr, 0, unit);
        EXPECT_TRUE(enemies->lst_EnemyAI.empty());
        // Longer than the 0.6 s after which an emptied board would otherwise change the stage.
        Engine::RunSeconds(1.0f);
        EXPECT_EQ(game->StageCount, 1);
        EXPECT_TRUE(log.stages.empty());
    }
}

}  // namespace
}  // namespace qm
