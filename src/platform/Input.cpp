/*
 * Turns queued pointer and back-key events into handler calls on game objects. The public entry
 * points only append to queue_; ProcessEvents takes the whole batch and runs it in order through
 * Press, Drag and Release, which share the pressed collider and the last pointer position. HitTest
 * decides what a touch reaches, UI rectangles before the world, and Release asks it again to tell
 * a click from a finger that slid away. Handlers may hide or destroy objects, so the pressed
 * collider is checked anew before each use.
 */
#include "platform/Input.h"

#include <cmath>
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/UIRoot.h"

namespace qm {

namespace {

// Half-open: x = 0 is on the screen, x = kWidth is just off it.
bool OnScreen(Vector2 p) {
    return p.x >= 0.0f && p.x < UIRoot::kWidth && p.y >= 0.0f && p.y < UIRoot::kHeight;
}

// Half-open, so a touch rectangle scaled to nothing takes no touches.
bool ContainsUI(const BoxCollider& box, Vector2 ui) {
    Vector3 position = box.transform().position();
    Vector3 scale = glm::abs(box.transform().lossyScale());
    float cx = position.x + box.center.x * scale.x;
    float cy = position.y + box.center.y * scale.y;
    // With a size of 100, a scale of 0.5 and a centre at 40, the half-width is 25, so x from 15 up
    // to but not including 65 is inside. Rotation is not taken into account.
    float hw = std::abs(box.size.x) * scale.x * 0.5f;
    float hh = std::abs(box.size.y) * scale.y * 0.5f;
    return ui.x >= cx - hw && ui.x < cx + hw && ui.y >= cy - hh && ui.y < cy + hh;
}

// Gives null for a main camera that is set but destroyed or inactive, so callers treat it as no
// camera at all: world objects then have no screen point and cannot be hit.
Camera* ActiveMainCamera() {
    Camera* camera = Camera::main;
    if (camera == nullptr || camera->gameObject->destroyed() || !camera->isActiveAndEnabled()) return nullptr;
    return camera;
}

// Calls the event on the enabled behaviours of the collider's object while it can still hear it.
void Send(Collider* collider, const std::function<void(Behaviour*)>& event) {
    GameObject* object = collider->gameObject;
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
        // Asked again before each behaviour, because the handler just run may have hidden or
        // destroyed the object; the rest then hear nothing.
        if (!Physics::IsLive(collider)) return;
        if (b->enabled()) event(b);
    }
}

}  // namespace

void Input::PointerDown(Vector2 screen) {
    queue_.push_back({EventType::PointerDown, screen});
}
void Input::PointerMove(Vector2 screen) {
    queue_.push_back({EventType::PointerMove, screen});
}
void Input::PointerUp(Vector2 screen) {
    queue_.push_back({EventType::PointerUp, screen});
}

void Input::BackKey() {
    BackKeyDown();
    BackKeyUp();
}
void Input::BackKeyDown() {
    queue_.push_back({EventType::KeyDown, {0.0f, 0.0f}});
}
void Input::BackKeyUp() {
    queue_.push_back({EventType::KeyUp, {0.0f, 0.0f}});
}

bool Input::GetKeyDown(KeyCode key) {
    return key == KeyCode::Escape && escapeDownFrame_ == Time::frameCount;
}

bool Input::GetKey(KeyCode key) {
    // A tap can go down and up within one input step, leaving escapeHeld_ false; the GetKeyDown
    // part still reports it for that frame.
    return key == KeyCode::Escape && (escapeHeld_ || GetKeyDown(key));
}

std::optional<Vector2> Input::ScreenPointOf(const GameObject* object) {
    if (object == nullptr || object->destroyed()) return std::nullopt;
    Vector3 local{0.0f, 0.0f, 0.0f};
    if (auto* collider = object->GetComponent<Collider>()) local = collider->center;
    Vector3 world = object->transform.TransformPoint(local);
    Vector2 screen;
    if (object->layer == Layer::UI) {
        screen = UIRoot::UIToScreen({world.x, world.y});
    } else {
        Camera* camera = ActiveMainCamera();
        if (camera == nullptr) return std::nullopt;
        Vector3 point = camera->WorldToScreenPoint(world);
        // A point behind the camera or nearer than the near plane could still project to screen
        // coordinates, so depth is checked before x and y are used.
        if (point.z < camera->nearClipPlane) return std::nullopt;
        screen = {point.x, point.y};
    }
    if (!OnScreen(screen)) return std::nullopt;
    return screen;
}

bool Input::ClickObject(const GameObject* object) {
    std::optional<Vector2> screen = ScreenPointOf(object);
    if (!screen) return false;
    PointerDown(*screen);
    PointerUp(*screen);
    // Judged against the layout as it is now, while the queued tap does its own hit test on
    // delivery, so the two can differ. The tap stays queued even when this gives false, and then
    // goes to whatever it reaches.
    Collider* reached = HitTest(*screen);
    return reached != nullptr && reached->gameObject == object;
}

bool Input::PressObject(const GameObject* object) {
    std::optional<Vector2> screen = ScreenPointOf(object);
    if (!screen) return false;
    PointerDown(*screen);
    Collider* reached = HitTest(*screen);
    return reached != nullptr && reached->gameObject == object;
}

