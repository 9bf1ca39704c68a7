#include "draw/SpriteArt.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleRenderer.h"
#include "platform/Sprite.h"
#include "play/Renderer.h"
#include "support/EngineFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

using test::Picture;

constexpr int kWidth = 405;
constexpr int kHeight = 720;
// A sprite of this many UI units covers about 90 pixels in the middle of the picture.
constexpr int kSide = 160;
// Fewer pixels than this changing means the picture is the same one.
constexpr int kDifferent = 60;

class SpriteArtTest : public test::EngineFixture {
protected:
    struct Look {
        int width = kSide, height = kSide;
        Color tint = Color::White();
    };

    // Draws one UI sprite (or, as rank icons are, a particle effect) alone and saves what was drawn.
    static std::string Render(const std::string& name, float fill = 1.0f, bool particle = false) {
        return Render(name, fill, particle, Look{});
    }

    static std::string Render(const std::string& name, float fill, bool particle, Look look) {
        Engine::Reset();
        GameObject* object = GameObject::Create("Probe");
        object->layer = Layer::UI;
        if (particle) {
            object->transform.localScale = {kSide / 2.2f, kSide / 2.2f, kSide / 2.2f};
            object->AddComponent<ParticleRenderer>()->effectName = name;
        } else {
            auto* sprite = object->AddComponent<Sprite>();
            sprite->spriteName = name;
            sprite->SetDimensions(look.width, look.height);
            sprite->SetFillAmount(fill);
            sprite->color = look.tint;
        }
        Renderer renderer(kWidth, kHeight);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        // A folder per test: ctest runs tests side by side, and two must never share a file.
        std::string folder =
            std::string("renders/sprites/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        std::string path = folder + "/" + (name.empty() ? "empty" : name) +
                           (fill < 1.0f ? "_" + std::to_string(std::lround(fill * 1000.0f)) : "") + ".png";
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return path;
    }
};

// Small marks (a pip, a corner symbol) change fewer pixels than whole pictures do.
constexpr int kDifferentShape = 25;

// Pixels that fall in different classes in the two pictures: background, near-black ink, near-white,
// or any other colour. Two pictures that differ only by their colours count none.
int ShapeDifferences(const Picture& a, const Picture& b) {
    auto mark = [](draw::Rgb c) {
        if (c == draw::kScreenColor) return 0;
        if (c.r < 30 && c.g < 30 && c.b < 30) return 1;
        if (c.r > 235 && c.g > 235 && c.b > 235) return 2;
        return 3;
    };
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += mark(a.At(x, y)) == mark(b.At(x, y)) ? 0 : 1;
    return n;
}

TEST_F(SpriteArtTest, EveryKnownFamilyDrawsAPictureInsteadOfThePanel) {
    // A panel filled all but a sliver is today's plain panel for that name.
    for (const char* name :
         {"icon_gold",  "icon_crystal",     "icon_jewel03",     "icon_key",         "icon_runestone",
          "icon_lock",  "icon_new",         "icon_notice",      "icon_trash",       "icon_equip",
          "icon_info",  "icon_all",         "icon_levelreward", "icon_achievement", "icon_bgm",
          "icon_sfx",   "icon_vibration",   "icon_archer",      "icon_wizard",      "elements01",
          "elements04", "tier_01",          "tier_04",          "bg_bronze",        "bg_black",
          "icon_pc01",  "icon_pc06",        "archer_12_03",     "wizard_94_06",     "btn_start",
          "btn_summon", "btn_upgrade_Fire", "tab_off",          "switch_on",        "popup_bg",
          "title_bg",   "select_mark",      "cover_lock",       "rune_glow",        "shop_box_free",
          "shop_jewel", "box_open",         "mode_team",        "mode_pvp",         "rune_11",
          "rune_96",    "game_ready",       "result_lose",      "levelup",          "fx_best"}) {
        EXPECT_TRUE(draw::SpriteArt::Knows(name)) << name;
        Picture art(Render(name));
        Picture panel(Render(name, 0.999f));
        ASSERT_TRUE(art.loaded() && panel.loaded()) << name;
        EXPECT_GT(art.Differences(panel, 0, kHeight), kDifferent) << name << " looks like the plain panel";
    }
}

TEST_F(SpriteArtTest, OtherNamesKeepThePanel) {
    for (const char* name : {"btn_close", "icon_unknown", "elements05", "tier_05", "icon_pc07",
                             "archer_52_01", "archer_61_01", "wizard_11_01", "archer_15_01", "bg_green"}) {
        EXPECT_FALSE(draw::SpriteArt::Knows(name)) << name;
        Picture whole(Render(name));
        Picture panel(Render(name, 0.999f));
        EXPECT_LT(whole.Differences(panel, 0, kHeight), kDifferent) << name;
    }
}

// Each group's members differ from each other by their marks and shapes, not by colour alone.
TEST_F(SpriteArtTest, MembersOfAFamilyDifferByShape) {
    struct Group {
        const char* what;
        std::vector<std::string> names;
        bool particle = false;
    };
    std::vector<Group> groups = {
        {"elements", {"elements01", "elements02", "elements03", "elements04"}},
        {"tiers", {"tier_01", "tier_02", "tier_03", "tier_04"}},
        {"options", {"icon_pc01", "icon_pc02", "icon_pc03", "icon_pc04", "icon_pc05", "icon_pc06"}},
        {"penta elements", {"archer_11_01", "archer_21_01", "archer_31_01", "archer_41_01"}},
        {"penta tiers", {"wizard_61_02", "wizard_62_02", "wizard_63_02", "wizard_64_02"}},
        {"penta options", {"archer_33_01", "archer_33_02", "archer_33_03", "archer_33_06"}},
        {"penta units", {"archer_11_01", "wizard_61_01", "icon_archer", "icon_wizard"}},
        {"currencies", {"icon_gold", "icon_crystal", "icon_key", "icon_runestone"}},
        {"settings", {"icon_bgm", "icon_sfx", "icon_vibration"}},
        {"answers", {"btn_ok", "btn_cancel"}},
        {"switches", {"switch_on", "switch_off"}},
        {"rune bonuses", {"rune_11", "rune_12", "rune_13", "rune_14", "rune_15", "rune_16"}},
        {"wizard rune bonuses", {"rune_61", "rune_62", "rune_63", "rune_64", "rune_65", "rune_66"}},
        {"each kind's own rune", {"rune_15", "rune_25", "rune_35", "rune_45"}},
        {"rune kinds",
         {"rune_13", "rune_23", "rune_33", "rune_43", "rune_63", "rune_73", "rune_83", "rune_93"}},
        {"boxes", {"box_free", "box_penta", "box_open"}},
        {"modes", {"mode_team", "mode_pvp"}},
        {"banners", {"game_ready", "game_go", "result_win", "result_lose", "levelup"}},
        {"ranks", {}, true},
    };
    for (int rank = 1; rank <= 18; ++rank)
        groups.back().names.push_back("rank_badge_" + std::to_string(rank));
    for (const Group& group : groups) {
        std::vector<std::string> paths;
        for (const std::string& name : group.names) paths.push_back(Render(name, 1.0f, group.particle));
        for (size_t i = 0; i < paths.size(); ++i)
            for (size_t j = i + 1; j < paths.size(); ++j) {
                Picture a(paths[i]), b(paths[j]);
                EXPECT_GT(ShapeDifferences(a, b), kDifferentShape)
                    << group.what << ": " << group.names[i] << " and " << group.names[j];
            }
    }
}

// Frames tell their grade by their border as well as their colour.
TEST_F(SpriteArtTest, FramesHaveBordersOfTheirOwn) {
    const std::vector<std::string> frames = {"bg_bronze", "bg_silver", "bg_gold", "bg_red", "bg_black"};
    std::vector<std::string> paths;
    for (const std::string& name : frames) paths.push_back(Render(name));
    // Compared by brightness steps, so that a colour swap alone would not count.
    auto steps = [](const Picture& a, const Picture& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                auto edges = [&](const Picture& p) {
                    if (x == 0) return false;
                    draw::Rgb c = p.At(x, y), l = p.At(x - 1, y);
                    return !(c == l);
                };
                n += edges(a) == edges(b) ? 0 : 1;
            }
        return n;
    };
    for (size_t i = 0; i < paths.size(); ++i)
        for (size_t j = i + 1; j < paths.size(); ++j) {
            Picture a(paths[i]), b(paths[j]);
            EXPECT_GT(steps(a, b), 10) << frames[i] << " and " << frames[j];
        }
}

