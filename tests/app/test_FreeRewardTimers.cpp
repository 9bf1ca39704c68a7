#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattlePause.h"
#include "battle/GameManager.h"
#include "battle/HotKeys.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "progression/Global.h"
#include "session/GameSession.h"

namespace qm::session {
namespace {

// A player at a window (or the page): the game stepped by the session's own clock, one display frame
// of 1/45 s after another; a battle's 2x or 3x runs more fixed frames in each.
class Player {
public:
    Player() { session_.StartAtTitle(); }

    void Watch(double seconds) {
        const long frames = std::lround(seconds * 45.0);
        for (long i = 0; i < frames; ++i) {
            ++shown_;
            session_.RunDue(static_cast<double>(shown_) / 45.0);
        }
    }
    bool Touch(const char* name) {
        GameObject* object = GameObject::Find(name);
        const bool reached = object != nullptr && Input::ClickObject(object);
        Watch(1.0 / 45.0);
        return reached;
    }

private:
    GameSession session_{GameSession::Options{}};
    long shown_ = 0;
};

// The free rewards come back after ten minutes of play: a minute of play is a minute off each timer,
// whether the battle runs at 1x, 2x or 3x or stands paused.
TEST(FreeRewardTimersTest, AMinuteOfPlayIsAMinuteAtAnySpeedAndWhilePaused) {
    struct Case {
        std::vector<const char*> keys;  ///< the window's keys pressed in the battle
        const char* why;
    };
    const std::vector<Case> cases = {
        {{}, "1x"}, {{"s", "s"}, "3x"}, {{"space"}, "paused"}, {{"s", "space"}, "2x, then paused"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Player player;
        player.Watch(9.0);
        ASSERT_TRUE(player.Touch("g_GameStartButton"));
        player.Watch(4.0);
        ASSERT_TRUE(player.Touch("Button_TeamPlay"));
        player.Watch(6.0);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Game_Team");
        ASSERT_TRUE(GameManager::m_bGamePlay);
        for (const char* key : c.keys) ASSERT_TRUE(HotKeys::Press(key)) << key;
        const float keyBefore = Global::m_fFreeKeyReaminTime;
        const float boxBefore = Global::m_fFreePentaBoxReaminTime;
        player.Watch(60.0);
        EXPECT_NEAR(keyBefore - Global::m_fFreeKeyReaminTime, 60.0f, 0.05f);
        EXPECT_NEAR(boxBefore - Global::m_fFreePentaBoxReaminTime, 60.0f, 0.05f);
    }
}

}  // namespace
}  // namespace qm::session
