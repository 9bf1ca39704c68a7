#include "draw/BattleArt.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/EnemyInfo.h"
#include "battle/EnemyManager.h"
#include "effects/AutoHide.h"
#include "effects/EnemyLook.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "play/Renderer.h"
#include "scenes/EnemyTemplates.h"
#include "support/EngineFixture.h"
#include "support/Picture.h"

namespace qm::play {
namespace {

using test::Picture;

constexpr int kWidth = 405;
constexpr int kHeight = 720;

// Battle figures drawn alone, large, through the window's renderer, seen from above as the battle's
// camera sees them: about 60 pixels to a world unit.
class BattleArtTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MakeCamera();
    }

    static void MakeCamera() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform.SetPosition({0.0f, 20.0f, 0.0f});
        camera->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
        camera->AddComponent<Camera>()->orthographicSize = 6.0f;
    }

    // A unit of that model standing at the centre, as the unit template makes it.
    static GameObject* MakeUnit(const std::string& model) {
        GameObject* unit = GameObject::Create("Unit");
        unit->AddComponent<Animator>()->defaultState = "Idle";
        unit->AddComponent<MeshRenderer>()->model = model;
        return unit;
    }

    // An ordinary enemy (or a boss slot's) of that stage, placed and shown as the battle places it.
    static GameObject* MakeEnemy(int slot, int stage) {
        GameObject* enemy = GameObject::Instantiate(EnemyTemplates::Make(slot), nullptr, Vector3{0.0f});
        enemy->GetComponent<EnemyInfo>()->SetStartHP(
            static_cast<float>(EnemyManager::GetEnemyStartHP(stage)));
        enemy->transform.localScale = Vector3{2.0f};
        return enemy;
    }

    std::unique_ptr<Picture> Render(const std::string& name) {
        Renderer renderer(kWidth, kHeight);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Draw();
        const std::string folder = std::string("renders/battle_art/") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(renderer.SavePng(path)) << renderer.error();
        return std::make_unique<Picture>(path);
    }

    // Pixels around the centre, within radius, that one picture has drawn and the other has not, as
    // a black-and-white picture would show them (colour alone does not count).
    static int ShapeDifferences(const Picture& a, const Picture& b, int radius) {
        const draw::Rgb background = a.At(2, 2);
        auto drawn = [&](const Picture& p, int x, int y) {
            const draw::Rgb c = p.At(x, y);
            const int luminance = (c.r * 3 + c.g * 6 + c.b) / 10;
            const int back = (background.r * 3 + background.g * 6 + background.b) / 10;
            // Three values: dark ink, the background's middle, light.
            auto level = [](int l, int ref) { return l < ref - 25 ? 0 : (l > ref + 25 ? 2 : 1); };
            return level(luminance, back);
        };
        int n = 0;
        for (int y = kHeight / 2 - radius; y < kHeight / 2 + radius; ++y)
            for (int x = kWidth / 2 - radius; x < kWidth / 2 + radius; ++x)
                n += drawn(a, x, y) != drawn(b, x, y) ? 1 : 0;
        return n;
    }

    static int Differences(const Picture& a, const Picture& b, int radius) {
        return a.Differences(b, SDL_Rect{kWidth / 2 - radius, kHeight / 2 - radius, radius * 2, radius * 2});
    }
};

constexpr const char* kUnitKinds[] = {"archer_ice", "archer_poison", "archer_fire", "archer_light",
                                      "wizard_ice", "wizard_poison", "wizard_fire", "wizard_light"};

// Each of the eight kinds reads by its silhouette and values alone, not by colour: the archer's hood
// and bow against the wizard's hat and staff, the element's crest on the hood or the staff.
TEST_F(BattleArtTest, EveryUnitKindHasAShapeOfItsOwn) {
    std::vector<std::unique_ptr<Picture>> kinds;
    for (const char* kind : kUnitKinds) {
        Engine::Reset();
        MakeCamera();
        MakeUnit(std::string(kind) + "_1");
        Engine::RunSeconds(1.0f);  // past the summon's pop
        kinds.push_back(Render(kind));
    }
    for (size_t a = 0; a < kinds.size(); ++a)
        for (size_t b = a + 1; b < kinds.size(); ++b)
            EXPECT_GT(ShapeDifferences(*kinds[a], *kinds[b], 90), 120)
                << kUnitKinds[a] << " and " << kUnitKinds[b];
}

