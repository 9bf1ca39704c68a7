/*
 * Feeds pointer and key events into Input and checks which objects hear them. Events wait in a
 * queue until Engine::Step delivers them, so the tests queue, step and then compare the log that
 * PointerLog components write. The fixture supplies a camera looking straight down, and builds UI
 * buttons, placed from the centre of the screen, and world boxes, which are found through that
 * camera. Engine::Reset takes the camera away, so tests that touch world objects afterwards must
 * run SetUp again.
 */
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/UIRoot.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

using test::EngineFixture;

// Writes down every pointer event its object hears, as "name:event".
class PointerLog : public Behaviour {
public:
    // Points to the fixture's list and must be set before the first event, since Add does not
    // check for null.
    std::vector<std::string>* log = nullptr;
    void OnPress(bool isDown) override { Add(isDown ? "press" : "release"); }
    void OnDrag(Vector2 delta) override {
        Add("drag " + std::to_string(static_cast<int>(delta.x)) + "," +
            std::to_string(static_cast<int>(delta.y)));
    }
    void OnClick() override { Add("click"); }

private:
    void Add(const std::string& event) { log->push_back(gameObject->name + ":" + event); }
};

// A unit on the board: while dragged it follows the finger over the ground at its own height.
class Draggable : public Behaviour {
public:
    void OnDrag(Vector2 /*delta*/) override {
        Vector3 screen = Input::mousePosition;
        // ScreenToWorldPoint needs a depth as well as a place on the screen; the unit's own depth
        // keeps the result level with the unit.
        screen.z = Camera::main->WorldToScreenPoint(transform().position()).z;
        Vector3 world = Camera::main->ScreenToWorldPoint(screen);
        Vector3 position = transform().position();
        transform().SetPosition({world.x, position.y, world.z});
    }
};

class InputTest : public EngineFixture {
protected:
    std::vector<std::string> log;

    // Looks straight down on the ground; half the view is 10 units tall, 5.625 wide.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform.SetPosition({0.0f, 20.0f, 0.0f});
        camera->transform.SetRotation(Math::Euler(90.0f, 0.0f, 0.0f));
        // The centre of the screen is (360, 640), so 10 world units span 640 screen units, or 64
        // for each world unit.
        camera->AddComponent<Camera>()->orthographicSize = 10.0f;
    }

    GameObject* Button(const std::string& name, Vector2 ui, Vector2 size = {200.0f, 100.0f}) {
        GameObject* object = GameObject::Create(name);
        // The layer decides how the collider is hit: in UI coordinates here, through the camera
        // for the boxes of WorldBox.
        object->layer = Layer::UI;
        object->transform.SetPosition({ui.x, ui.y, 0.0f});
        object->AddComponent<BoxCollider>()->size = {size.x, size.y, 1.0f};
        object->AddComponent<PointerLog>()->log = &log;
        return object;
    }

    GameObject* WorldBox(const std::string& name, Vector3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform.SetPosition(position);
        object->AddComponent<BoxCollider>();
        object->AddComponent<PointerLog>()->log = &log;
        return object;
    }

    static Vector2 ScreenOf(Vector2 ui) { return UIRoot::UIToScreen(ui); }
    // The argument's type selects the conversion, which is why callers spell out Vector2 or
    // Vector3.
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 p = Camera::main->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Both events are queued before the one Step, so press, release and click arrive in the same
    // frame.
    void Tap(Vector2 screen) {
        Input::PointerDown(screen);
        Input::PointerUp(screen);
        Engine::Step();
    }

    using Lines = std::vector<std::string>;
};

TEST_F(InputTest, TapOnAButtonPressesReleasesAndClicksInTheNextFrame) {
    Button("ok", {0.0f, -300.0f});
    // The button spans x from -100 to 100 and y from -350 to -250, so this point is inside but off
    // its centre.
    Input::PointerDown(ScreenOf(Vector2{50.0f, -280.0f}));
    Input::PointerUp(ScreenOf(Vector2{50.0f, -280.0f}));
    EXPECT_TRUE(log.empty());
    Engine::Step();
    EXPECT_EQ(log, (Lines{"ok:press", "ok:release", "ok:click"}));
    // UI (50, -280) from the centre (360, 640) is screen (360 + 50, 640 - 280) = (410, 360).
    EXPECT_EQ(Input::mousePosition, (Vector3{410.0f, 360.0f, 0.0f}));
}