Collider* Input::HitTest(Vector2 screen) {
    Vector2 ui = UIRoot::ScreenToUI(screen);
    BoxCollider* top = nullptr;
    // Shown objects' colliders in creation order, each object's in the order they were added.
    for (Collider* collider : Physics::ShownColliders()) {
        const GameObject* object = collider->gameObject;
        if (collider->shape != Collider::Shape::Box || object->layer != Layer::UI ||
            !object->activeInHierarchy())
            continue;
        auto* box = static_cast<BoxCollider*>(collider);
        if (!box->enabled || !ContainsUI(*box, ui)) continue;
        // Equality lets the later collider win a tie: of depths 3, 5 and 5, the third is kept.
        if (top == nullptr || box->depth >= top->depth) top = box;
    }
    if (top != nullptr) return top;
    Camera* camera = ActiveMainCamera();
    // Only the world lookup is limited to the screen; a UI rectangle reaching past the edge has
    // already been found above.
    if (camera == nullptr || !OnScreen(screen)) return nullptr;
    std::vector<RaycastHit> hits = Physics::RaycastAll(camera->ScreenPointToRay({screen.x, screen.y, 0.0f}),
                                                       camera->farClipPlane - camera->nearClipPlane);
    return hits.empty() ? nullptr : hits.front().collider;
}

// A null answer leaves pressedCollider_ set, so an object hidden and shown again before the
// release goes on receiving drags.
Collider* Input::PressedCollider() {
    if (pressedCollider_ == nullptr) return nullptr;
    // Still there, on the object pressed (not another one made in its place since).
    if (!Physics::IsRegistered(pressedCollider_, pressedId_)) return nullptr;
    return Physics::IsLive(pressedCollider_) ? pressedCollider_ : nullptr;
}

GameObject* Input::PressedObject() {
    Collider* collider = PressedCollider();
    return collider ? collider->gameObject : nullptr;
}

void Input::Press(Vector2 screen) {
    // A down without an up before it (a lost touch) lets go of the old press first.
    if (pressedCollider_ != nullptr) Release(lastPointer_, false);
    lastPointer_ = screen;
    Collider* hit = HitTest(screen);
    // Nothing is pressed from here on, so a finger that lands on empty space and slides onto a
    // button neither presses nor clicks it.
    if (hit == nullptr) return;
    pressedId_ = hit->gameObject->id();
    pressedCollider_ = hit;
    Send(hit, [](Behaviour* b) { b->OnPress(true); });
}

void Input::Drag(Vector2 screen) {
    Vector2 delta = screen - lastPointer_;
    // Moved on even with nothing pressed, so each delta covers one step only: (100, 200) to (110,
    // 195) gives (10, -5).
    lastPointer_ = screen;
    Collider* pressed = PressedCollider();
    if (pressed == nullptr || delta == Vector2{0.0f, 0.0f}) return;
    Send(pressed, [delta](Behaviour* b) { b->OnDrag(delta); });
}

void Input::Release(Vector2 screen, bool mayClick) {
    lastPointer_ = screen;
    Collider* pressed = PressedCollider();
    // Cleared after PressedCollider has read it and before any handler runs, so handlers that ask
    // for the pressed object get null.
    pressedCollider_ = nullptr;
    pressedId_ = 0;
    if (pressed == nullptr) return;
    // What lies under the finger is judged before the release handlers move things about.
    bool overSame = mayClick && HitTest(screen) == pressed;
    Send(pressed, [](Behaviour* b) { b->OnPress(false); });
    // Send checks the collider again, so an object hidden by its own OnPress(false) gets no click.
    if (overSame) Send(pressed, [](Behaviour* b) { b->OnClick(); });
}

void Input::ProcessEvents() {
    // Events queued by the handlers themselves wait for the next frame.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) {
        if (onEvent != nullptr) onEvent(e.type, e.screen);
        switch (e.type) {
            case EventType::PointerDown:
                // Set before the handlers run, so they read this event's position and not that of
                // a later one in the batch.
                mousePosition = {e.screen.x, e.screen.y, 0.0f};
                Press(e.screen);
                break;
            case EventType::PointerMove:
                mousePosition = {e.screen.x, e.screen.y, 0.0f};
                Drag(e.screen);
                break;
            case EventType::PointerUp:
                mousePosition = {e.screen.x, e.screen.y, 0.0f};
                Release(e.screen, true);
                break;
            case EventType::KeyDown:
                // A repeated down while the key is held does not count as a new press.
                if (!escapeHeld_) escapeDownFrame_ = Time::frameCount;
                escapeHeld_ = true;
                break;
            case EventType::KeyUp:
                escapeHeld_ = false;
                break;
        }
    }
}

// Drops the press without sending OnPress(false), and leaves onEvent installed.
void Input::Reset() {
    queue_.clear();
    pressedId_ = 0;
    pressedCollider_ = nullptr;
    lastPointer_ = {0.0f, 0.0f};
    mousePosition = {0.0f, 0.0f, 0.0f};
    // Not 0, which would read as a press in frame 0.
    escapeDownFrame_ = -1;
    escapeHeld_ = false;
}

}  // namespace qm