// A unit's grade shows on the figure itself (the emblem, a sash, a second band and a glow), inside
// the rings of its frame.
TEST_F(BattleArtTest, EveryGradeChangesTheFigureItself) {
    std::vector<std::unique_ptr<Picture>> grades;
    for (int grade = 1; grade <= 4; ++grade) {
        Engine::Reset();
        MakeCamera();
        MakeUnit("wizard_fire_" + std::to_string(grade));
        Engine::RunSeconds(1.0f);
        grades.push_back(Render("grade_" + std::to_string(grade)));
    }
    for (size_t a = 0; a < grades.size(); ++a)
        for (size_t b = a + 1; b < grades.size(); ++b)
            EXPECT_GT(Differences(*grades[a], *grades[b], 30), 60) << "grades " << a + 1 << " and " << b + 1;
}

// A summoned unit pops in, an attacking one draws back before its shot, and a merged one bursts,
// the bigger the higher its grade; an idle one only breathes.
TEST_F(BattleArtTest, AUnitMovesAsItIsSummonedAttacksAndMerges) {
    GameObject* unit = MakeUnit("archer_light_1");
    Engine::Step();
    std::unique_ptr<Picture> popping = Render("pop");
    Engine::RunSeconds(1.0f);
    std::unique_ptr<Picture> idle = Render("idle");
    EXPECT_GT(Differences(*popping, *idle, 80), 400) << "the summon's pop";

    // Compared a whole breath (1.8 s, 81 frames) after the idle picture, so the breath is the same.
    unit->GetComponent<Animator>()->Play("Longbow Shoot Attack 01");
    for (int frame = 0; frame < 23; ++frame) Engine::Step();
    std::unique_ptr<Picture> drawing = Render("drawing");
    EXPECT_GT(Differences(*drawing, *idle, 80), 150) << "the bow drawn";
    for (int frame = 23; frame < 81; ++frame) Engine::Step();
    EXPECT_EQ(Differences(*Render("after_attack"), *idle, 80), 0) << "back to standing";

    auto burst = [&](int grade) {
        Engine::Reset();
        MakeCamera();
        GameObject* merged = MakeUnit("archer_light_" + std::to_string(grade));
        Engine::RunSeconds(1.0f);
        std::unique_ptr<Picture> still = Render("still_" + std::to_string(grade));
        merged->GetComponent<Animator>()->Play("Merge");
        Engine::RunSeconds(0.4f);
        return Differences(*Render("merge_" + std::to_string(grade)), *still, 200);
    };
    const int low = burst(2), high = burst(4);
    EXPECT_GT(low, 200);
    EXPECT_GT(high, low * 3 / 2) << "a grade-4 merge bursts bigger";
}