TEST_F(InputTest, ReleaseAwayFromThePressedObjectGivesNoClick) {
    Button("ok", {0.0f, 0.0f});
    Button("other", {0.0f, 300.0f});
    Input::PointerDown(ScreenOf(Vector2{0.0f, 0.0f}));
    Engine::Step();
    EXPECT_EQ(Input::PressedObject()->name, "ok");
    Input::PointerUp(ScreenOf(Vector2{0.0f, 300.0f}));
    Engine::Step();
    // The release goes to the object that was pressed, not to the one under the pointer, so
    // "other" hears nothing.
    EXPECT_EQ(log, (Lines{"ok:press", "ok:release"}));
    EXPECT_EQ(Input::PressedObject(), nullptr);
}

TEST_F(InputTest, MovesWhilePressedAreDragDeltasInScreenUnits) {
    Button("handle", {0.0f, 0.0f});
    Input::PointerMove({100.0f, 100.0f});  // not pressed: nobody hears it
    Input::PointerDown({360.0f, 640.0f});
    Input::PointerMove({370.0f, 640.0f});
    Input::PointerMove({370.0f, 640.0f});  // no movement, no drag
    Engine::Step();
    // The delta counts from the last position: (350 - 370, 670 - 640) = (-20, 30). The pointer is
    // still on the handle, so the release also clicks.
    Input::PointerMove({350.0f, 670.0f});
    Input::PointerUp({350.0f, 670.0f});
    Engine::Step();
    EXPECT_EQ(log, (Lines{"handle:press", "handle:drag 10,0", "handle:drag -20,30", "handle:release",
                          "handle:click"}));
}

TEST_F(InputTest, TheTopmostTouchRectangleTakesTheTouch) {
    struct Case {
        int lowerDepth;
        int upperDepth;
        const char* expected;
    };
    // "lower" is made first; at equal depth the one made last is on top.
    for (const Case& c : {Case{0, 0, "upper"}, Case{5, 0, "lower"}, Case{0, 1, "upper"}}) {
        // Removes the buttons of the case before; otherwise the "lower" of depth 5 would cover the
        // third case's "upper" of depth 1.
        Engine::Reset();
        log.clear();
        Button("lower", {0.0f, 0.0f})->GetComponent<BoxCollider>()->depth = c.lowerDepth;
        Button("upper", {50.0f, 0.0f})->GetComponent<BoxCollider>()->depth = c.upperDepth;
        // x = 20 lies on both buttons: lower spans -100 to 100, upper -50 to 150.
        Tap(ScreenOf(Vector2{20.0f, 0.0f}));
        EXPECT_EQ(log, (Lines{std::string(c.expected) + ":press", std::string(c.expected) + ":release",
                              std::string(c.expected) + ":click"}))
            << c.lowerDepth << " " << c.upperDepth;
    }
}

TEST_F(InputTest, TouchRectanglesFollowScaleAndCentre) {
    GameObject* panel = GameObject::Create("panel");
    panel->layer = Layer::UI;
    panel->transform.localScale = {2.0f, 2.0f, 1.0f};
    GameObject* button = Button("button", {0.0f, 0.0f}, {100.0f, 50.0f});
    // With false the button keeps its local scale of 1, and so takes on the panel's scale of 2.
    button->SetParent(panel, false);
    button->transform.localPosition = {100.0f, 0.0f, 0.0f};  // at 200 in UI coordinates
    button->GetComponent<BoxCollider>()->center = {20.0f, 0.0f, 0.0f};
    // Centre 200 + 20 * 2 = 240, half width 100: x in [140, 340), half height 50.
    struct Case {
        Vector2 ui;
        bool pressed;
    };
    for (Case c : {Case{{140.0f, 0.0f}, true}, Case{{339.0f, 49.0f}, true}, Case{{139.0f, 0.0f}, false},
                   Case{{340.0f, 0.0f}, false}, Case{{240.0f, 51.0f}, false}}) {
        log.clear();
        Tap(ScreenOf(c.ui));
        EXPECT_EQ(!log.empty(), c.pressed) << c.ui.x << "," << c.ui.y;
    }
}

