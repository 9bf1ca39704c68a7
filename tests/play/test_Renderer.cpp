#include "play/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "scenes/GameScene.h"
#include "scenes/GameWideObjects.h"
#include "sim/Policy.h"
#include "support/BattleSceneFixture.h"
#include "support/EngineFixture.h"
#include "support/LobbyFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 720;

// The pictures of the latest run stay in the build tree, so a person can look at them.
std::string RenderPath(const std::string& name) {
    std::filesystem::create_directories("renders");
    return "renders/" + name + ".png";
}

using test::Picture;

// The pixel of the picture where the centre of an object's touch area is drawn.
SDL_Point PixelOf(const Renderer& renderer, const GameObject* object) {
    std::optional<Vector2> screen = Input::ScreenPointOf(object);
    if (!screen) return {-1, -1};
    // PixelToScreen is linear, so two of its points give its inverse.
    Vector2 origin = renderer.PixelToScreen(0.0f, 0.0f);
    Vector2 corner = renderer.PixelToScreen(1.0f, 1.0f);
    return {static_cast<int>((screen->x - origin.x) / (corner.x - origin.x)),
            static_cast<int>((screen->y - origin.y) / (corner.y - origin.y))};
}

class LobbyRenderTest : public test::LobbyFixture {};

TEST_F(LobbyRenderTest, TheLobbyShowsItsButtonsAndTexts) {
    StartLobby();
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Draw();
    const std::string path = RenderPath("lobby");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();

    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), kWidth);
    EXPECT_EQ(picture.height(), kHeight);
    const draw::Rgb background = picture.At(2, kHeight / 2);
    for (const char* name : {"TabButton_01", "TabButton_03", "g_NickInputButton"}) {
        GameObject* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        SDL_Point p = PixelOf(renderer, button);
        ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << name;
        EXPECT_FALSE(picture.At(p.x, p.y) == background) << name << " is not drawn";
    }
    // Some text is drawn: near-white pixels from the labels.
    EXPECT_GT(picture.Light(), 200);
}

class BattleRenderTest : public test::BattleSceneFixture {};

TEST_F(BattleRenderTest, ARunningBattleShowsCellsUnitsAndEnemies) {
    LoadBattle("Game_Team");
    auto player = sim::Policy::Make("greedy");
    for (int frame = 0; frame < 45 * 8; ++frame) {
        player->Act();
        Engine::Step();
    }
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Draw();
    const std::string path = RenderPath("battle_team");
    ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();

    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    EXPECT_GT(picture.Count(draw::kFloorColor), 500) << "board cells";
    EXPECT_GT(picture.Count(draw::kEnemyColor), 100) << "enemies";
    int unitPixels = 0;
    for (int element = 0; element < 4; ++element) unitPixels += picture.Count(draw::ElementColor(element));
    EXPECT_GT(unitPixels, 100) << "units";
}

// Drawing follows the touch order, so whatever takes a touch is also what the player sees there.
class UiDrawingTest : public test::EngineFixture {
protected:
    struct Window {
        int areaDepth = -1;  ///< a touch area on the window itself; -1 for none
        int childAreaDepth = -1;
        bool childShown = true;
        int spriteDepth = 0;
    };

    // A full-screen window with a panel of its own colour, under a common UI root.
    void MakeWindow(const std::string& name, const Window& w, Color tint) {
        if (root_ == nullptr) {
            root_ = GameObject::Create("UI Root");
            root_->layer = Layer::UI;
        }
        GameObject* window = GameObject::Create(name, root_);
        window->layer = Layer::UI;
        auto* sprite = window->AddComponent<Sprite>();
        sprite->spriteName = "test_panel";
        sprite->SetDimensions(600, 600);
        sprite->color = tint;
        sprite->depth = w.spriteDepth;
        if (w.areaDepth >= 0) window->AddComponent<BoxCollider>()->depth = w.areaDepth;
        if (w.childAreaDepth >= 0) {
            GameObject* button = GameObject::Create("Button", window);
            button->layer = Layer::UI;
            button->AddComponent<BoxCollider>()->depth = w.childAreaDepth;
            button->SetActive(w.childShown);
        }
    }

