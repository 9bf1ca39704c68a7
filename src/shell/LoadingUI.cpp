/*
 * Shows a loading indicator and animates its dots with a coroutine that ends itself once it finds
 * the indicator hidden.
 */
#include "shell/LoadingUI.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Label.h"

namespace qm {

void LoadingUI::ShowLoading() {
    if (g_Loading == nullptr) return;
    g_Loading->SetActive(false);
    g_Loading->SetActive(true);
    // Without this, a second call would leave two loops writing the same label.
    StopCoroutine(dots_);
    dots_ = StartCoroutine(delayText());
}

Routine LoadingUI::delayText() {
    static constexpr std::array<const char*, 4> kTexts = {"Loading", "Loading.", "Loading..", "Loading..."};
    size_t step = 0;
    while (true) {
        // The wait comes first, so "Loading" is written after 0.6 s, "Loading..." after 2.4 s, and
        // then step wraps to 0.
        co_await WaitForSeconds{kDotSeconds};
        if (g_Loading == nullptr || !g_Loading->activeSelf()) co_return;
        if (lbl_Loading != nullptr) lbl_Loading->SetText(kTexts[step]);
        step = (step + 1) % kTexts.size();
    }
}

}  // namespace qm