// A gauge fills from its left end as far as its fill amount, over a track that shows when it is empty;
// its back never fills.
TEST_F(SpriteArtTest, GaugesShowTheirFillFromTheLeft) {
    const Look bar{400, 40};
    // The bar covers 400 of the window's 720 units, centred; probes a quarter in from either end.
    const int left = kWidth / 2 - kWidth * 400 / 720 / 4, right = kWidth / 2 + kWidth * 400 / 720 / 4;
    const int row = kHeight / 2;
    auto near = [](draw::Rgb a, draw::Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
    };
    for (const char* name : {"gauge_exp", "gauge_rank", "gauge_reward", "loading_bar", "Enemy_HP_Bar",
                             "unit_mp_bar", "gauge_back"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(draw::SpriteArt::Knows(name));
        Picture empty(Render(name, 0.0f, false, bar));
        Picture half(Render(name, 0.5f, false, bar));
        Picture full(Render(name, 1.0f, false, bar));
        ASSERT_TRUE(empty.loaded() && half.loaded() && full.loaded());
        EXPECT_FALSE(empty.At(right, row) == draw::kScreenColor) << "an empty gauge shows its track";
        EXPECT_TRUE(near(half.At(right, row), empty.At(right, row))) << "the right half is track";
        if (std::string(name) == "gauge_back") {
            EXPECT_EQ(full.Differences(empty, 0, kHeight), 0) << "the back never fills";
            continue;
        }
        EXPECT_TRUE(near(half.At(left, row), full.At(left, row))) << "the left half is filled";
        EXPECT_FALSE(near(half.At(left, row), empty.At(left, row))) << "the fill differs from the track";
    }
}

// Objects wait for their picture with an empty name: it draws nothing at all, not a panel.
// Windows, strips and shop cards read as layers: a shadow falls just below them, none above.
TEST_F(SpriteArtTest, PanelsCastAShadowBelowThem) {
    for (const char* name : {"popup_bg", "panel_reward", "shop_box"}) {
        SCOPED_TRACE(name);
        Picture picture(Render(name));
        ASSERT_TRUE(picture.loaded());
        const draw::Rgb background = picture.At(2, 2);
        // The sprite's square of 160 units is 90 pixels about the picture's centre.
        const int half = kSide * kWidth / 720 / 2;
        auto dark = [&](int y) {
            int n = 0;
            for (int x = kWidth / 2 - half / 2; x < kWidth / 2 + half / 2; ++x) {
                const draw::Rgb c = picture.At(x, y);
                n += c.r + c.g + c.b < background.r + background.g + background.b - 6 ? 1 : 0;
            }
            return n;
        };
        EXPECT_GT(dark(kHeight / 2 + half + 1), half / 2) << "a shadow below";
        EXPECT_EQ(dark(kHeight / 2 - half - 2), 0) << "none above";
    }
}

TEST_F(SpriteArtTest, TheEmptyNameDrawsNothing) {
    EXPECT_TRUE(draw::SpriteArt::Knows(""));
    for (float fill : {1.0f, 0.5f}) {
        Picture picture(Render("", fill));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.Count(draw::kScreenColor), kWidth * kHeight) << fill;
    }
}

