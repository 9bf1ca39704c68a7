/*
 * Changes scenes behind a fade. ShowFade starts the LoadScene coroutine, which waits for the fade,
 * loads with activation held back and moves the bar each frame. The new scene is let in only when
 * loading has reached 0.9 and the bar is exactly full.
 */
#include "shell/FadeManager.h"

#include <algorithm>
#include <memory>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace qm {

namespace {

// Exact at both ends, so a bar told to reach 1 does reach it.
float Lerp01(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from * (1.0f - t) + to * t;
}

}  // namespace

void FadeManager::ShowFade(const std::string& _sceneName) {
    Time::timeScale = 1.0f;
    if (g_Fade != nullptr) g_Fade->SetActive(true);
    StartCoroutine(LoadScene(_sceneName));
}

// The name is taken by value because the coroutine uses it after its first wait, when the caller's
// string may be gone.
Routine FadeManager::LoadScene(std::string _sceneName) {
    co_await WaitForSeconds{kFadeSeconds};
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(_sceneName);
    if (!operation) co_return;  // an unknown scene: the scene manager has logged it
    operation->allowSceneActivation = false;
    float timer = 0.0f;
    while (!operation->isDone) {
        co_await NextFrame{};
        timer += Time::deltaTime;
        // Without a bar the fill counts as full, so a missing sprite does not hold back the scene.
        float fill = sprite_loading != nullptr ? sprite_loading->fillAmount() : 1.0f;
        if (operation->progress < 0.9f) {
            fill = Lerp01(fill, operation->progress, timer);
            // Once the bar has caught up, the next stretch starts its easing from zero again.
            if (fill >= operation->progress) timer = 0.0f;
        } else {
            fill = Lerp01(fill, 1.0f, timer);
        }
        if (sprite_loading != nullptr) sprite_loading->SetFillAmount(fill);
        if (operation->progress >= 0.9f && fill == 1.0f) {
            operation->allowSceneActivation = true;
            co_return;
        }
    }
}

}  // namespace qm
