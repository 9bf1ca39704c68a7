#pragma once

#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace qm {

class GameObject;
class Label;

// A "Loading..." indicator for the whole run, for scene controls to show.
class LoadingUI : public Singleton<LoadingUI> {
public:
    static constexpr const char* kClassName = "LoadingUI";
    static constexpr float kDotSeconds = 0.6f;

    GameObject* g_Loading = nullptr;
    Label* lbl_Loading = nullptr;

    // Shows the indicator afresh (its animations restart) with the dots from the beginning.
    void ShowLoading();
    // The dots, one step every 0.6 s while the indicator is shown.
    Routine delayText();

private:
    Coroutine dots_;
};

}  // namespace qm