    draw::Rgb Centre(const std::string& name) {
        Renderer renderer(kWidth, kHeight);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string path = RenderPath(name);
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        Picture picture(path);
        return picture.At(kWidth / 2, kHeight / 2);
    }

    GameObject* root_ = nullptr;
};

TEST_F(UiDrawingTest, TheWindowThatTakesTheTouchIsDrawnOnTop) {
    struct Case {
        const char* what;
        Window first;   ///< made first
        Window second;  ///< made later
        bool firstOnTop;
    };
    const Case cases[] = {
        {"equal depths keep creation order", {}, {}, false},
        {"a touch area of higher depth", {.areaDepth = 10}, {}, true},
        {"a deeper button inside the window", {.areaDepth = 0, .childAreaDepth = 10}, {}, true},
        {"a hidden deeper button counts for nothing", {.childAreaDepth = 10, .childShown = false}, {}, false},
        {"a widget's own drawing depth", {.spriteDepth = 90}, {.areaDepth = 10}, true},
    };
    const Color red{1.0f, 0.2f, 0.2f, 1.0f};
    const Color blue{0.2f, 0.2f, 1.0f, 1.0f};
    MakeWindow("Alone", {}, red);
    const draw::Rgb redPanel = Centre("order_red");
    Engine::Reset();
    root_ = nullptr;
    MakeWindow("Alone", {}, blue);
    const draw::Rgb bluePanel = Centre("order_blue");
    ASSERT_FALSE(redPanel == bluePanel);
    for (const Case& c : cases) {
        Engine::Reset();
        root_ = nullptr;
        MakeWindow("First", c.first, red);
        MakeWindow("Second", c.second, blue);
        EXPECT_TRUE(Centre("order") == (c.firstOnTop ? redPanel : bluePanel)) << c.what;
    }
}

// A text given a room is drawn smaller rather than past its button's edges.
TEST_F(UiDrawingTest, ALabelWithARoomIsShrunkIntoIt) {
    struct Case {
        int maxWidth;
        bool fitsInRoom;
    };
    constexpr int kRoom = 200;  // units, about 112 pixels at this size
    for (Case c : {Case{0, false}, Case{kRoom, true}}) {
        Engine::Reset();
        GameObject* root = GameObject::Create("UI Root");
        root->layer = Layer::UI;
        GameObject* object = GameObject::Create("Label", root);
        object->layer = Layer::UI;
        auto* label = object->AddComponent<Label>();
        label->SetText("4,290 Gem(s) and a great deal more");
        label->maxWidth = c.maxWidth;
        Renderer renderer(kWidth, kHeight);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string path = RenderPath("label_room");
        ASSERT_TRUE(renderer.SavePng(path)) << renderer.error();
        Picture picture(path);
        int left = kWidth, right = -1;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                draw::Rgb p = picture.At(x, y);
                if (p.r > 128 && p.g > 128 && p.b > 128) left = std::min(left, x), right = std::max(right, x);
            }
        }
        ASSERT_GE(right, left) << "the text is drawn";
        const int roomPixels = kRoom * kWidth / static_cast<int>(UIRoot::kWidth);
        EXPECT_EQ(right - left + 1 <= roomPixels, c.fitsInRoom) << c.maxWidth;
    }
}

TEST(RendererLayoutTest, AWideTargetKeepsTheScreenShapeWithBarsAtTheSides) {
    struct Case {
        int width, height;
        float left;  ///< the first pixel column of the virtual screen
    };
    for (Case c : {Case{405, 720, 0.0f}, Case{1280, 720, (1280.0f - 405.0f) / 2.0f}, Case{720, 1280, 0.0f}}) {
        Renderer renderer(c.width, c.height);
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        Vector2 topLeft = renderer.PixelToScreen(c.left, 0.0f);
        Vector2 bottomRight =
            renderer.PixelToScreen(static_cast<float>(c.width) - c.left, static_cast<float>(c.height));
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f) << c.width;
        EXPECT_NEAR(topLeft.y, UIRoot::kHeight, 1e-3f) << c.width;
        EXPECT_NEAR(bottomRight.x, UIRoot::kWidth, 1e-3f) << c.width;
        EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f) << c.width;
    }
}

}  // namespace
}  // namespace qm::play
