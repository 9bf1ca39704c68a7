#pragma once

#include <string>

#include "platform/Singleton.h"

namespace qm {

class GameObject;
class Label;
class Sprite;
class TweenAlpha;
class TweenScale;

// The event notice banner; one for the whole run.
class EventNotice : public Singleton<EventNotice> {
public:
    static constexpr const char* kClassName = "EventNotice";
    static constexpr int kStoredMessage = 121;  ///< the index whose text becomes the message

    GameObject* oGlobalToast = nullptr;
    std::string MSG;
    Label* lbl_Msg = nullptr;
    Sprite* sprite_BG = nullptr;
    TweenAlpha* _tweenAlpha = nullptr;
    TweenScale* _tweenScale = nullptr;

    // Shows the stored message (text replaces it for index 121), tinted by isColor.
    void ShowEventNotice(int index, const std::string& text, const std::string& isColor);
    void TextIndex(int index, const std::string& sz_text);
};

}  // namespace qm
