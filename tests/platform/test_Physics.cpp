/*
 * Checks ray and sphere queries, overlaps between two shapes and trigger entries on small worlds
 * of boxes and spheres. The query tests place objects, ask Physics directly and compare the names
 * that come back, so the order counts as well as the content. The trigger tests move or change
 * objects, step the engine and then read a log that the objects' behaviours have written. An entry
 * marks the start of an overlap, so a pair has to part, be hidden or be forgotten by a reset
 * before it is reported again. The last test runs in a child process, because what it checks
 * happens while a program exits.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

class PhysicsTest : public EngineFixture {
protected:
    // The size is the full edge length, not half of it: a default box at y = 2 has its top at 2.5.
    static GameObject* Box(const std::string& name, Vector3 position, Vector3 size = {1.0f, 1.0f, 1.0f}) {
        GameObject* object = GameObject::Create(name);
        object->transform.SetPosition(position);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }
    static GameObject* Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
        GameObject* object = GameObject::Create(name);
        object->transform.SetPosition(position);
        object->AddComponent<SphereCollider>()->radius = radius;
        return object;
    }
    // Both overloads keep the order of the answer, so comparing names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.gameObject->name);
        return names;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->gameObject->name);
        return names;
    }
};

// Starting at y = 10 and pointing straight down, it meets a surface at height y after a distance
// of 10 - y.
const Ray kDown{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Made out of order, so the order of the answer can only come from the distances.
    Box("floor", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});  // top at 0.5
    Sphere("ball", {0.0f, 5.0f, 0.0f}, 1.0f);              // top at 6
    Box("unit", {0.0f, 2.0f, 0.0f});                       // top at 2.5
    Sphere("offset", {0.8f, 3.0f, 0.0f}, 1.0f);            // met off its centre line
    Box("aside", {3.0f, 2.0f, 0.0f});                      // not on the ray
    std::vector<RaycastHit> hits = Physics::RaycastAll(kDown, 100.0f);
    // This must stop the test on a mismatch: the loop below uses the index of each hit to read a
    // table of four entries.
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"ball", "offset", "unit", "floor"}));
    struct Expected {
        float distance;
        Vector3 point;
    };
    const Expected expected[] = {
        {4.0f, {0.0f, 6.0f, 0.0f}},
        {6.4f, {0.0f, 3.6f, 0.0f}},  // enters sqrt(1 - 0.8 * 0.8) = 0.6 above its centre
        {7.5f, {0.0f, 2.5f, 0.0f}},
        {9.5f, {0.0f, 0.5f, 0.0f}}};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-4f) << i;
        EXPECT_NEAR(hits[i].point.y, expected[i].point.y, 1e-4f) << i;
        EXPECT_NEAR(hits[i].point.x, 0.0f, 1e-6f) << i;
    }
    EXPECT_EQ(hits[0].collider, hits[0].gameObject->GetComponent<Collider>());
}

// All three tops lie at y = 0.5, which is 9.5 along the ray, so distance cannot order them. A sort
// that is not stable could swap them.
TEST_F(PhysicsTest, EqualDistancesKeepCreationOrder) {
    Box("first", {0.0f, 0.0f, 0.0f});
    Sphere("second", {0.0f, 0.0f, 0.0f});
    Box("third", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Names(Physics::RaycastAll(kDown)), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(PhysicsTest, RaycastAllMeetsOnlyWhatLiesAlongTheRayWithinReach) {
    Box("near", {0.0f, 5.0f, 0.0f});
    Box("far", {0.0f, -80.0f, 0.0f});
    Box("behind", {0.0f, 20.0f, 0.0f});
    Box("beside", {2.0f, 0.0f, 0.0f});
    Sphere("around", {0.0f, 10.0f, 0.0f}, 2.0f);  // the ray starts inside it
    struct Case {
        float maxDistance;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{100.0f, {"near", "far"}}, Case{89.5f, {"near", "far"}}, Case{89.4f, {"near"}},
                          Case{4.5f, {"near"}}, Case{4.4f, {}}}) {
        EXPECT_EQ(Names(Physics::RaycastAll(kDown, c.maxDistance)), c.expected) << c.maxDistance;
    }
    EXPECT_TRUE(Physics::RaycastAll(Ray{{5.0f, 10.0f, 5.0f}, {0.0f, -1.0f, 0.0f}}).empty());
}

// One way of being out of reach, each on a fresh world.
struct Untouchable {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything; all they work
    // on is the object passed in.
    void (*hide)(GameObject*);
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter instead of
// its raw bytes.
void PrintTo(const Untouchable& way, std::ostream* out) {
    *out << way.name;
}

class UntouchableTest : public EngineFixture, public ::testing::WithParamInterface<Untouchable> {};

TEST_P(UntouchableTest, QueriesSkipWhatCannotBeTouched) {
    // The target gets a parent so that one of the ways can switch off the parent and leave the
    // target's own flag alone.
    GameObject* parent = GameObject::Create("parent");
    GameObject* target = GameObject::Create("target", parent);
    target->AddComponent<BoxCollider>();
    // No frame runs between this and the queries, so each way has to take effect at once,
    // destruction included.
    GetParam().hide(target);
    EXPECT_TRUE(Physics::RaycastAll(kDown).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f).empty());
}

// The last argument names each test after its entry. GoogleTest accepts only letters, digits and
// underscores there, so these names cannot have spaces as those in the case tables further down
// do.
INSTANTIATE_TEST_SUITE_P(
    Ways, UntouchableTest,
    ::testing::Values(Untouchable{"DisabledCollider",
                                  [](GameObject* o) { o->GetComponent<Collider>()->enabled = false; }},
                      Untouchable{"InactiveObject", [](GameObject* o) { o->SetActive(false); }},
                      Untouchable{"InactiveParent", [](GameObject* o) { o->parent()->SetActive(false); }},
                      Untouchable{"DestroyedObject", [](GameObject* o) { GameObject::Destroy(o); }},
                      Untouchable{"UILayer", [](GameObject* o) { o->layer = Layer::UI; }}),
    [](const ::testing::TestParamInfo<Untouchable>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoxesAreTurnedAndScaledWithTheirObject) {
    GameObject* turned = Box("turned", {0.0f, 0.0f, 0.0f});
    turned->transform.localRotation = Math::Euler(0.0f, 45.0f, 0.0f);
    GameObject* stretched = Box("stretched", {10.0f, 0.0f, 0.0f});
    // Scale works along the box's own axes before the turn. The 4 therefore ends up along world z,
    // reaching 2 either way, while x reaches only 0.5: z = 1.9 is met and x = 11.9 is missed,
    // though an unturned box would cover it.
    stretched->transform.localScale = {4.0f, 2.0f, 1.0f};
    stretched->transform.localRotation = Math::Euler(0.0f, 90.0f, 0.0f);  // its long side now runs along z
    GameObject* child = Box("child", {0.0f, 0.0f, 0.0f});
    child->SetParent(stretched, false);
    child->transform.localPosition = {0.0f, 0.0f, -3.0f};  // the parent's local -z is world -x: x = 7
    // The distance is read only when something was hit; cases that expect nothing carry a 0 there.
    struct Case {
        Vector3 from;
        std::vector<std::string> expected;
        float distance;
    };
    // The 45-degree box is a diamond seen from above: |x| + |z| <= 0.707.
    const Case cases[] = {
        {{0.6f, 10.0f, 0.0f}, {"turned"}, 9.5f},
        {{0.4f, 10.0f, 0.4f}, {}, 0.0f},              // inside the unturned square, outside the diamond
        {{10.0f, 10.0f, 1.9f}, {"stretched"}, 9.0f},  // top at y = 1 after the scale of 2
        {{11.9f, 10.0f, 0.0f}, {}, 0.0f},
        {{7.0f, 10.0f, 0.0f}, {"child"}, 9.0f},  // the child inherits the parent's scale of 2 in y
    };
    for (const Case& c : cases) {
        std::vector<RaycastHit> hits = Physics::RaycastAll(Ray{c.from, {0.0f, -1.0f, 0.0f}});
        EXPECT_EQ(Names(hits), c.expected) << c.from.x << "," << c.from.z;
        // The name check above does not stop the test, so an answer that is wrongly empty must not
        // be indexed.
        if (!hits.empty()) {
            EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.from.x << "," << c.from.z;
        }
    }
}

// Touching counts as overlap: the ball at z = -3 with radius 2 comes exactly 1 from the origin and
// is found by a radius of 1. Shapes are solid, so "around" is found although its faces are 5 away.
TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesOrLiesInsideInCreationOrder) {
    Box("touching box", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});  // face at x = 1
    Sphere("apart", {0.0f, 0.0f, 3.1f}, 1.0f);
    Box("corner", {1.5f, 0.0f, 1.5f});  // nearest corner at (1, 0, 1), 1.414 away
    Sphere("touching ball", {0.0f, 0.0f, -3.0f}, 2.0f);
    Sphere("inside", {0.1f, 0.0f, 0.0f}, 0.1f);
    Box("around", {0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f});
    // "inside" is nearer than the touching shapes yet comes after them, since the order is that of
    // creation and not of distance.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f)),
              (std::vector<std::string>{"touching box", "touching ball", "inside", "around"}));
    // At 1.5 the corner, 1.414 away, comes within reach and takes its place by creation, between
    // the box and the ball. "apart" stays out, its surface being 2.1 away.
    EXPECT_EQ(Names(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.5f)),
              (std::vector<std::string>{"touching box", "corner", "touching ball", "inside", "around"}));
}

TEST_F(PhysicsTest, OverlapsBetweenShapes) {
    GameObject* a = Box("a", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject* b = Box("b", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    struct Case {
        Vector3 position;
        float yaw;
        bool overlaps;
    };
    // Box b moves about box a; when turned by 45 degrees its corner reaches 1.414 from its centre.
    const Case cases[] = {{{2.0f, 0.0f, 0.0f}, 0.0f, true},  {{2.01f, 0.0f, 0.0f}, 0.0f, false},
                          {{2.3f, 0.0f, 0.0f}, 45.0f, true}, {{2.5f, 0.0f, 0.0f}, 45.0f, false},
                          {{1.9f, 1.9f, 1.9f}, 0.0f, true},  {{2.2f, 2.2f, 0.0f}, 0.0f, false}};
    for (const Case& c : cases) {
        b->transform.localPosition = c.position;
        b->transform.localRotation = Math::Euler(0.0f, c.yaw, 0.0f);
        EXPECT_EQ(Physics::Overlaps(*a->GetComponent<Collider>(), *b->GetComponent<Collider>()), c.overlaps)
            << c.position.x << " yaw " << c.yaw;
    }
}

// Writes down every trigger entry it hears.
class TriggerLog : public Behaviour {
public:
    // Not owned, and used without a null check, so it has to be set before the first overlap. The
    // lines read "hearer<entered".
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* other) override {
        log->push_back(gameObject->name + "<" + other->gameObject->name);
    }
};

class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> log;
    GameObject* area = nullptr;
    GameObject* enemy = nullptr;

    // The area is made before the enemy and is the only trigger of the two. Both carry a log, so
    // one overlap writes two lines.
    void SetUp() override {
        PhysicsTest::SetUp();
        area = Sphere("area", {0.0f, 0.0f, 0.0f}, 1.0f);
        area->GetComponent<Collider>()->SetTrigger(true);
        area->AddComponent<TriggerLog>()->log = &log;
        enemy = Box("enemy", {5.0f, 0.0f, 0.0f});
        enemy->AddComponent<TriggerLog>()->log = &log;
    }
    // The enemy's near face is at x - 0.5 and the area reaches to 1, so they overlap for x from 0
    // up to 1.5; 5 is well clear.
    void MoveEnemyTo(float x) { enemy->transform.localPosition = {x, 0.0f, 0.0f}; }
};

TEST_F(TriggerTest, FiresOnBothSidesOnTheFirstFrameOfAnOverlapOnly) {
    Engine::Step();
    EXPECT_TRUE(log.empty());
    MoveEnemyTo(1.2f);
    Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"area<enemy", "enemy<area"}));
    // Moving further in while still overlapping is no new entry, however many frames pass.
    MoveEnemyTo(0.0f);
    Engine::Steps(5);
    EXPECT_EQ(log.size(), 2u);
    MoveEnemyTo(5.0f);
    // This frame is what lets the engine see the pair apart. With both moves made before a single
    // step, the overlap would look unbroken and no second entry would come.
    Engine::Step();
    MoveEnemyTo(0.5f);
    Engine::Step();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, HidingOrDisablingForgetsThePair) {
    struct Case {
        const char* name;
        bool onArea;  // else on the enemy
        // Called with true to hide and with false to bring back, so one function serves for both
        // halves of a case.
        void (*hide)(GameObject*, bool hidden);
    };
    auto hideObject = [](GameObject* o, bool hidden) { o->SetActive(!hidden); };
    auto disableCollider = [](GameObject* o, bool hidden) { o->GetComponent<Collider>()->enabled = !hidden; };
    const Case cases[] = {{"enemy hidden", false, hideObject},
                          {"area hidden", true, hideObject},
                          {"enemy collider off", false, disableCollider},
                          {"area collider off", true, disableCollider}};
    for (const Case& c : cases) {
        GameObject* target = c.onArea ? area : enemy;
        log.clear();
        MoveEnemyTo(5.0f);
        // The cases share one area and one enemy, and the case before ends with them overlapping.
        // A frame spent apart ends that pair, so it cannot affect this one.
        Engine::Step();
        c.hide(target, true);
        MoveEnemyTo(0.0f);
        Engine::Steps(3);
        EXPECT_TRUE(log.empty()) << c.name;
        c.hide(target, false);
        Engine::Step();
        EXPECT_EQ(log.size(), 2u) << c.name;
        // Now the target vanishes in the middle of an overlap. Nothing moves, yet its return
        // counts as a fresh entry on both sides, taking the log from 2 to 4.
        c.hide(target, true);
        Engine::Step();
        c.hide(target, false);
        Engine::Step();
        EXPECT_EQ(log.size(), 4u) << c.name;
    }
}

// Destroys whatever enters, as a shot that is spent on its first hit.
class Consumer : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override { GameObject::Destroy(other->gameObject); }
};

TEST_F(TriggerTest, EachOverlappingObjectEntersOnceAndADestroyedOneNoMore) {
    // It also overlaps the enemy, but neither of those two is a trigger, so no line pairs them.
    // The area's entries come in the order in which the others were made.
    GameObject* second = Box("second", {0.5f, 0.0f, 0.0f});
    second->AddComponent<TriggerLog>()->log = &log;
    MoveEnemyTo(0.0f);
    Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"area<enemy", "enemy<area", "area<second", "second<area"}));

    log.clear();
    // The shot carries no log, so its own entries leave no line; whatever is written comes from
    // the area, the enemy or the second box.
    GameObject* shot = Sphere("shot", {0.0f, 0.0f, 0.0f}, 0.1f);
    shot->GetComponent<Collider>()->SetTrigger(true);
    shot->AddComponent<Consumer>();
    Engine::Step();
    // Two triggers: the area, made first, hears the shot first. The shot then destroys all it enters,
    // and what is destroyed hears nothing more.
    EXPECT_EQ(log, (std::vector<std::string>{"area<shot"}));
    Engine::Steps(2);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerTest, ResetForgetsOverlaps) {
    MoveEnemyTo(0.0f);
    Engine::Step();
    ASSERT_EQ(log.size(), 2u);
    // The colliders themselves stay known: with nothing moved or made anew, the same overlap is
    // reported a second time on the next frame.
    Physics::Reset();
    Engine::Step();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ATaggedTriggerMeetsOnlyObjectsOfItsTag) {
    area->GetComponent<Collider>()->SetTriggerTag("Enemy");
    // It lies within the area but is never given the tag, so neither side of that pair hears
    // anything.
    GameObject* cell = Box("cell", {0.5f, 0.0f, 0.0f});
    cell->AddComponent<TriggerLog>()->log = &log;
    enemy->SetTag("Enemy");
    MoveEnemyTo(0.0f);
    Engine::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"area<enemy", "enemy<area"}));
}

// What a trigger meets is gathered once and kept while nothing is shown or hidden: a change of tag
// or of trigger setting between two frames must still be seen on the next.
TEST_F(TriggerTest, ChangesToTagsAndTriggersCountOnTheNextFrame) {
    // Each case first sets things up so that an overlap brings no entry, then changes one setting
    // while the two still overlap.
    struct Case {
        const char* name;
        void (*before)(GameObject* area, GameObject* enemy);  // then a frame with no entry
        void (*change)(GameObject* area, GameObject* enemy);  // then a frame with both entries
    };
    const Case cases[] = {
        {"the enemy takes the trigger's tag",
         [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetTriggerTag("Enemy"); },
         [](GameObject*, GameObject* e) { e->SetTag("Enemy"); }},
        {"the trigger takes the enemy's tag",
         [](GameObject* a, GameObject* e) {
             a->GetComponent<Collider>()->SetTriggerTag("Enemy");
             e->SetTag("Boss");
         },
         [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetTriggerTag("Boss"); }},
        {"a plain collider becomes a trigger",
         [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetTrigger(false); },
         [](GameObject* a, GameObject*) { a->GetComponent<Collider>()->SetTrigger(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases work on the same two objects, so remembered pairs, the trigger flag and both
        // tags are put back first. Otherwise the third case would start with the tags the second
        // left behind.
        Physics::Reset();
        log.clear();
        area->GetComponent<Collider>()->SetTrigger(true);
        area->GetComponent<Collider>()->SetTriggerTag("");
        enemy->SetTag("Untagged");
        c.before(area, enemy);
        MoveEnemyTo(0.0f);
        Engine::Step();
        EXPECT_TRUE(log.empty());
        // Nothing moves from here to the next frame, so an entry there can only come from the
        // changed setting.
        c.change(area, enemy);
        Engine::Step();
        EXPECT_EQ(log, (std::vector<std::string>{"area<enemy", "enemy<area"}));
        MoveEnemyTo(5.0f);
        Engine::Step();
    }
}

// The world's objects die with the program when it ends without an engine reset; colliders and
// tweens unregister then, from registries that must still be there.
TEST(EngineExitTest, EndingWithoutAResetIsClean) {
    // The child is a copy of this process, so its exit can be watched from here without ending the
    // test run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameObject* object = GameObject::Create("area");
        object->AddComponent<SphereCollider>()->SetTrigger(true);
        GameObject::Create("box")->AddComponent<BoxCollider>();
        Engine::Steps(2);
        // std::exit destroys static objects, which is the very thing under test; _exit would skip
        // it. It also keeps the child from returning into the test runner and going on with the
        // tests a second time.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash during the exit ends the child by a signal, which makes WIFEXITED false, so it shows
    // up as a failed check here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace qm
