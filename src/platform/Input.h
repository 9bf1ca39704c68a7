#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/MathTypes.h"

namespace qm {

class Collider;
class GameObject;

enum class KeyCode { Escape };  ///< Escape is the device's back key

// Pointer input on objects and the device's back key. A front-end, the bot and scripted sessions
// all queue events here; they are delivered, in order, in the input step of the next frame.
//
// Positions are screen points of the 720 x 1280 virtual screen, origin at the bottom-left, y up (see
// UIRoot); a front-end maps its window onto it. A touch goes to the object under it: first the
// Layer::UI touch rectangles (UI coordinates = screen point - (360, 640)), the highest depth and then
// the object made last winning, even when it has no handler (so a full-screen panel swallows
// touches); else the nearest world collider on Camera::main's ray. That object is pressed:
// OnPress(true) on its behaviours, OnDrag(delta) for each move while the pointer is down, and on
// release OnPress(false), then OnClick when the pointer is still over the same collider. Only enabled
// behaviours hear events, and nothing reaches a hidden or destroyed object or a disabled collider.
class Input {
public:
    static inline Vector3 mousePosition{0.0f, 0.0f, 0.0f};  ///< last pointer position (z is 0)

    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    // A tap of the back key; BackKeyDown/BackKeyUp hold it across frames.
    static void BackKey();
    static void BackKeyDown();
    static void BackKeyUp();

    // True in the frame whose input step received the key going down.
    static bool GetKeyDown(KeyCode key);
    // True while the key is held, and in the frame of a tap.
    static bool GetKey(KeyCode key);

    // The screen point a finger would touch to press the object: the centre of its first collider
    // (or its position when it has none). Empty for a destroyed object, a world object without a
    // main camera, or a point off the screen.
    static std::optional<Vector2> ScreenPointOf(const GameObject* object);
    // Queue a real tap (ClickObject) or just the finger going down (PressObject) at the object's
    // screen point, so a scripted press runs what a touch would: a hidden or covered object is not
    // the one pressed. True when the object is what a touch there reaches now; nothing is queued
    // when it has no screen point.
    static bool ClickObject(const GameObject* object);
    static bool PressObject(const GameObject* object);

    // The collider a touch at this screen point reaches now, or null.
    static Collider* HitTest(Vector2 screen);
    // The object held down by the pointer, or null.
    static GameObject* PressedObject();

    static void ProcessEvents();
    static void Reset();

    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    // Told of each event as the input step delivers it, before it acts (a replay's recorder).
    static inline void (*onEvent)(EventType type, Vector2 screen) = nullptr;
    // Queues an event as a front-end would.
    static void Queue(EventType type, Vector2 screen) { queue_.push_back({type, screen}); }

private:
    struct Event {
        EventType type;
        Vector2 screen;
    };

    static Collider* PressedCollider();
    static void Press(Vector2 screen);
    static void Drag(Vector2 screen);
    static void Release(Vector2 screen, bool mayClick);

    static inline std::vector<Event> queue_;
    static inline uint64_t pressedId_ = 0;  ///< object id, so a destroyed object is never touched
    static inline Collider* pressedCollider_ = nullptr;
    static inline Vector2 lastPointer_{0.0f, 0.0f};
    static inline int escapeDownFrame_ = -1;
    static inline bool escapeHeld_ = false;
};

}  // namespace qm
