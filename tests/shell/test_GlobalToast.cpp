/*
 * Pins down the two ways a toast is shown: the text form writes the message and recolours the
 * label, while the forms that take an index show the stored message and tint the background
 * instead. The fixture builds a toast by hand from one child that holds the label, the sprite and
 * three tweens, so the tests read the outcome straight from those components. Further tests cover
 * the restart of the tweens for a new message and the instance that is made when the scene has
 * none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "shell/GlobalToast.h"
#include "support/RecordFixture.h"

namespace qm {
namespace {

// A grey that equals none of the named colours, so a colour left alone can be told from one that
// was set.
const Color kSceneColor{0.5f, 0.5f, 0.5f, 1.0f};

class GlobalToastTest : public test::RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        GameObject* root = GameObject::Create("GlobalToast");
        toast = root->AddComponent<GlobalToast>();
        toast->oGlobalToast = GameObject::Create("toast", root);
        toast->lbl_Msg = toast->oGlobalToast->AddComponent<Label>();
        toast->sprite_BG = toast->oGlobalToast->AddComponent<Sprite>();
        toast->_tweenAlpha = toast->oGlobalToast->AddComponent<TweenAlpha>();
        toast->_tweenScale = toast->oGlobalToast->AddComponent<TweenScale>();
        toast->_tweenPosition = toast->oGlobalToast->AddComponent<TweenPosition>();
        toast->_tweenAlpha->from = 1.0f;
        toast->_tweenAlpha->to = 0.0f;
        toast->_tweenAlpha->duration = 2.0f;
        toast->lbl_Msg->color = kSceneColor;
        toast->sprite_BG->color = kSceneColor;
        // Starts hidden, so the first show has to switch it on.
        toast->oGlobalToast->SetActive(false);
    }

    GlobalToast* toast = nullptr;
};

TEST_F(GlobalToastTest, MessageIsRecolouredByName) {
    struct Case {
        std::string name;
        Color color;
    };
    // The last three rows must leave the label's colour alone: names match exactly, so "Red" is
    // not "red", and an empty or unknown name changes nothing.
    const std::vector<Case> cases = {
        {"red", {0.9607843f, 0.23529412f, 0.23529412f, 1.0f}},
        {"green", {0.2784314f, 0.92156863f, 0.43529412f, 1.0f}},
        {"blue", {0.21568628f, 0.6901961f, 1.0f, 1.0f}},
        {"purple", {0.7607843f, 0.21176471f, 1.0f, 1.0f}},
        {"orange", {1.0f, 0.7176471f, 0.0627451f, 1.0f}},
        {"mint", {0.18039216f, 0.91764706f, 0.8509804f, 1.0f}},
        {"white", Color::White()},
        {"", kSceneColor},
        {"gold", kSceneColor},
        {"Red", kSceneColor},
    };
    for (const Case& c : cases) {
        // Without this reset a name that changes nothing would still show the colour of the row
        // before.
        toast->lbl_Msg->color = kSceneColor;
        toast->ShowGlobalToast("Insufficient Gem", c.name);
        EXPECT_EQ(toast->lbl_Msg->color, c.color) << c.name;
        EXPECT_EQ(toast->sprite_BG->color, kSceneColor) << c.name;
        EXPECT_EQ(toast->lbl_Msg->text, "Insufficient Gem");
        EXPECT_TRUE(toast->oGlobalToast->activeSelf());
    }
}

TEST_F(GlobalToastTest, IndexFormsTintTheBackgroundAndShowTheStoredMessage) {
    struct Case {
        std::string name;
        Color color;
    };
    // The shades differ from those of the text form, and here mint and white have no tint, so the
    // background keeps the scene colour.
    const std::vector<Case> cases = {
        {"red", {1.0f, 0.08235294f, 0.05882353f, 1.0f}},
        {"green", {0.0f, 0.5647059f, 0.2627451f, 1.0f}},
        {"blue", {0.015686275f, 0.34117648f, 0.6627451f, 1.0f}},
        {"purple", {0.38431373f, 0.2f, 0.6117647f, 1.0f}},
        {"orange", {0.5411765f, 0.32156864f, 0.047058824f, 1.0f}},
        {"mint", kSceneColor},
        {"white", kSceneColor},
    };
    // The old text makes the empty label below meaningful: the index form overwrites it with the
    // stored message, which is empty even after TextIndex was given a text, and does not use its
    // own text argument.
    toast->lbl_Msg->text = "old";
    toast->TextIndex(121, "ignored");
    for (const Case& c : cases) {
        toast->sprite_BG->color = kSceneColor;
        toast->ShowGlobalToast(3, "text not shown", c.name);
        EXPECT_EQ(toast->sprite_BG->color, c.color) << c.name;
        EXPECT_EQ(toast->lbl_Msg->color, kSceneColor) << c.name;
        EXPECT_EQ(toast->lbl_Msg->text, "") << "MSG is never filled";
    }
    toast->ShowGlobalToast(3, "red");
    EXPECT_EQ(toast->sprite_BG->color, (Color{1.0f, 0.08235294f, 0.05882353f, 1.0f}));
}

TEST_F(GlobalToastTest, NewToastRestartsTheTweens) {
    toast->ShowGlobalToast("first", "");
    // Half of the 2 s alpha tween, so the factor should be near 1.0 / 2.0 = 0.5; the bounds allow
    // 0.1 either way for the frame steps.
    Engine::RunSeconds(1.0f);
    EXPECT_LT(toast->_tweenAlpha->tweenFactor(), 0.6f);
    EXPECT_GT(toast->_tweenAlpha->tweenFactor(), 0.4f);
    toast->ShowGlobalToast("second", "");
    EXPECT_EQ(toast->_tweenAlpha->tweenFactor(), 0.0f);
    EXPECT_EQ(toast->lbl_Msg->text, "second");
    // 2.5 s outlasts the 2 s tween, which disables itself at its end, so the next show has to
    // enable it as well as rewind it.
    Engine::RunSeconds(2.5f);
    EXPECT_FALSE(toast->_tweenAlpha->enabled()) << "ran to its end";
    toast->ShowGlobalToast("third", "");
    EXPECT_TRUE(toast->_tweenAlpha->enabled());
    EXPECT_TRUE(toast->_tweenScale->enabled());
    EXPECT_TRUE(toast->_tweenPosition->enabled());
    EXPECT_EQ(toast->_tweenAlpha->tweenFactor(), 0.0f);
}

TEST_F(GlobalToastTest, InstanceIsTheSceneToastOrAMadeOne) {
    EXPECT_EQ(GlobalToast::Instance(), toast);
    // Clears the scene so that Instance finds no toast and has to make one; the fixture's pointer
    // is not used after this.
    Engine::Reset();
    LogCapture log;
    GlobalToast* made = GlobalToast::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "GlobalToast");
    EXPECT_TRUE(log.Contains("GlobalToast Instance Create"));
    made->ShowGlobalToast("no objects", "red");  // a bare toast shows nothing and does not fail
}

}  // namespace
}  // namespace qm
