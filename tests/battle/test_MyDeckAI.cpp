/*
 * Checks how a unit on the board picks a target, times its attacks, and turns full mana into a
 * skill shot. The tests place enemies and a unit, step the engine frame by frame, and read three
 * things: the frames on which an attack animation began, the pools the shots were drawn from, and
 * the hits logged for an enemy. An attack starts with the animation and its shot follows some
 * frames later, so a target can be lost in between. Attack frames are exact because the engine's
 * clock moves in fixed steps of 45 a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ObjectPool.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "support/CombatFixture.h"

namespace qm {
namespace {

using test::CombatFixture;

class MyDeckAITest : public CombatFixture {
protected:
    // Steps frames and writes down the frames on which the unit began an attack (its attack animation).
    std::vector<int> AttackFrames(MyDeckAI* unit, int frames) {
        std::vector<int> starts;
        for (int i = 0; i < frames; ++i) {
            // The play count shows an attack that restarts an animation already running, which the
            // state name alone would hide. The name in turn rules out other animations that raise
            // the count.
            int before = unit->_animPlayer->playCount();
            Engine::Step();
            const std::string& state = unit->_animPlayer->GetCurrentState();
            if (unit->_animPlayer->playCount() != before &&
                (state == "Longbow Shoot Attack 01" || state == "Projectile Right Attack 01")) {
                starts.push_back(Time::frameCount);
            }
        }
        return starts;
    }

    // Steps until the unit begins its next attack; that frame, or -1 within `frames`.
    int NextAttack(MyDeckAI* unit, int frames = 400) {
        std::vector<int> starts;
        // Goes one frame at a time so that it returns on the very frame the attack begins, which
        // lets a caller count on from there, for example into the wind-up.
        for (int i = 0; i < frames && starts.empty(); ++i) starts = AttackFrames(unit, 1);
        return starts.empty() ? -1 : starts[0];
    }

    std::vector<int> HitTypes(const EnemyAI* enemy) const {
        std::vector<int> types;
        for (const auto& hit : log.Of(enemy->enemyId)) types.push_back(hit.type);
        return types;
    }
};

TEST_F(MyDeckAITest, AttacksEveryIntervalAndFiresItsSkillWhenTheManaIsFull) {
    struct Case {
        int deck;
        MyDeckAI::DECK_USER owner;
        int intervalFrames;  // of battle time
        int slack;           // frames the float clock may take beyond it
        int skillType;       // what the skill's hit carries
        size_t skillAttack;
    };
    // Mana 50 or 60 at 10 a shot: the archer's sixth attack is its skill, the wizard's seventh.
    // 1.55 s is 69.75 frames, so the player's archer attacks on every 70th, and the computer
    // side's, at 1.57 s, on every 71st. 2.2 s is exactly 99 frames, and the clock's float sums
    // decide whether the 99th frame reaches it or only the 100th.
    const Case cases[] = {
        {11, MyDeckAI::ME, 70, 0, 11, 6},
        {11, MyDeckAI::AI, 71, 0, 11, 6},
        {61, MyDeckAI::ME, 99, 1, -16, 7},
    };
    for (const Case& c : cases) {
        Build(EnemyManager::TEAM);
        EnemyAI* enemy = Enemy({0.0f, 0.0f, 5.0f});
        MyDeckAI* unit = Unit(c.deck, {0.0f, 0.0f, 0.0f}, c.owner);
        // Fourteen and a half intervals leave room for exactly 14 attacks. For an archer that is
        // 70 * 14 + 35 = 1015 frames, and the fifteenth attack would be due at 1050. For the
        // wizard it is 1435 frames; with every interval one frame late the fourteenth comes at
        // 1400, and the fifteenth not before 1485.
        std::vector<int> starts = AttackFrames(unit, c.intervalFrames * 14 + c.intervalFrames / 2);
        GameManager::m_bGamePlay = false;  // no more attacks, but the last shot lands
        Engine::RunSeconds(2.0f);

        ASSERT_EQ(starts.size(), 14u) << c.deck;
        // The clock ticks from the unit's first frame; an attack is due once a whole interval has passed.
        EXPECT_EQ(starts[0], c.intervalFrames) << c.deck;
        for (size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], c.intervalFrames) << c.deck;
            EXPECT_LE(starts[i] - starts[i - 1], c.intervalFrames + c.slack) << c.deck;
        }

        std::vector<int> types = HitTypes(enemy);
        // One hit per attack, so the position in this list is also the number of the attack that
        // caused it.
        ASSERT_EQ(types.size(), 14u) << c.deck;
        for (size_t i = 0; i < types.size(); ++i) {
            // The skill empties the mana and adds none, so the cycle repeats: attacks 6 and 12 for
            // an archer with 50 mana, 7 and 14 for the wizard with 60.
            bool skill = (i + 1) % c.skillAttack == 0;
            EXPECT_EQ(types[i], skill ? c.skillType : 0) << c.deck << " attack " << i + 1;
        }
    }
}

TEST_F(MyDeckAITest, EveryKindShootsFromItsOwnPools) {
    struct Case {
        int deck;
        // Pointers to members rather than pools, because each case builds a new battle and the
        // pools can be looked up only once its game exists.
        ObjectPool* GameManager::*shot;
        ObjectPool* GameManager::*skill;
    };
    const Case cases[] = {
        {11, &GameManager::_poolBullet_Arrow, &GameManager::_poolBullet_ArcherIce01},
        {22, &GameManager::_poolBullet_Arrow, &GameManager::_poolBullet_ArcherPoison01},
        {33, &GameManager::_poolBullet_Arrow, &GameManager::_poolBullet_ArcherFire01},
        {44, &GameManager::_poolBullet_Arrow, &GameManager::_poolBullet_ArcherLight01},
        {61, &GameManager::_poolBullet_MagicBall_Ice, &GameManager::_poolBullet_WizardIce01},
        {72, &GameManager::_poolBullet_MagicBall_Poision, &GameManager::_poolBullet_WizardPoison01},
        {83, &GameManager::_poolBullet_MagicBall_Fire, &GameManager::_poolBullet_WizardFire01},
        {94, &GameManager::_poolBullet_MagicBall_Light, &GameManager::_poolBullet_WizardLight01},
    };
    for (const Case& c : cases) {
        Build(EnemyManager::TEAM);
        EnemyAI* enemy = Enemy({4.0f, 0.0f, 2.0f});
        MyDeckAI* unit = Unit(c.deck, {0.0f, 0.0f, 0.0f});
        ObjectPool* shots = game->*c.shot;
        ObjectPool* skills = game->*c.skill;

        while (shots->iObjectCount == 0 && Time::time < 5.0f) Engine::Step();
        // The loop above ends when the first shot leaves its pool or at 5 s, so a unit that does
        // not shoot fails here instead of hanging the test.
        ASSERT_EQ(shots->iObjectCount, 1) << c.deck;
        bool archer = c.deck < 50;
        const Transform& t = unit->transform();
        Vector3 right = t.rotation() * Vector3{1.0f, 0.0f, 0.0f};
        // The muzzle point is taken from the unit's rotation on the frame the shot appeared, as
        // the unit is turning towards a target off its axis. An archer shoots from 1 up and 0.6
        // ahead; a wizard from 0.73 up, 0.8 ahead and 0.2 to its right.
        Vector3 expected =
            archer ? t.position() + Vector3{0.0f, 1.0f, 0.0f} + t.forward() * 0.6f
                   : t.position() + Vector3{0.0f, 0.73f, 0.0f} + t.forward() * 0.8f + right * 0.2f;
        Vector3 placed = shots->g_Object[0]->transform.position();
        EXPECT_NEAR(placed.x, expected.x, 1e-5f) << c.deck;
        EXPECT_NEAR(placed.y, expected.y, 1e-5f) << c.deck;
        EXPECT_NEAR(placed.z, expected.z, 1e-5f) << c.deck;
        // The first shot has brought its 10 mana by the time it appears.
        EXPECT_FLOAT_EQ(unit->_deckInfo->_CurrentMP, 10.0f) << c.deck;

        // Fills the mana by hand, so the next attack is the skill and the five or six shots in
        // between need not be played.
        unit->_deckInfo->_CurrentMP = unit->_deckInfo->_LastMP;
        while (skills->iObjectCount == 0 && Time::time < 10.0f) Engine::Step();
        EXPECT_EQ(skills->iObjectCount, 1) << c.deck;
        EXPECT_EQ(shots->iObjectCount, 1) << c.deck << ": the skill replaces the shot";
        EXPECT_FLOAT_EQ(unit->_deckInfo->_CurrentMP, 0.0f) << c.deck;
        if (c.deck == 61) {
            // The ice wizard's area appears right where its target stands.
            Vector3 area = skills->g_Object[0]->transform.position();
            EXPECT_FLOAT_EQ(area.x, enemy->transform().position().x);
            EXPECT_FLOAT_EQ(area.z, enemy->transform().position().z);
        }
    }
}

TEST_F(MyDeckAITest, ATargetKilledByAnotherUnitIsReplacedOnTheNextFrame) {
    EnemyAI* near = Enemy({0.0f, 0.0f, 3.0f});
    EnemyAI* far = Enemy({0.0f, 0.0f, 5.0f});
    MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f});
    int first = NextAttack(unit);
    ASSERT_EQ(unit->enemyTarget, near);
    Engine::RunSeconds(1.0f);
    // One second is 45 of the 70 frames, so the target dies between two attacks. The kill is
    // credited to another unit, which is why this one keeps pointing at a dead enemy until its
    // next attack is due.
    near->_enemyInfo->SetDamage(2000000, 0, nullptr, 0, Bystander(21));
    ASSERT_EQ(unit->enemyTarget, near) << "only the killer's target is cleared";

    // At the due attack the dead target is dropped, and the very next frame the unit attacks again.
    EXPECT_EQ(NextAttack(unit), first + 70 + 1);
    EXPECT_EQ(unit->enemyTarget, far);
    // The next interval counts from the attack that really happened, not from the frame on which
    // the dead target was dropped.
    EXPECT_EQ(NextAttack(unit), first + 70 + 1 + 70);
}

TEST_F(MyDeckAITest, ATargetLostDuringTheWindUpGetsNoShot) {
    EnemyAI* enemy = Enemy({0.0f, 0.0f, 3.0f});
    MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f});
    NextAttack(unit);
    // Three frames in, the attack animation is running but the shot has not been released.
    Engine::Steps(3);
    enemy->_enemyInfo->SetDamage(2000000, 0, nullptr, 0, unit);  // an earlier shot of its own kills it
    ASSERT_EQ(unit->enemyTarget, nullptr);
    Engine::RunSeconds(1.0f);

    // Losing the target breaks off the attack: no arrow is drawn from the pool, and the mana that
    // comes with a shot is not gained either.
    EXPECT_EQ(unit->_animPlayer->GetCurrentState(), "Idle");
    EXPECT_EQ(game->_poolBullet_Arrow->iObjectCount, 0);
    EXPECT_FLOAT_EQ(unit->_deckInfo->_CurrentMP, 0.0f);
}

TEST_F(MyDeckAITest, ItTurnsToFaceItsTarget) {
    Enemy({5.0f, 0.0f, 0.0f});
    MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f});  // facing +z
    NextAttack(unit);
    Engine::RunSeconds(1.0f);
    // The target stands a quarter turn to the right. A forward x above 0.99 means the unit has
    // come within about 8 degrees of it.
    EXPECT_GT(unit->transform().forward().x, 0.99f);
}

// In the co-operative mode both owners look at both lanes, so the enemy at distance 2 beats the
// player's at 5. In the duel a unit looks at its own lane alone, and the player's unit takes the
// farther one.
TEST_F(MyDeckAITest, TheTargetIsTheNearestLivingEnemyOfTheLanesTheUnitGuards) {
    struct Case {
        const char* what;
        EnemyManager::GAME_MODE mode;
        MyDeckAI::DECK_USER owner;
        EnemyAI::ENEMY_USER expectedLane;
    };
    const Case cases[] = {
        {"co-operative, player", EnemyManager::TEAM, MyDeckAI::ME, EnemyAI::AI},
        {"co-operative, partner", EnemyManager::TEAM, MyDeckAI::AI, EnemyAI::AI},
        {"duel, player", EnemyManager::PVP, MyDeckAI::ME, EnemyAI::ME},
        {"duel, opponent", EnemyManager::PVP, MyDeckAI::AI, EnemyAI::AI},
    };
    for (const Case& c : cases) {
        Build(c.mode);
        // The player's lane is farther in every case; the computer side's two are equally near.
        EnemyAI* mine = Enemy({0.0f, 0.0f, 5.0f}, EnemyAI::ME);
        // Of two equally near enemies the one placed first wins, so a later enemy must be strictly
        // nearer to replace it.
        EnemyAI* theirsFirst = Enemy({2.0f, 0.0f, 0.0f}, EnemyAI::AI);
        Enemy({-2.0f, 0.0f, 0.0f}, EnemyAI::AI);
        // The nearest of all at distance 1, but without health it must not be chosen.
        Enemy({0.0f, 0.0f, 1.0f}, EnemyAI::AI, 0.0f);  // no health left
        MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f}, c.owner);
        Engine::Step();
        EXPECT_EQ(unit->GetEnemyTarget(), c.expectedLane == EnemyAI::ME ? mine : theirsFirst) << c.what;
    }
}

TEST_F(MyDeckAITest, InTheDuelItShootsItsOwnLaneOnly) {
    Build(EnemyManager::PVP);
    EnemyAI* mine = Enemy({0.0f, 0.0f, 6.0f}, EnemyAI::ME);
    EnemyAI* theirs = Enemy({0.0f, 0.0f, 1.0f}, EnemyAI::AI);
    Unit(11, {0.0f, 0.0f, 0.0f});
    // 5 s is 225 frames, time for three attacks, and none may go to the other lane's enemy
    // although it is five units nearer.
    Engine::RunSeconds(5.0f);
    EXPECT_FALSE(log.Of(mine->enemyId).empty());
    EXPECT_TRUE(log.Of(theirs->enemyId).empty());
}

// The reach is 7.3 and the border itself lies outside: 7.29 is attacked and 7.3 is not, whether to
// the side or behind. Out of reach means no target at all, not a target that is merely spared.
TEST_F(MyDeckAITest, AnEnemyAtTheReachOrFartherIsNotAttacked) {
    struct Case {
        Vector3 at;
        bool attacked;
    };
    for (Case c : {Case{{7.3f, 0.0f, 0.0f}, false}, Case{{0.0f, 0.0f, -7.3f}, false},
                   Case{{7.29f, 0.0f, 0.0f}, true}, Case{{0.0f, 0.0f, 9.0f}, false}}) {
        Build(EnemyManager::TEAM);
        EnemyAI* enemy = Enemy(c.at);
        MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f});
        Engine::RunSeconds(5.0f);
        EXPECT_EQ(!log.Of(enemy->enemyId).empty(), c.attacked) << c.at.x << ", " << c.at.z;
        if (!c.attacked) {
            EXPECT_EQ(unit->enemyTarget, nullptr);
        }
    }
}

TEST_F(MyDeckAITest, TheClockStandsStillWhileHeldOrOutsideTheBattle) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which is what lets them be stored as plain function
        // pointers.
        void (*pause)(MyDeckAI* unit, bool paused);
    };
    const Case cases[] = {
        {"held by the finger", [](MyDeckAI* u, bool paused) { u->_deckInfo->bSelect = paused; }},
        {"battle not running", [](MyDeckAI*, bool paused) { GameManager::m_bGamePlay = !paused; }},
    };
    for (const Case& c : cases) {
        Build(EnemyManager::TEAM);
        Enemy({0.0f, 0.0f, 4.0f});
        MyDeckAI* unit = Unit(11, {0.0f, 0.0f, 0.0f});
        int first = NextAttack(unit);
        // Ten frames of the interval have run before the pause, so the test can tell a clock that
        // stands still from one that starts over.
        Engine::Steps(10);
        c.pause(unit, true);
        Engine::Steps(135);  // 3 s
        c.pause(unit, false);
        // The pause is added in full and nothing is lost: 10 frames before it, 135 during it and
        // the remaining 60 after it. A clock set back to zero would attack 10 frames later.
        EXPECT_EQ(NextAttack(unit), first + 70 + 135) << c.what;
    }
}

}  // namespace
}  // namespace qm
