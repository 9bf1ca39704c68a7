#pragma once

#include "platform/Behaviour.h"

namespace qm {

class GameObject;
class TextInput;
class UIPlayerInfo;

// The nickname window's confirm button: the player chooses a name once; a blank one is refused.
class UISetNickName : public Behaviour {
public:
    TextInput* _inputText = nullptr;
    UIPlayerInfo* _uiPlayerInfo = nullptr;
    GameObject* g_Window = nullptr;
    GameObject* g_NickInputButton = nullptr;  ///< the lobby's button that opens the window

    void OnClick() override;
};

}  // namespace qm
