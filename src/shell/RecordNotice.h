#pragma once

#include "platform/Singleton.h"

namespace qm {

class GameObject;
class Label;

// What the player must know about the player record: a banner that stays for as long as progress
// is not being saved, and, once at start, that an earlier record could not be used and was kept
// aside. One for the whole run.
class RecordNotice : public Singleton<RecordNotice> {
public:
    static constexpr const char* kClassName = "RecordNotice";
    static constexpr int kNotSavingText = 101;
    static constexpr int kNoPurchaseText = 102;
    static constexpr int kKeptAsideText = 103;

    GameObject* g_NotSaving = nullptr;  ///< the banner, shown while nothing is saved
    Label* lbl_NotSaving = nullptr;
    GameObject* g_KeptAside = nullptr;  ///< the word about a record kept aside; a press hides it
    Label* lbl_KeptAside = nullptr;

    RecordNotice() { runsWhilePaused = true; }  // a save of a paused game fails as any other

    void Start() override;
    // The word about the record kept aside, naming its file.
    static std::string KeptAsideText();
    void Update() override;

    // True, with the refusal toast, while nothing is saved: a purchase would be lost with the game.
    static bool RefusePurchase();
};

}  // namespace qm
