#pragma once

#include <string>

#include "platform/Singleton.h"

namespace qm {

class GameObject;
class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;

// The floating message of refusals and notices; one for the whole run.
class GlobalToast : public Singleton<GlobalToast> {
public:
    static constexpr const char* kClassName = "GlobalToast";

    GameObject* oGlobalToast = nullptr;
    TweenAlpha* _tweenAlpha = nullptr;
    TweenScale* _tweenScale = nullptr;
    TweenPosition* _tweenPosition = nullptr;
    Sprite* sprite_BG = nullptr;
    Label* lbl_Msg = nullptr;
    std::string MSG;

    // Shows Text, the message tinted by isColor ("red", "green", ...; any other value keeps the
    // label's colour).
    void ShowGlobalToast(const std::string& Text, const std::string& isColor);
    // Shows the stored message on a background tinted by isColor; the index and text are unused.
    void ShowGlobalToast(int index, const std::string& isColor);
    void ShowGlobalToast(int index, const std::string& text, const std::string& isColor);
    // Kept for callers; stores nothing.
    void TextIndex(int index, const std::string& sz_text);

private:
    void Replay();
};

}  // namespace qm
