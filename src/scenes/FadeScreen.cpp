/*
 * Builds the cover shown while the next scene loads. The manager sits on a root that stays active,
 * and only the picture below it, which carries the bar, is switched off, so showing that one
 * object brings up everything.
 */
#include "scenes/FadeScreen.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/UIRoot.h"
#include "scenes/Widgets.h"
#include "shell/FadeManager.h"

namespace qm {

namespace {

using W = Widgets;

constexpr int kFadeDepth = 100;  ///< above every popup: nothing is pressed while the next scene loads
constexpr const char* kAtlas = "UI";

}  // namespace

FadeManager* BuildFadeManager(GameObject* uiRoot) {
    GameObject* root = W::Panel("FadeManager", uiRoot);
    auto* manager = root->AddComponent<FadeManager>();

    GameObject* fade = W::Panel("g_Fade", root);
    W::AddSprite(fade, "fade_black", static_cast<int>(UIRoot::kWidth), static_cast<int>(UIRoot::kHeight),
                 kAtlas);
    W::AddTouchArea(fade, UIRoot::kWidth, UIRoot::kHeight, kFadeDepth);
    // Fades in well within the 1.1 s before the load begins.
    auto* tween = fade->AddComponent<TweenAlpha>();
    // Full black comes at 0.8 s, which leaves 0.3 s to spare before the load.
    tween->from = 0.0f;
    tween->to = 1.0f;
    tween->duration = 0.8f;

    GameObject* frame =
        W::Picture("LoadingFrame", fade, {0.0f, -480.0f}, "loading_frame", 560, 30, kAtlas)->gameObject;
    // Smaller than its frame, leaving a rim of 5 at each end and 4 above and below.
    auto* bar = W::Picture("sprite_loading", frame, {0.0f, 0.0f}, "loading_bar", 550, 22, kAtlas);
    bar->SetFillAmount(0.0f);

    fade->SetActive(false);
    manager->g_Fade = fade;
    manager->sprite_loading = bar;
    return manager;
}

}  // namespace qm
