#include "draw/FrameBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/pool_child.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/UIRoot.h"
#include "support/EngineFixture.h"
#include "support/FixedMeasure.h"
#include "support/LobbyFixture.h"

namespace qm::draw {
namespace {

using test::FixedMeasure;

std::vector<const Item*> Texts(const DrawList& list) {
    std::vector<const Item*> texts;
    for (const Item& item : list.items)
        if (item.kind == Kind::kText) texts.push_back(&item);
    return texts;
}

class LabelLayoutTest : public test::EngineFixture {
protected:
    Label& MakeLabel(const std::string& text, Vector2 at, float scale = 1.0f) {
        GameObject* root = GameObject::Create("UI Root");
        root->layer = Layer::UI;
        GameObject* object = GameObject::Create("Label", root);
        object->layer = Layer::UI;
        object->transform.localPosition = {at.x, at.y, 0.0f};
        object->transform.localScale = {scale, scale, scale};
        auto* label = object->AddComponent<Label>();
        label->SetText(text);
        return *label;
    }

    FixedMeasure measure;
    FrameBuilder builder;
};

// A line is centred on its label at whole pixels, in a font of whole pixels, whatever the target.
TEST_F(LabelLayoutTest, ALineIsCentredOnItsLabelAtWholePixels) {
    struct Case {
        float pixelsPerUnit;
        float scale;
        int fontPixels;  ///< 30 units of text times the label's scale, in the target's pixels
    };
    const Case cases[] = {{1.0f, 1.0f, 30}, {0.5625f, 1.0f, 17}, {1.5f, 0.8f, 36}, {0.5625f, 0.33f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        Engine::Reset();
        MakeLabel("Special", {101.3f, -200.7f}, c.scale);
        const DrawList& list = builder.Build(measure, c.pixelsPerUnit);
        ASSERT_EQ(Texts(list).size(), 1u);
        const Item& text = *Texts(list)[0];
        EXPECT_EQ(list.TextOf(text), "Special");
        EXPECT_FLOAT_EQ(text.radius * c.pixelsPerUnit, static_cast<float>(c.fontPixels));
        for (float v : {text.x, text.y, text.w, text.h}) {
            float pixels = v * c.pixelsPerUnit;
            EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << "a whole pixel";
        }
        // Centred within a pixel: 101.3 units right of the middle and 200.7 below it (y grows down).
        const Vector2 centre = UIRoot::UIToScreen({101.3f, -200.7f});
        EXPECT_NEAR(text.x + text.w * 0.5f, centre.x, 1.0f / c.pixelsPerUnit);
        const float middle =
            text.y + static_cast<float>(measure.LineSkip(c.fontPixels)) / c.pixelsPerUnit * 0.5f;
        EXPECT_NEAR(middle, UIRoot::kHeight - centre.y, 1.0f / c.pixelsPerUnit);
    }
}

// Colour marks make pieces of one line side by side, lines stack a line skip apart, and a gradient
// colours the upper and lower halves.
TEST_F(LabelLayoutTest, RunsLinesAndGradientsBecomeTextItems) {
    Label& label = MakeLabel("[FF0000]Red[-] and\nnext", {0.0f, 0.0f});
    label.applyGradient = true;
    label.gradientTop = {1.0f, 1.0f, 1.0f, 1.0f};
    label.gradientBottom = {0.5f, 0.5f, 0.5f, 1.0f};
    const DrawList& list = builder.Build(measure, 1.0f);
    std::vector<const Item*> texts = Texts(list);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(list.TextOf(*texts[0]), "Red");
    EXPECT_EQ(list.TextOf(*texts[1]), " and");
    EXPECT_EQ(list.TextOf(*texts[2]), "next");
    EXPECT_EQ(texts[0]->color, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(texts[0]->bottom, (Rgba{128, 0, 0, 255}));
    EXPECT_EQ(texts[1]->color, (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(texts[1]->x, texts[0]->x + texts[0]->w) << "the second piece follows the first";
    EXPECT_EQ(texts[1]->y, texts[0]->y);
    EXPECT_EQ(texts[2]->y, texts[0]->y + static_cast<float>(measure.LineSkip(30)));
    EXPECT_NEAR(texts[2]->x + texts[2]->w * 0.5f, UIRoot::kWidth * 0.5f, 1.0f) << "each line is centred";
}

TEST_F(LabelLayoutTest, ATextLongerThanItsRoomIsSetInASmallerFont) {
    Label& label = MakeLabel("4,290 Gem(s) and more", {0.0f, 0.0f});
    label.maxWidth = 200;
    for (float pixelsPerUnit : {0.5625f, 1.0f, 2.0f}) {
        const DrawList& list = builder.Build(measure, pixelsPerUnit);
        ASSERT_EQ(Texts(list).size(), 1u);
        EXPECT_LE(Texts(list)[0]->w, 200.0f) << pixelsPerUnit;
        EXPECT_LT(Texts(list)[0]->radius, 30.0f) << pixelsPerUnit;
    }
}

// The page's canvas has any size: the same scene gives the same list in virtual units, within the
// pixel or two that texts and thin edges keep to.
class ListSizeTest : public test::LobbyFixture {};

TEST_F(ListSizeTest, TheLobbyIsTheSameListForASmallAndALargeTarget) {
    StartLobby();
    FixedMeasure measure;
    FrameBuilder small, large;
    const DrawList& a = small.Build(measure, 0.5625f);
    const DrawList& b = large.Build(measure, 1.5f);
    const float near = 2.0f / 0.5625f;
    ASSERT_EQ(a.items.size(), b.items.size());
    ASSERT_GT(Texts(a).size(), 10u);
    int moved = 0;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const Item &p = a.items[i], &q = b.items[i];
        ASSERT_EQ(p.kind, q.kind) << i;
        if (p.kind == Kind::kText) {
            EXPECT_EQ(a.TextOf(p), b.TextOf(q));
            moved += std::abs(p.x + p.w * 0.5f - (q.x + q.w * 0.5f)) > near ? 1 : 0;
        } else if (p.kind != Kind::kPolygon) {
            moved += std::abs(p.x - q.x) > near || std::abs(p.y - q.y) > near ? 1 : 0;
        }
    }
    EXPECT_EQ(moved, 0);
}

// Hits in one place make numbers that each find room of their own or are left out: never one blob.
class FloatingNumberTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform.SetPosition({0.0f, 20.0f, 0.0f});
        camera->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
        camera->AddComponent<Camera>()->orthographicSize = 12.5f;
    }

    // A damage number as the battle's pool shows it: critical ones red throughout.
    static void Number(const std::string& text, Vector3 at, bool critical) {
        GameObject* object = GameObject::Create("DamageText");
        auto* child = object->AddComponent<pool_child>();
        child->lbl_Text = object->AddComponent<Label>();
        child->lbl_Text->SetText(text);
        child->lbl_Text->applyGradient = true;
        child->lbl_Text->gradientTop = {1.0f, 0.07f, 0.07f, 1.0f};
        child->lbl_Text->gradientBottom =
            critical ? child->lbl_Text->gradientTop : Color{1.0f, 0.94f, 0.0f, 1.0f};
        object->transform.SetPosition(at);
        object->transform.localScale = Vector3{critical ? 0.05f : 0.04f};
    }

    FixedMeasure measure;
    FrameBuilder builder;
};

TEST_F(FloatingNumberTest, NumbersAtOnePlaceNeverCoverEachOther) {
    for (int i = 0; i < 12; ++i) Number(std::to_string(100 + i), {0.0f, 2.0f, 0.0f}, false);
    const DrawList& list = builder.Build(measure, 0.5625f);
    std::vector<const Item*> shown;
    for (const Item* text : Texts(list))
        if (text->color.a == 255 && text->color.r == 255) shown.push_back(text);  // not the shadows
    EXPECT_GE(shown.size(), 4u) << "several find room";
    EXPECT_LT(shown.size(), 12u) << "the rest are left out";
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const Item &p = *shown[a], &q = *shown[b];
            const bool apart =
                p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h * 0.8f <= q.y || q.y + q.h * 0.8f <= p.y;
            EXPECT_TRUE(apart) << list.TextOf(p) << " covers " << list.TextOf(q);
        }
}

// A critical hit's number pops in four times its size; it is drawn no larger than the titles.
TEST_F(FloatingNumberTest, ANumberPoppingInStaysWithinTheTypeScale) {
    Number("250", {0.0f, 2.0f, 0.0f}, true);
    GameObject::Find("DamageText")->transform.localScale = Vector3{0.15f};
    // Within the pixel a font size rounds to.
    for (const Item* text : Texts(builder.Build(measure, 0.5625f)))
        EXPECT_LE(text->radius, 44.0f + 1.0f / 0.5625f);
}

TEST_F(FloatingNumberTest, ACriticalHitsNumberHasABurstBehindIt) {
    Number("250", {0.0f, 2.0f, 0.0f}, false);
    const size_t plain = builder.Build(measure, 0.5625f).items.size();
    Engine::Reset();
    SetUp();
    Number("250", {0.0f, 2.0f, 0.0f}, true);
    const size_t critical = builder.Build(measure, 0.5625f).items.size();
    EXPECT_GT(critical, plain + 10);
}

}  // namespace
}  // namespace qm::draw
