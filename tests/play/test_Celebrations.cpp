#include "effects/Celebration.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "play/Renderer.h"
#include "support/EngineFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

using test::Picture;

constexpr int kWidth = 405;
constexpr int kHeight = 720;

// Earned pictures drawn alone in the middle of the screen, as the result and box windows show them.
class CelebrationTest : public test::EngineFixture {
protected:
    static GameObject* UiRoot() {
        GameObject* root = GameObject::Create("UI Root");
        root->layer = Layer::UI;
        return root;
    }

    static GameObject* Picture(GameObject* parent, const std::string& name, int w, int h) {
        GameObject* object = GameObject::Create(name, parent);
        object->layer = Layer::UI;
        auto* sprite = object->AddComponent<Sprite>();
        sprite->spriteName = name;
        sprite->SetDimensions(w, h);
        return object;
    }

    // A box's item card: its frame in the tier's colour, celebrated as a whole.
    static GameObject* Card(const std::string& frame) {
        GameObject* card = GameObject::Create("OpenCard", UiRoot());
        card->layer = Layer::UI;
        card->AddComponent<Celebration>();
        Picture(card, frame, 240, 320);
        return card;
    }

    std::unique_ptr<test::Picture> Render(const std::string& name) {
        Renderer renderer(kWidth, kHeight);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string folder = std::string("renders/celebrations/") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<test::Picture>(path);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }

    // Pixels outside a centred box of that many pixels (of the picture) that differ between the two pictures.
    static int AroundDifferences(const test::Picture& a, const test::Picture& b, int w, int h) {
        const int inside = a.Differences(b, SDL_Rect{(kWidth - w) / 2, (kHeight - h) / 2, w, h});
        return a.Differences(b, 0, kHeight) - inside;
    }
};

// A won duel's banner grows in over a build-up, bursts past its size and settles in under 1.5 s.
TEST_F(CelebrationTest, AWonDuelBuildsUpBurstsAndSettles) {
    GameObject* banner = Picture(UiRoot(), "result_win", 400, 150);
    banner->AddComponent<Celebration>();
    banner->SetActive(false);
    std::unique_ptr<test::Picture> empty = Render("empty");
    banner->SetActive(true);
    Frames(5);
    std::unique_ptr<test::Picture> building = Render("building");
    Frames(20);
    std::unique_ptr<test::Picture> bursting = Render("bursting");
    Frames(45);  // 1.55 s in all
    std::unique_ptr<test::Picture> settled = Render("settled");
    Frames(45);
    EXPECT_EQ(Render("later")->Differences(*settled, 0, kHeight), 0) << "settled for good";

    const int shown = settled->Differences(*empty, 0, kHeight);
    EXPECT_LT(building->Differences(*empty, 0, kHeight), shown) << "smaller while it builds up";
    EXPECT_GT(AroundDifferences(*bursting, *settled, 260, 100), 2000) << "the burst goes past it";
}

// A box's item is revealed with more light and sparks the higher its tier.
TEST_F(CelebrationTest, ABoxRevealBurstsBiggerForAHigherTier) {
    auto burst = [&](const std::string& frame) {
        Engine::Reset();
        GameObject* card = Card(frame);
        Frames(90);
        std::unique_ptr<test::Picture> settled = Render(frame + "_settled");
        card->SetActive(false);
        card->SetActive(true);
        Frames(25);
        return AroundDifferences(*Render(frame + "_burst"), *settled, 170, 220);
    };
    const int bronze = burst("bg_bronze");
    const int red = burst("bg_red");
    EXPECT_GT(bronze, 1000);
    EXPECT_GT(red, bronze * 5 / 4);
}

// A touch cuts a celebration short: the next picture is the settled one.
TEST_F(CelebrationTest, ATouchSkipsToTheEnd) {
    GameObject* root = UiRoot();
    GameObject* backdrop = GameObject::Create("Backdrop", root);
    backdrop->layer = Layer::UI;
    backdrop->AddComponent<BoxCollider>()->size = {720.0f, 1280.0f, 1.0f};
    GameObject* card = Card("bg_gold");
    Frames(90);
    std::unique_ptr<test::Picture> settled = Render("settled");
    card->SetActive(false);
    card->SetActive(true);
    Frames(3);
    EXPECT_GT(Render("playing")->Differences(*settled, 0, kHeight), 1000);
    Input::PointerDown(UIRoot::UIToScreen({0.0f, -500.0f}));
    Frames(1);
    EXPECT_EQ(Render("skipped")->Differences(*settled, 0, kHeight), 0);
}

}  // namespace
}  // namespace qm::play
