#include "scenes/FadeScreen.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/UIRoot.h"
#include "shell/FadeManager.h"

namespace qm {

namespace {

constexpr int kFadeDepth = 100;  ///< above every popup: nothing is pressed while the next scene loads

GameObject* UiObject(const char* name, GameObject* parent, Vector3 position = {0.0f, 0.0f, 0.0f}) {
    GameObject* object = GameObject::Create(name, parent);
    object->layer = Layer::UI;
    object->transform.localPosition = position;
    return object;
}

}  // namespace

FadeManager* BuildFadeManager(GameObject* uiRoot) {
    GameObject* root = UiObject("FadeManager", uiRoot);
    auto* manager = root->AddComponent<FadeManager>();

    GameObject* fade = UiObject("g_Fade", root);
    auto* black = fade->AddComponent<Sprite>();
    black->atlas = "UI";
    black->spriteName = "fade_black";
    black->SetDimensions(static_cast<int>(UIRoot::kWidth), static_cast<int>(UIRoot::kHeight));
    auto* area = fade->AddComponent<BoxCollider>();
    area->size = {UIRoot::kWidth, UIRoot::kHeight, 1.0f};
    area->depth = kFadeDepth;
    // Fades in well within the 1.1 s before the load begins.
    auto* tween = fade->AddComponent<TweenAlpha>();
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 0.8f;

    GameObject* frame = UiObject("LoadingFrame", fade, {0.0f, -480.0f, 0.0f});
    auto* frameSprite = frame->AddComponent<Sprite>();
    frameSprite->atlas = "UI";
    frameSprite->spriteName = "loading_frame";
    frameSprite->SetDimensions(560, 30);
    auto* bar = UiObject("sprite_loading", frame)->AddComponent<Sprite>();
    bar->atlas = "UI";
    bar->spriteName = "loading_bar";
    bar->SetDimensions(550, 22);
    bar->SetFillAmount(0.0f);

    fade->SetActive(false);
    manager->g_Fade = fade;
    manager->sprite_loading = bar;
    return manager;
}

}  // namespace qm