// The game greys and fades sprites through their colour, so every colour of a picture is times the
// tint: under a dark grey tint nothing is brighter than the tint allows. The fade is a flat fill.
TEST_F(SpriteArtTest, PicturesTakeTheirSpritesTint) {
    const Look grey{kSide, kSide, {0.4f, 0.4f, 0.4f, 1.0f}};
    const uint8_t brightest = static_cast<uint8_t>(0.4f * 255.0f + 1.5f);
    for (const char* name :
         {"icon_gold", "btn_start", "btn_upgrade_Light", "switch_on", "popup_bg", "title_bg", "rune_glow",
          "shop_key_free", "box_open", "mode_pvp", "rune_45", "game_go", "fx_best"}) {
        Picture tinted(Render(name, 1.0f, false, grey));
        ASSERT_TRUE(tinted.loaded()) << name;
        int brighter = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                draw::Rgb c = tinted.At(x, y);
                brighter += c.r > brightest || c.g > brightest || c.b > brightest ? 1 : 0;
            }
        EXPECT_EQ(brighter, 0) << name;
        EXPECT_LT(tinted.Count(draw::kScreenColor), kWidth * kHeight) << name << " still draws";
    }
    Picture fade(Render("fade_black", 1.0f, false, {kSide, kSide, {1.0f, 1.0f, 1.0f, 0.5f}}));
    ASSERT_TRUE(fade.loaded());
    draw::Rgb middle = fade.At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(middle.r, draw::kScreenColor.r / 2, 1);
    EXPECT_EQ(fade.Count(middle) + fade.Count(draw::kScreenColor), kWidth * kHeight) << "a flat fill";
}

// Fades reach the pictures: a sprite at no alpha draws nothing.
TEST_F(SpriteArtTest, APictureFollowsItsSpritesAlpha) {
    Engine::Reset();
    GameObject* object = GameObject::Create("Probe");
    object->layer = Layer::UI;
    auto* sprite = object->AddComponent<Sprite>();
    sprite->spriteName = "icon_gold";
    sprite->SetDimensions(kSide, kSide);
    sprite->SetAlpha(0.0f);
    Renderer renderer(kWidth, kHeight);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Draw();
    std::filesystem::create_directories("renders/sprites");
    ASSERT_TRUE(renderer.SavePng("renders/sprites/faded.png"));
    Picture faded("renders/sprites/faded.png");
    EXPECT_EQ(faded.Count(draw::kScreenColor), kWidth * kHeight);
}

}  // namespace
}  // namespace qm::play
