#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "shell/UI_Localization_UITEXT.h"

// Small makers of screen objects for the scene builders: every object lives on the UI layer at a
// local position of the 720 x 1280 virtual screen.
namespace qm::ui_build {

inline GameObject* Object(const std::string& name, GameObject* parent,
                          Vector3 position = {0.0f, 0.0f, 0.0f}) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = position;
    return object;
}

inline Label* Text(const std::string& name, GameObject* parent, Vector3 position,
                   const std::string& text = "") {
    auto* label = Object(name, parent, position)->AddComponent<Label>();
    label->SetText(text);
    return label;
}

// A label that the text table fills in the player's language each time it is shown.
inline Label* Caption(const std::string& name, GameObject* parent, Vector3 position, int textIndex,
                      const std::string& value01 = "") {
    Label* label = Text(name, parent, position);
    auto* localised = label->gameObject->AddComponent<UI_Localization_UITEXT>();
    localised->lbl_Text = label;
    localised->index = textIndex;
    localised->value01 = value01;
    return label;
}

inline Sprite* Picture(const std::string& name, GameObject* parent, Vector3 position,
                       const std::string& spriteName, int width, int height) {
    auto* sprite = Object(name, parent, position)->AddComponent<Sprite>();
    sprite->atlas = "UI";
    sprite->spriteName = spriteName;
    sprite->SetDimensions(width, height);
    return sprite;
}

// A touch area of the given size on an object.
inline BoxCollider* TouchArea(GameObject* object, int width, int height, int depth) {
    auto* area = object->AddComponent<BoxCollider>();
    area->size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
    area->depth = depth;
    return area;
}

// A picture with a touch area of its own size that runs onClick when pressed.
inline Button* Press(const std::string& name, GameObject* parent, Vector3 position,
                     const std::string& spriteName, int width, int height, std::function<void()> onClick,
                     int depth = 1) {
    Sprite* sprite = Picture(name, parent, position, spriteName, width, height);
    TouchArea(sprite->gameObject, width, height, depth);
    auto* button = sprite->gameObject->AddComponent<Button>();
    if (onClick) button->onClick.push_back(std::move(onClick));
    return button;
}

}  // namespace qm::ui_build
