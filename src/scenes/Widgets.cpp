/*
 * Makes the objects that scene builders assemble screens from, each maker resting on a simpler
 * one. Panel creates the placed object, and sprites, labels and touch areas are added to it;
 * Button is a Blocker with a press handler. Makers return what they made or changed, so calls can
 * be nested, as in Sized around Text.
 */
#include "scenes/Widgets.h"

#include "platform/AppearAnimation.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/TweenScale.h"
#include "platform/UIRoot.h"
#include "shell/LocalisedText.h"
#include "shell/UI_Localization_UITEXT.h"

namespace qm {

// The position is local to the parent, so moving a panel carries everything built under it.
GameObject* Widgets::Panel(const std::string& name, GameObject* parent, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = {position.x, position.y, 0.0f};
    return object;
}

Sprite* Widgets::AddSprite(GameObject* object, const std::string& spriteName, int width, int height,
                           const std::string& atlas) {
    auto* sprite = object->AddComponent<Sprite>();
    sprite->atlas = atlas;
    sprite->spriteName = spriteName;
    sprite->SetDimensions(width, height);
    return sprite;
}

Sprite* Widgets::Picture(const std::string& name, GameObject* parent, Vector2 position,
                         const std::string& spriteName, int width, int height, const std::string& atlas) {
    return AddSprite(Panel(name, parent, position), spriteName, width, height, atlas);
}

BoxCollider* Widgets::AddTouchArea(GameObject* object, float width, float height, int depth) {
    auto* area = object->AddComponent<BoxCollider>();
    area->size = {width, height, 1.0f};
    area->depth = depth;
    return area;
}

Label* Widgets::Text(const std::string& name, GameObject* parent, Vector2 position, const std::string& text) {
    auto* label = Panel(name, parent, position)->AddComponent<Label>();
    label->SetText(text);
    return label;
}

// Scale 1 stands for a height of 30. The width limit is in the label's unscaled units, so the room
// is divided by the scale: height 22 and room 306 give a scale of 0.733 and a limit of 417, with
// the fraction cut off. The height must be above zero.
Label* Widgets::Sized(Label* label, float height, float room) {
    const float scale = height / 30.0f;
    label->transform().localScale = {scale, scale, 1.0f};
    label->maxWidth = static_cast<int>(room / scale);
    return label;
}

// The component stays reachable through the label's object, for callers that also set value01.
Label* Widgets::Caption(const std::string& name, GameObject* parent, Vector2 position, int textNumber) {
    Label* label = Text(name, parent, position);
    auto* localised = label->gameObject->AddComponent<UI_Localization_UITEXT>();
    localised->lbl_Text = label;
    localised->index = textNumber;
    return label;
}

Label* Widgets::Localised(Label* label, std::function<std::string()> text) {
    auto* localised = label->gameObject->AddComponent<LocalisedText>();
    localised->lbl_Text = label;
    localised->text = std::move(text);
    // The label and function are set after AddComponent returns, so this call fills in the first
    // text once both are ready. The function is kept, so whatever it captures must outlive the
    // label.
    localised->OnEnable();
    return label;
}

GameObject* Widgets::Button(const std::string& name, GameObject* parent, Vector2 position, int width,
                            int height, int depth, std::function<void()> onClick) {
    GameObject* object = Blocker(name, parent, position, width, height, depth);
    // The qm:: is needed because Button alone names this method here. The handler is stored
    // unchecked, so pass a callable one.
    object->AddComponent<qm::Button>()->onClick.push_back(std::move(onClick));
    return object;
}

// With no handler of its own, it simply catches touches that would reach lower depths.
GameObject* Widgets::Blocker(const std::string& name, GameObject* parent, Vector2 position, int width,
                             int height, int depth) {
    GameObject* object = Panel(name, parent, position);
    AddTouchArea(object, static_cast<float>(width), static_cast<float>(height), depth);
    return object;
}

// Its size is in the parent's space, so a moved or scaled parent shifts the cover off the screen's
// edges.
GameObject* Widgets::Backdrop(const std::string& name, GameObject* parent, int depth,
                              const std::string& atlas) {
    GameObject* object = Panel(name, parent);
    AddTouchArea(object, UIRoot::kWidth, UIRoot::kHeight, depth);
    AddSprite(object, "fade_black", static_cast<int>(UIRoot::kWidth), static_cast<int>(UIRoot::kHeight),
              atlas)
        ->color.a = 0.75f;
    return object;
}

// The present scale is the end point, so call this after Sized or any other scaling. An object at
// 0.8 with from 0.5 grows from 0.4 to 0.8.
void Widgets::AppearPop(GameObject* object, float from, float seconds) {
    auto* pop = object->AddComponent<TweenScale>();
    pop->to = object->transform.localScale;
    pop->from = pop->to * from;
    pop->duration = seconds;
    object->AddComponent<AppearAnimation>()->tweens.push_back(pop);
}

// The face is made before the caption so the words are drawn over it. The caption keeps 12 free on
// each side: a width of 260 leaves 236.
GameObject* Widgets::Faced(GameObject* button, const std::string& face, int width, int height, int caption) {
    Picture("Face", button, {0.0f, 0.0f}, face, width, height);
    Sized(Caption("Caption", button, {0.0f, 0.0f}, caption), 30.0f, static_cast<float>(width) - 24.0f);
    return button;
}

}  // namespace qm
