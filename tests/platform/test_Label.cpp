/*
 * Checks how Label turns text with colour marks into coloured runs, and how its alpha follows its
 * colour. ParseRuns works on a string and a base colour without an object, so its tests need no
 * engine; the tests on a Label component run in the engine fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

const Color kWhite = Color::White();
const Color kRed = Rgb(255, 0, 0);
const Color kGreen = Rgb(0, 255, 0);

TEST(LabelRunsTest, ColourMarksCutTheTextIntoRuns) {
    struct Case {
        std::string text;
        std::vector<LabelRun> runs;
    };
    // Marks nest: in the sixth case the first [-] returns to red and the second to white. A [-]
    // with nothing open is dropped, marks without six hex digits and a closing bracket stay as
    // text, and empty runs are left out.
    const std::vector<Case> cases = {
        {"", {}},
        {"plain", {{"plain", kWhite}}},
        {"[FFDD00]+25p", {{"+25p", Rgb(255, 221, 0)}}},  // an open colour lasts to the end
        {"[f35254]-14p", {{"-14p", Rgb(243, 82, 84)}}},
        {"a[ff0000]b[-]c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
        {"[ff0000]r[00ff00]g[-]r[-]w", {{"r", kRed}, {"g", kGreen}, {"r", kRed}, {"w", kWhite}}},
        {"[ff0000][-]x", {{"x", kWhite}}},
        {"[-]stray", {{"stray", kWhite}}},
        {"[12345]x", {{"[12345]x", kWhite}}},
        {"[zzzzzz]x", {{"[zzzzzz]x", kWhite}}},
        {"[ff00", {{"[ff00", kWhite}}},
        {"[ff0000", {{"[ff0000", kWhite}}},
        {"[1]", {{"[1]", kWhite}}},
        {"Skill damage +14%[FFD100](+3%)", {{"Skill damage +14%", kWhite}, {"(+3%)", Rgb(255, 209, 0)}}},
        {"빙결 지속시간 +1.5초[FFD100](+0.5sec)",
         {{"빙결 지속시간 +1.5초", kWhite}, {"(+0.5sec)", Rgb(255, 209, 0)}}},
        {"[00ff00]플레이어[-]님", {{"플레이어", kGreen}, {"님", kWhite}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Label::ParseRuns(c.text, kWhite), c.runs) << c.text;
    }
}

TEST(LabelRunsTest, MarkedColoursKeepTheLabelsAlphaAndPlainRunsItsTint) {
    Color tint{0.5f, 0.25f, 1.0f, 0.4f};
    std::vector<LabelRun> runs = Label::ParseRuns("a[ff0000]b", tint);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, tint);
    // The mark replaces red, green and blue, while alpha 0.4 comes from the tint.
    EXPECT_EQ(runs[1].color, (Color{1.0f, 0.0f, 0.0f, 0.4f}));
}

class LabelTest : public test::EngineFixture {};

TEST_F(LabelTest, PlainTextDropsTheMarksOnly) {
    auto* label = GameObject::Create("label")->AddComponent<Label>();
    label->SetText("[F35254]-14p [12345]");
    EXPECT_EQ(label->text, "[F35254]-14p [12345]");
    // [12345] has five digits, so it is text and not a mark.
    EXPECT_EQ(label->PlainText(), "-14p [12345]");
}

TEST_F(LabelTest, AlphaIsTheColoursAlpha) {
    auto* label = GameObject::Create("label")->AddComponent<Label>();
    label->SetAlpha(0.25f);
    EXPECT_EQ(label->color.a, 0.25f);
    // Recolouring with an opaque colour makes the label opaque again, as the toasts rely on.
    label->color = Rgb(245, 60, 60);
    // Rgb gives alpha 1, and assigning the whole colour overwrites the 0.25 that SetAlpha had put
    // there.
    EXPECT_EQ(label->alpha(), 1.0f);
}

}  // namespace
}  // namespace qm