TEST_F(InputTest, WorldObjectUnderThePointerIsPressedUnlessUICoversIt) {
    WorldBox("cell", {2.0f, 0.0f, 3.0f});
    WorldBox("unit", {2.0f, 1.0f, 3.0f});  // stands on the cell, nearer the camera
    // The box of "unit" reaches above that of "cell" at the same x and z, so it is the first thing
    // met when looking down from the camera.
    Tap(ScreenOf(Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(log, (Lines{"unit:press", "unit:release", "unit:click"}));

    // A panel without handlers still swallows the touch, as the opening's touch block does.
    log.clear();
    GameObject* block = GameObject::Create("block");
    block->layer = Layer::UI;
    block->AddComponent<BoxCollider>()->size = {UIRoot::kWidth, UIRoot::kHeight, 1.0f};
    Tap(ScreenOf(Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(log.empty());
    block->SetActive(false);
    Tap(ScreenOf(Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InputTest, UntouchableObjectsAreSkippedForWhatLiesBeneath) {
    struct Case {
        const char* name;
        void (*hide)(GameObject*);
    };
    const Case cases[] = {
        {"collider off", [](GameObject* o) { o->GetComponent<Collider>()->enabled = false; }},
        {"hidden", [](GameObject* o) { o->SetActive(false); }},
        {"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
    };
    for (const Case& c : cases) {
        for (bool ui : {true, false}) {
            Engine::Reset();
            // Reset took the camera with it, and the world half of the cases needs one.
            SetUp();
            log.clear();
            std::string expected = ui ? "panel" : "ground";
            if (ui) Button(expected, {0.0f, 0.0f}, {UIRoot::kWidth, UIRoot::kHeight});
            if (!ui) WorldBox(expected, {0.0f, -1.0f, 0.0f});
            // Made last at equal depth, or nearer the camera, "top" would take the touch if hiding
            // it did not work.
            GameObject* top = ui ? Button("top", {0.0f, 0.0f}) : WorldBox("top", {0.0f, 1.0f, 0.0f});
            c.hide(top);
            Tap({360.0f, 640.0f});
            EXPECT_EQ(log, (Lines{expected + ":press", expected + ":release", expected + ":click"}))
                << c.name << (ui ? " (UI)" : " (world)");
        }
    }
}

TEST_F(InputTest, APressedObjectThatGoesAwayHearsNoMore) {
    struct Case {
        const char* name;
        void (*hide)(GameObject*);
    };
    const Case cases[] = {
        {"collider off", [](GameObject* o) { o->GetComponent<Collider>()->enabled = false; }},
        {"hidden", [](GameObject* o) { o->SetActive(false); }},
        {"destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        SetUp();
        log.clear();
        GameObject* button = Button("button", {0.0f, 0.0f});
        Input::PointerDown({360.0f, 640.0f});
        Engine::Step();
        c.hide(button);
        Engine::Step();  // a destroyed object is gone from here on
        Input::PointerMove({380.0f, 640.0f});
        Input::PointerUp({380.0f, 640.0f});
        Engine::Step();
        // The pointer went up at UI (20, 0), still within the button's rectangle, yet neither
        // drag, release nor click is heard.
        EXPECT_EQ(log, (Lines{"button:press"})) << c.name;
        EXPECT_EQ(Input::PressedObject(), nullptr) << c.name;
    }
}

TEST_F(InputTest, DraggedUnitFollowsTheFingerAndIsDroppedOverTheCellBeneath) {
    GameObject* from = WorldBox("from", {-2.0f, 0.0f, 0.0f});
    GameObject* to = WorldBox("to", {3.0f, 0.0f, 4.0f});
    GameObject* unit = WorldBox("unit", {-2.0f, 1.0f, 0.0f});
    unit->AddComponent<Draggable>();
    // The finger aims at the cell, but the unit stands above the same spot and takes the press.
    Input::PointerDown(ScreenOf(from->transform.position()));
    Engine::Step();
    Vector2 over = ScreenOf(to->transform.position());
    Input::PointerMove(over);
    Engine::Step();
    Vector3 position = unit->transform.position();
    // In this straight-down orthographic view height does not shift a point on the screen, so the
    // unit ends at the cell's x and z and keeps y = 1.
    EXPECT_NEAR(position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(position.z, 4.0f, 1e-4f);
    Input::PointerUp(over);
    Engine::Step();
    // The entry at log[1] is the drag; neither cell logs anything, since the press belongs to the
    // unit throughout.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "unit:press");
    EXPECT_EQ(log[2], "unit:release");
    EXPECT_EQ(log[3], "unit:click");  // the unit came along under the finger
}

TEST_F(InputTest, BackKeyIsDownInTheFrameThatReceivesIt) {
    // Polls the key in Update, as the quit popup's controller does.
    class KeyWatcher : public Behaviour {
    public:
        std::vector<int> downFrames;
        std::vector<int> heldFrames;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) downFrames.push_back(Time::frameCount);
            if (Input::GetKey(KeyCode::Escape)) heldFrames.push_back(Time::frameCount);
        }
    };
    auto* watcher = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    Engine::Steps(2);
    // Queued after frame 2, so it is seen in frame 3, where the key counts as both down and held
    // for that one frame.
    Input::BackKey();
    Engine::Steps(3);
    EXPECT_EQ(watcher->downFrames, (std::vector<int>{3}));
    EXPECT_EQ(watcher->heldFrames, (std::vector<int>{3}));

    // Five frames have passed: the key goes down in frame 6, is held through 8, and the release
    // arrives in frame 9.
    Input::BackKeyDown();
    Engine::Steps(3);
    Input::BackKeyUp();
    Engine::Steps(2);
    EXPECT_EQ(watcher->downFrames, (std::vector<int>{3, 6}));
    EXPECT_EQ(watcher->heldFrames, (std::vector<int>{3, 6, 7, 8}));
}

TEST_F(InputTest, ScriptedClickIsARealTouchAtTheObjectsPlace) {
    GameObject* ok = Button("ok", {-200.0f, 400.0f});
    GameObject* unit = WorldBox("unit", {1.0f, 0.0f, -2.0f});
    // ClickObject returns true when the object itself is what the touch will hit; the events still
    // wait for Step.
    EXPECT_TRUE(Input::ClickObject(ok));
    EXPECT_TRUE(Input::ClickObject(unit));
    Engine::Step();
    EXPECT_EQ(log, (Lines{"ok:press", "ok:release", "ok:click", "unit:press", "unit:release", "unit:click"}));

    // Covered: the touch lands on the cover, as a finger's would.
    log.clear();
    Button("cover", {-200.0f, 400.0f});
    // False does not mean that nothing was queued: the cover gets the whole tap.
    EXPECT_FALSE(Input::ClickObject(ok));
    Engine::Step();
    EXPECT_EQ(log, (Lines{"cover:press", "cover:release", "cover:click"}));

    // Hidden: the touch goes to whatever is there, never to the hidden object.
    log.clear();
    unit->SetActive(false);
    EXPECT_FALSE(Input::ClickObject(unit));
    Engine::Step();
    EXPECT_TRUE(log.empty());

    // Off the screen: nothing is queued at all.
    GameObject* far = WorldBox("far", {50.0f, 0.0f, 0.0f});
    // x = 50 is far beyond the 5.625 units visible to either side.
    EXPECT_FALSE(Input::ScreenPointOf(far).has_value());
    EXPECT_FALSE(Input::ClickObject(far));
}

TEST_F(InputTest, PressObjectHoldsTheFingerDown) {
    GameObject* unit = WorldBox("unit", {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Input::PressObject(unit));
    Engine::Step();
    EXPECT_EQ(Input::PressedObject(), unit);
    EXPECT_EQ(log, (Lines{"unit:press"}));
}

TEST_F(InputTest, EventsQueuedByHandlersWaitForTheNextFrameAndResetDropsThem) {
    // A button that, when clicked, queues a tap on another spot.
    class Chainer : public Behaviour {
    public:
        // Screen (360, 1000) is UI (0, 360), the centre of "second". It is queued while this
        // frame's events are being delivered, so it must wait for the next.
        void OnClick() override { Input::PointerDown({360.0f, 1000.0f}); }
    };
    Button("first", {0.0f, 0.0f})->AddComponent<Chainer>();
    Button("second", {0.0f, 360.0f});
    Tap({360.0f, 640.0f});
    EXPECT_EQ(log, (Lines{"first:press", "first:release", "first:click"}));
    Engine::Step();
    EXPECT_EQ(log.back(), "second:press");

    log.clear();
    Input::PointerUp({360.0f, 1000.0f});
    // Reset drops the queued release and also lets go of "second", which has been pressed since
    // the last frame.
    Input::Reset();
    Engine::Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Input::PressedObject(), nullptr);
}

}  // namespace
}  // namespace qm
