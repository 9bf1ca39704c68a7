/*
 * Puts the platform's UI components through their paces one at a time: a test adds a component to
 * a new game object, drives it through its public calls and reads the result back from the
 * component or the object's transform. Nothing is drawn and no touch is simulated, so handlers run
 * inside the call that triggers them. Most inputs sit in tables, and a failing row prints its
 * value or name. Button tests share a fixture with a click counter, while the other tests build
 * what they need in place.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Grid.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/TextInput.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class WidgetTest : public test::EngineFixture {};

TEST_F(WidgetTest, SpriteFillStaysWithinEmptyAndFull) {
    struct Case {
        float value;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has to end as 0. It compares false with every number, so a clamp made of plain
    // comparisons could let it through.
    const std::vector<Case> cases = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
                                     {1.5f, 1.0f},   {inf, 1.0f},  {-inf, 0.0f}, {std::nanf(""), 0.0f}};
    auto* bar = GameObject::Create("hp")->AddComponent<Sprite>();
    // One bar serves all the cases, so each starts from the fill left by the one before: -0.5
    // comes after 1.0, and reading 0 shows it was clamped rather than ignored.
    for (Case c : cases) {
        bar->SetFillAmount(c.value);
        EXPECT_EQ(bar->fillAmount(), c.expected) << c.value;
    }
}

TEST_F(WidgetTest, GridLinesUpShownChildrenInOrder) {
    struct Case {
        Grid::Arrangement arrangement;
        std::vector<Vector3> expected;  // of the shown children a, c, d, e
    };
    // For the shown child at index i, a horizontal grid uses column i % 2 and row i / 2, and a
    // vertical one swaps the two. So d, at index 2, lands at (0, -50) in the first and at (100, 0)
    // in the second. Rows go down in negative y, and z stays at the 7 each child began with.
    const std::vector<Case> cases = {
        {Grid::Arrangement::Horizontal, {{0, 0, 7}, {100, 0, 7}, {0, -50, 7}, {100, -50, 7}}},
        {Grid::Arrangement::Vertical, {{0, 0, 7}, {0, -50, 7}, {100, 0, 7}, {100, -50, 7}}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* root = GameObject::Create("grid");
        auto* grid = root->AddComponent<Grid>();
        grid->arrangement = c.arrangement;
        grid->cellWidth = 100.0f;
        grid->cellHeight = 50.0f;
        grid->maxPerLine = 2;
        std::vector<GameObject*> shown;
        // The two skipped children stand between shown ones, so a cell wrongly given to either
        // would shift what follows. If "gone" took one, e would move from (100, -50) to (0, -100)
        // in the horizontal grid.
        for (std::string name : {"a", "b", "c", "d", "gone", "e"}) {
            GameObject* child = GameObject::Create(name, root);
            child->transform.localPosition = {-1.0f, -1.0f, 7.0f};
            if (name == "b") child->SetActive(false);
            if (name == "gone") GameObject::Destroy(child);  // still there until the frame ends
            if (name != "b" && name != "gone") shown.push_back(child);
        }
        grid->Reposition();
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->transform.localPosition, c.expected[i]) << shown[i]->name;
        }
        // A hidden child is not moved at all, besides taking no cell.
        EXPECT_EQ(root->FindChild("b")->transform.localPosition, (Vector3{-1.0f, -1.0f, 7.0f}));
    }
}

// maxPerLine keeps its default here, so the third child stays on the first line at 2 x 30 = 60.
TEST_F(WidgetTest, GridWithoutLineLimitMakesOneRow) {
    GameObject* root = GameObject::Create("marks");
    auto* grid = root->AddComponent<Grid>();
    grid->cellWidth = 30.0f;
    for (int i = 0; i < 3; ++i) GameObject::Create("m", root);
    grid->Reposition();
    EXPECT_EQ(root->children()[2]->transform.localPosition, (Vector3{60.0f, 0.0f, 0.0f}));
}

TEST_F(WidgetTest, ScrollViewResetGoesBackToWhereItStarted) {
    GameObject* list = GameObject::Create("slots");
    // The start is 200 and not 0, so a reset that went to the origin would fail.
    list->transform.localPosition = {0.0f, 200.0f, 0.0f};
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->MoveRelative({0.0f, 350.0f, 0.0f});
    EXPECT_EQ(list->transform.localPosition, (Vector3{0.0f, 550.0f, 0.0f}));
    scroll->ResetPosition();
    EXPECT_EQ(list->transform.localPosition, (Vector3{0.0f, 200.0f, 0.0f}));
}

TEST_F(WidgetTest, TextInputKeepsWholeCharactersUpToItsLimit) {
    struct Case {
        int limit;
        std::string typed;
        std::string kept;
    };
    // The limit counts characters, not bytes: each Korean letter takes three bytes in UTF-8, so a
    // limit of 3 keeps nine bytes and never cuts a letter in two. A limit of 0 means no limit, as
    // the 14 characters of the first case show.
    const std::vector<Case> cases = {
        {0, "Player#1234567", "Player#1234567"}, {4, "abcdef", "abcd"}, {4, "abc", "abc"},
        {3, "타마로님안녕", "타마로"},           {2, "a한b", "a한"},    {5, "", ""},
    };
    for (const Case& c : cases) {
        auto* input = GameObject::Create("nick")->AddComponent<TextInput>();
        input->characterLimit = c.limit;
        input->SetValue(c.typed);
        EXPECT_EQ(input->value(), c.kept) << c.typed;
    }
}

// Setting the value it already has raises no change event. Submit stores its text before it tells
// anyone, so "Lee" gives a change first and then a submit, and both handlers already read the new
// value.
TEST_F(WidgetTest, TextInputTellsOfChangesAndSubmits) {
    auto* input = GameObject::Create("nick")->AddComponent<TextInput>();
    std::vector<std::string> events;
    input->onChange.push_back([&] { events.push_back("change:" + input->value()); });
    input->onSubmit.push_back([&] { events.push_back("submit:" + input->value()); });
    input->SetValue("Kim");
    input->SetValue("Kim");
    input->Submit("Kim");
    input->Submit("Lee");
    EXPECT_EQ(events, (std::vector<std::string>{"change:Kim", "submit:Kim", "change:Lee", "submit:Lee"}));
}

class ButtonTest : public test::EngineFixture {
protected:
    GameObject* object = nullptr;
    BoxCollider* area = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        // This override replaces the base set-up, so it must call it, and does so before the first
        // object is made.
        EngineFixture::SetUp();
        object = GameObject::Create("start");
        area = object->AddComponent<BoxCollider>();
        button = object->AddComponent<Button>();
        button->onClick.push_back([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickRunsItsHandlersOnlyWhileEnabled) {
    struct Case {
        std::string name;
        bool areaOn, behaviourOn, shown;
        int clicks;
    };
    // Each of the last three rows turns off one of the three switches, and any one of them is
    // enough to stop the click.
    const std::vector<Case> cases = {
        {"enabled", true, true, true, 1},
        {"touch area off", false, true, true, 0},
        {"switched off", true, false, true, 0},
        {"hidden", true, true, false, 0},
    };
    for (const Case& c : cases) {
        // The object and counter are shared by the rows, so the count restarts and all three
        // switches are set again each time.
        clicks = 0;
        area->enabled = c.areaOn;
        button->SetEnabled(c.behaviourOn);
        object->SetActive(c.shown);
        EXPECT_EQ(button->isEnabled(), c.clicks == 1) << c.name;
        // OnClick is called directly, without a search for what lies under a touch, so the button
        // itself has to refuse.
        button->OnClick();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonTest, AHandlerThatSwitchesTheTouchAreaOffGuardsAgainstASecondPress) {
    // This runs after the counting handler from SetUp. The first press counts 1 and turns the
    // collider off, and the second finds the button disabled.
    button->onClick.push_back([this] { button->SetIsEnabled(false); });
    button->OnClick();
    button->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(area->enabled);
    button->SetIsEnabled(true);
    button->OnClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, AnimatorKeepsTheLastStateAndCountsReplays) {
    GameObject* unit = GameObject::Create("unit");
    // The object is hidden while the component is added, so defaultState is already set when it is
    // shown and the animator enters "Idle".
    unit->SetActive(false);
    auto* animator = unit->AddComponent<Animator>();
    animator->defaultState = "Idle";
    unit->SetActive(true);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    animator->Play("Merge");
    // The count is taken after the first Play, so only the replay of the same state is measured,
    // whatever showing the object added.
    int plays = animator->playCount();
    animator->Play("Merge");
    EXPECT_EQ(animator->GetCurrentState(), "Merge");
    EXPECT_EQ(animator->playCount(), plays + 1);
    // Hiding and showing the object again drops "Merge" and starts over from the default state.
    unit->SetActive(false);
    unit->SetActive(true);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
}

}  // namespace
}  // namespace qm
