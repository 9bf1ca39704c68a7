#include "scenes/Widgets.h"

#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "shell/UI_Localization_UITEXT.h"

namespace qm {

GameObject* Widgets::Panel(const std::string& name, GameObject* parent, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = {position.x, position.y, 0.0f};
    return object;
}

Sprite* Widgets::Picture(const std::string& name, GameObject* parent, Vector2 position,
                         const std::string& spriteName, int width, int height) {
    auto* sprite = Panel(name, parent, position)->AddComponent<Sprite>();
    sprite->spriteName = spriteName;
    sprite->SetDimensions(width, height);
    return sprite;
}

Label* Widgets::Text(const std::string& name, GameObject* parent, Vector2 position, const std::string& text) {
    auto* label = Panel(name, parent, position)->AddComponent<Label>();
    label->SetText(text);
    return label;
}

Label* Widgets::Sized(Label* label, float height, float room) {
    const float scale = height / 30.0f;
    label->transform().localScale = {scale, scale, 1.0f};
    label->maxWidth = static_cast<int>(room / scale);
    return label;
}

Label* Widgets::Caption(const std::string& name, GameObject* parent, Vector2 position, int textNumber) {
    Label* label = Text(name, parent, position);
    auto* localised = label->gameObject->AddComponent<UI_Localization_UITEXT>();
    localised->lbl_Text = label;
    localised->index = textNumber;
    return label;
}

GameObject* Widgets::Button(const std::string& name, GameObject* parent, Vector2 position, int width,
                            int height, int depth, std::function<void()> onClick) {
    GameObject* object = Blocker(name, parent, position, width, height, depth);
    object->AddComponent<qm::Button>()->onClick.push_back(std::move(onClick));
    return object;
}

GameObject* Widgets::Blocker(const std::string& name, GameObject* parent, Vector2 position, int width,
                             int height, int depth) {
    GameObject* object = Panel(name, parent, position);
    auto* area = object->AddComponent<BoxCollider>();
    area->size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
    area->depth = depth;
    return object;
}

GameObject* Widgets::Backdrop(const std::string& name, GameObject* parent, int depth) {
    GameObject* object = Blocker(name, parent, {0.0f, 0.0f}, 720, 1280, depth);
    auto* dim = object->AddComponent<Sprite>();
    dim->spriteName = "fade_black";
    dim->SetDimensions(720, 1280);
    dim->color.a = 0.75f;
    return object;
}

}  // namespace qm
