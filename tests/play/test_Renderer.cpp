#include "play/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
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

void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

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
    UseOffscreenVideo();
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
    const Renderer::Rgb background = picture.At(2, kHeight / 2);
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
    UseOffscreenVideo();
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
    EXPECT_GT(picture.Count(Renderer::kFloorColor), 500) << "board cells";
    EXPECT_GT(picture.Count(Renderer::kEnemyColor), 100) << "enemies";
    int unitPixels = 0;
    for (int element = 0; element < 4; ++element)
        unitPixels += picture.Count(Renderer::ElementColor(element));
    EXPECT_GT(unitPixels, 100) << "units";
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
