#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/CommonInfo.h"
#include "support/BattleSceneFixture.h"

namespace qm {
namespace {

// Counts how often the label's object is shown: each showing replays its appear animation.
class ShowCounter : public Behaviour {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

class CommonInfoTest : public test::BattleSceneFixture {
protected:
    CommonInfo* info = nullptr;
    Label* gold = nullptr;
    ShowCounter* counter = nullptr;

    void SetUp() override {
        BattleSceneFixture::SetUp();
        GameObject* label = GameObject::Create("lbl_myGold");
        gold = label->AddComponent<Label>();
        counter = label->AddComponent<ShowCounter>();
        GameManager::GameGold = 777;
        {
            Engine::BuildScope building;
            info = GameObject::Create("CommonInfo")->AddComponent<CommonInfo>();
            info->lbl_myGold = gold;
        }
        Engine::Awaken(info->gameObject);
    }
};

TEST_F(CommonInfoTest, BattleStartsWithTenGoldShown) {
    EXPECT_EQ(GameManager::GameGold, 10);
    EXPECT_EQ(gold->text, "10");
}

TEST_F(CommonInfoTest, SetGoldAddsWithoutBoundsShowsCommasAndReplaysTheLabel) {
    const struct {
        int add;
        int total;
        const char* text;
    } steps[] = {{5, 15, "15"}, {-15, 0, "0"}, {-40, -40, "-40"}, {1234567, 1234527, "1,234,527"}};
    int shows = counter->shown;
    for (const auto& s : steps) {
        info->SetGold(s.add);
        EXPECT_EQ(GameManager::GameGold, s.total) << s.add;
        EXPECT_EQ(gold->text, s.text) << s.add;
        EXPECT_EQ(counter->shown, ++shows) << "the label is hidden and shown again";
        EXPECT_TRUE(gold->gameObject->activeSelf());
    }
}

}  // namespace
}  // namespace qm
