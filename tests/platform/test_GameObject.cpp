/*
 * Pins down the order in which the engine calls a Behaviour's life-cycle methods, and how objects
 * are placed and turned. Lifecycle components append their calls to the shared g_calls list, the
 * tests advance frames with Engine::Step, and the list is then compared. Because the list is
 * global, the fixture clears it before each test, and some tests clear it again to drop the calls
 * made while setting up.
 */
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

std::vector<std::string> g_calls;

// Writes each life-cycle call it receives, tagged with its name.
class Lifecycle : public Behaviour {
public:
    std::string label = "?";
    int wiredValue = 0;
    // Stays -1 if Awake has not run, which differs from an Awake that saw the default wiredValue
    // of 0.
    int seenInAwake = -1;

    void Awake() override {
        seenInAwake = wiredValue;
        g_calls.push_back(label + ".Awake");
    }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Makes a new object during its first Update.
class Spawner : public Behaviour {
public:
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        // AddComponent runs Awake and OnEnable before it returns, so both are logged under the
        // default label "?"; the same happens in Make.
        auto* made = GameObject::Create("made")->AddComponent<Lifecycle>();
        made->label = "made";
    }
};

class GameObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }

    static Lifecycle* Make(const std::string& label, GameObject* parent = nullptr) {
        auto* b = GameObject::Create(label, parent)->AddComponent<Lifecycle>();
        b->label = label;
        return b;
    }
};

TEST_F(GameObjectTest, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
    Make("a");
    Engine::Steps(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"?.Awake", "?.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(GameObjectTest, ObjectMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Engine::Step();
    // The new object has been woken, but its Start and Update wait for the next Step, even though
    // it was made in the middle of this one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    Engine::Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable", "made.Start", "made.Update"}));
}

TEST_F(GameObjectTest, UpdatesRunInCreationOrder) {
    Make("first");
    Make("second");
    Make("third");
    Engine::Step();
    g_calls.clear();
    Engine::Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "second.Update", "third.Update"}));
}

TEST_F(GameObjectTest, DestroyedObjectsDisappearAtTheEndOfTheFrame) {
    Lifecycle* doomed = Make("doomed");
    Make("child", doomed->gameObject);
    Engine::Step();
    GameObject::Destroy(doomed->gameObject);
    // Destroy hides the object from Find, and its child too from Objects(), at once, while their
    // callbacks wait for the next Step.
    EXPECT_EQ(GameObject::Find("doomed"), nullptr) << "a destroyed object is no longer found";
    EXPECT_EQ(Engine::Objects().size(), 0u);
    g_calls.clear();
    Engine::Step();
    // Neither object logs an Update in its last frame, and both are disabled before the first
    // OnDestroy runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"doomed.OnDisable", "child.OnDisable", "doomed.OnDestroy",
                                                 "child.OnDestroy"}));
}

TEST_F(GameObjectTest, TemplateIsWiredBeforeAwake) {
    Template prefab = [] {
        GameObject* root = GameObject::Create("unit");
        auto* b = root->AddComponent<Lifecycle>();
        b->label = "unit";
        b->wiredValue = 7;
        return root;
    };
    GameObject* parent = GameObject::Create("container");
    GameObject* copy = GameObject::Instantiate(prefab, parent, {1.0f, 0.0f, 2.0f});
    // Inside Instantiate, Awake waits until the template function has wired the component; had it
    // run within AddComponent it would have seen 0.
    EXPECT_EQ(copy->GetComponent<Lifecycle>()->seenInAwake, 7);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform.position(), (Vector3{1.0f, 0.0f, 2.0f}));
}

TEST_F(GameObjectTest, HiddenObjectAwakesWhenFirstShown) {
    Template prefab = [] {
        GameObject* root = GameObject::Create("popup");
        root->SetActive(false);
        root->AddComponent<Lifecycle>()->label = "popup";
        return root;
    };
    GameObject* popup = GameObject::Instantiate(prefab, nullptr, {});
    Engine::Step();
    EXPECT_TRUE(g_calls.empty());
    popup->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"popup.Awake", "popup.OnEnable"}));
    Engine::Step();
    EXPECT_EQ(g_calls.back(), "popup.Update");
}

TEST_F(GameObjectTest, HidingAParentDisablesShownChildrenOnly) {
    Lifecycle* parent = Make("parent");
    Make("shown", parent->gameObject);
    Lifecycle* hidden = Make("hidden", parent->gameObject);
    // The child's own flag is now off, so showing the parent again must not show it.
    hidden->gameObject->SetActive(false);
    g_calls.clear();
    parent->gameObject->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.OnDisable", "shown.OnDisable"}));
    g_calls.clear();
    parent->gameObject->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.OnEnable", "shown.OnEnable"}));
    EXPECT_FALSE(hidden->gameObject->activeInHierarchy());
}

TEST_F(GameObjectTest, WorldPlacementGoesThroughTheParents) {
    GameObject* board = GameObject::Create("board");
    board->transform.localPosition = {10.0f, 0.0f, 0.0f};
    board->transform.localRotation = Math::Euler(0.0f, 180.0f, 0.0f);
    GameObject* cell = GameObject::Create("cell", board);
    cell->transform.localPosition = {1.0f, 0.0f, 2.0f};
    // The half turn about y takes (1, 0, 2) to (-1, 0, -2), and the board's offset of 10 gives (9,
    // 0, -2).
    Vector3 world = cell->transform.position();
    EXPECT_NEAR(world.x, 9.0f, 1e-5f);
    EXPECT_NEAR(world.z, -2.0f, 1e-5f);
    cell->transform.SetPosition({0.0f, 0.0f, 0.0f});
    // The way back: the world origin is -10 from the board in x, and undoing the half turn makes
    // that +10.
    EXPECT_NEAR(cell->transform.localPosition.x, 10.0f, 1e-5f);
    EXPECT_NEAR(cell->transform.position().x, 0.0f, 1e-5f);
}

TEST_F(GameObjectTest, LookRotationTurnsForwardOntoTheDirection) {
    // The second direction is straight behind, where forward and target are opposite, and the
    // third is not of unit length, so the expected value is normalised.
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{-1, 0, 1}}) {
        Vector3 turned = Math::LookRotation(dir) * Vector3{0, 0, 1};
        Vector3 expected = glm::normalize(dir);
        EXPECT_NEAR(turned.x, expected.x, 1e-5f);
        EXPECT_NEAR(turned.y, expected.y, 1e-5f);
        EXPECT_NEAR(turned.z, expected.z, 1e-5f);
    }
}

}  // namespace
}  // namespace qm