// Enemies change with the stage band, and each boss stands apart from them all.
TEST_F(BattleArtTest, EnemyBandsAndBossesLookApart) {
    struct Case {
        const char* name;
        int slot;
        int stage;
    };
    const Case cases[] = {{"band_1", 1, 1},  {"band_2", 1, 7},  {"band_3", 1, 12}, {"band_4", 1, 17},
                          {"band_5", 1, 30}, {"golem", 11, 5},  {"orc", 21, 10},   {"troll", 31, 15},
                          {"demon", 41, 20}, {"dragon", 51, 25}};
    std::vector<std::unique_ptr<Picture>> looks;
    for (const Case& c : cases) {
        Engine::Reset();
        MakeCamera();
        GameObject* enemy = MakeEnemy(c.slot, c.stage);
        Engine::Step();
        ASSERT_NE(enemy->GetComponent<EnemyLook>(), nullptr);
        looks.push_back(Render(c.name));
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(ShapeDifferences(*looks[a], *looks[b], 150), 200)
                << cases[a].name << " and " << cases[b].name;
}

TEST_F(BattleArtTest, TheStageBandFollowsAnEnemysFullHealth) {
    struct Case {
        int stage;
        bool boss;
        int band;
    };
    const Case cases[] = {{1, false, 0},  {5, false, 0}, {6, false, 1},  {10, true, 1},
                          {11, false, 2}, {20, true, 3}, {21, false, 4}, {60, false, 4}};
    for (const Case& c : cases) {
        const float health =
            static_cast<float>(EnemyManager::GetEnemyStartHP(c.stage)) * (c.boss ? 3.0f : 1.0f);
        EXPECT_EQ(EnemyLook::BandOfHealth(health, c.boss), c.band) << c.stage << (c.boss ? " boss" : "");
    }
}

// A hit turns the enemy white for a few frames and then leaves it as it was, in the same place.
TEST_F(BattleArtTest, AHitEnemyFlashesForAFewFramesWithoutMoving) {
    GameObject* enemy = MakeEnemy(1, 3);
    Engine::Step();
    std::unique_ptr<Picture> before = Render("before");
    const Vector3 at = enemy->transform.position();
    enemy->GetComponent<EnemyInfo>()->SetDamage(1, 0, nullptr, 0, nullptr);
    // The body only: the bar above it eases down and stays lower, as it should.
    std::vector<std::unique_ptr<Picture>> frames;
    for (int frame = 0; frame < 6; ++frame) {
        Engine::Step();
        frames.push_back(Render("hit_" + std::to_string(frame)));
    }
    EXPECT_GT(Differences(*frames[0], *before, 50), 2000);
    EXPECT_GT(Differences(*frames[2], *before, 50), 2000);
    EXPECT_GT(Differences(*frames[1], *frames[0], 50), 500) << "the flash fades";
    EXPECT_EQ(Differences(*frames[4], *before, 50), 0);
    EXPECT_EQ(Differences(*frames[5], *before, 50), 0);
    EXPECT_EQ(enemy->transform.position(), at);
}

// An unhurt enemy shows no bar (nothing to read in a crowd of them); a hurt one and any boss do.
TEST_F(BattleArtTest, OnlyAHurtEnemyOrABossShowsItsBar) {
    const SDL_Rect bar{kWidth / 2 - 50, kHeight / 2 - 78, 100, 30};
    auto barPixels = [&](const Picture& p) {
        const draw::Rgb background = p.At(2, 2);
        int n = 0;
        for (int y = bar.y; y < bar.y + bar.h; ++y)
            for (int x = bar.x; x < bar.x + bar.w; ++x) n += p.At(x, y) == background ? 0 : 1;
        return n;
    };
    GameObject* enemy = MakeEnemy(1, 3);
    Engine::Step();
    EXPECT_EQ(barPixels(*Render("unhurt")), 0);
    enemy->GetComponent<EnemyInfo>()->SetDamage(5, 0, nullptr, 0, nullptr);
    Engine::RunSeconds(1.0f);
    EXPECT_GT(barPixels(*Render("hurt")), 300);

    Engine::Reset();
    MakeCamera();
    MakeEnemy(11, 5);
    Engine::Step();
    EXPECT_GT(barPixels(*Render("boss")), 300);
}

// Slow, stun, freeze and poison each mark the enemy in a way of their own.
TEST_F(BattleArtTest, EachStatusMarksTheEnemyItsOwnWay) {
    struct Case {
        const char* name;
        std::function<void(EnemyInfo&)> apply;
    };
    const Case cases[] = {
        {"plain", [](EnemyInfo&) {}},
        {"slow", [](EnemyInfo& e) { e.SetFrozen(6.3f, 45.0f); }},
        {"freeze", [](EnemyInfo& e) { e.SetFrozen(3.5f, 100.0f); }},
        {"stun", [](EnemyInfo& e) { e.SetStun(2.2f); }},
        // The poison's ticks need a unit; its mark is what matters here.
        {"poison",
         [](EnemyInfo& e) {
             e.bPoisonState = true;
             e._enemyMeshRender->color = Color{0.1f, 1.0f, 0.1f, 1.0f};
         }},
    };
    std::vector<std::unique_ptr<Picture>> marked;
    for (const Case& c : cases) {
        Engine::Reset();
        MakeCamera();
        GameObject* enemy = MakeEnemy(1, 3);
        Engine::Step();
        c.apply(*enemy->GetComponent<EnemyInfo>());
        Engine::RunSeconds(0.5f);
        marked.push_back(Render(c.name));
    }
    for (size_t a = 0; a < marked.size(); ++a)
        for (size_t b = a + 1; b < marked.size(); ++b)
            EXPECT_GT(Differences(*marked[a], *marked[b], 150), 300)
                << cases[a].name << " and " << cases[b].name;
}

// Where nobody watches, an enemy carries nothing for its look.
TEST_F(BattleArtTest, AnUnwatchedEnemyHasNoLook) {
    Application::presentationShown = false;
    GameObject* enemy = GameObject::Instantiate(EnemyTemplates::Make(1), nullptr, Vector3{0.0f});
    Application::presentationShown = true;
    EXPECT_EQ(enemy->GetComponent<EnemyLook>(), nullptr);
}

// Each element's shot has a look and a trail of its own; the trail lies behind it, never ahead.
TEST_F(BattleArtTest, EveryElementsShotHasItsOwnLookAndTrail) {
    constexpr const char* kShots[] = {"fx_MagicBall_Ice",   "fx_MagicBall_Poision", "fx_MagicBall_Fire",
                                      "fx_MagicBall_Light", "fx_ArcherIce01",       "arrow01"};
    std::vector<std::unique_ptr<Picture>> shots;
    for (const char* model : kShots) {
        Engine::Reset();
        MakeCamera();
        GameObject* shot = GameObject::Create("Shot");
        shot->AddComponent<MeshRenderer>()->model = model;
        shot->transform.SetRotation(Math::Euler(0.0f, 90.0f, 0.0f));  // flying right across the screen
        shots.push_back(Render(model));
        const Picture& p = *shots.back();
        const draw::Rgb background = p.At(2, 2);
        int behind = 0, ahead = 0;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
            for (int x = kWidth / 2 - 70; x < kWidth / 2 - 25; ++x)
                behind += p.At(x, y) == background ? 0 : 1;
            for (int x = kWidth / 2 + 55; x < kWidth / 2 + 110; ++x)
                ahead += p.At(x, y) == background ? 0 : 1;
        }
        EXPECT_GT(behind, 40) << model << " leaves a trail";
        EXPECT_EQ(ahead, 0) << model;
    }
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(Differences(*shots[a], *shots[b], 70), 150) << kShots[a] << " and " << kShots[b];
}

// A skill area over the ground is plain to see as it opens, and fades before it goes.
TEST_F(BattleArtTest, ASkillAreaOpensBoldlyAndFades) {
    GameObject* area = GameObject::Create("Area");
    area->AddComponent<MeshRenderer>()->model = "fx_WizardFireHit01";
    area->AddComponent<AutoHide>()->fDelay = 1.2f;
    Engine::RunSeconds(0.4f);
    std::unique_ptr<Picture> open = Render("open");
    Engine::RunSeconds(0.75f);
    std::unique_ptr<Picture> fading = Render("fading");
    area->SetActive(false);
    std::unique_ptr<Picture> gone = Render("gone");
    EXPECT_GT(Differences(*open, *gone, 150), 8000);
    EXPECT_LT(Differences(*fading, *gone, 150), Differences(*open, *gone, 150));
}

}  // namespace
}  // namespace qm::play
