#pragma once

#include <functional>
#include <string>

#include "platform/MathTypes.h"

namespace qm {

class BoxCollider;
class GameObject;
class Label;
class Sprite;

// Small builders shared by every scene's layout.
class Widgets {
public:
    // A scene's quit question is drawn and touched over every other window of that scene: the
    // result screen, the opening's touch block and the loading fade included.
    static constexpr int kQuitPopupDepth = 2000;

    static GameObject* Panel(const std::string& name, GameObject* parent, Vector2 position = {0.0f, 0.0f});
    // A picture on an object that already exists, such as a button's own face.
    static Sprite* AddSprite(GameObject* object, const std::string& spriteName, int width, int height,
                             const std::string& atlas = "");
    static Sprite* Picture(const std::string& name, GameObject* parent, Vector2 position,
                           const std::string& spriteName, int width, int height,
                           const std::string& atlas = "");
    // A touch rectangle on an object that already exists; the higher depth takes a touch where
    // rectangles overlap.
    static BoxCollider* AddTouchArea(GameObject* object, float width, float height, int depth = 0);
    static Label* Text(const std::string& name, GameObject* parent, Vector2 position,
                       const std::string& text = "");
    // Sets a label's text height in units (30 at scale 1) and the room its text has, in units of
    // its parent: a wider text is drawn smaller.
    static Label* Sized(Label* label, float height, float room);
    // A label filled from the text table whenever it is shown.
    static Label* Caption(const std::string& name, GameObject* parent, Vector2 position, int textNumber);
    // The label's text made anew whenever it is shown and when the language is switched.
    static Label* Localised(Label* label, std::function<std::string()> text);
    // A touch area of width x height at depth that runs onClick.
    static GameObject* Button(const std::string& name, GameObject* parent, Vector2 position, int width,
                              int height, int depth, std::function<void()> onClick);
    // A touch area that swallows every touch under it (a popup's backdrop, a cover).
    static GameObject* Blocker(const std::string& name, GameObject* parent, Vector2 position, int width,
                               int height, int depth);
    // A popup's backdrop that also dims the screen behind it.
    static GameObject* Backdrop(const std::string& name, GameObject* parent, int depth,
                                const std::string& atlas = "");
    // An appear animation for a label or picture that the game hides and shows to draw the eye: each
    // showing starts it at `from` times its size, shrinking back over `seconds`.
    static void AppearPop(GameObject* object, float from, float seconds);
    // Gives a popup's button its face and, over it, a caption from the text table.
    static GameObject* Faced(GameObject* button, const std::string& face, int width, int height, int caption);
};

}  // namespace qm
