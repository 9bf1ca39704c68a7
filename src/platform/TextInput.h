#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class Label;

// A text entry field. The front-end (or a script) types into it with SetValue and confirms with
// Submit; the game reads `value()`. Its label shows the text typed so far with a text cursor after
// it that blinks while the field is shown, steady for a moment after each change, as a field's does.
class TextInput : public Behaviour {
public:
    static constexpr double kCaretBlinkSeconds = 0.5;  ///< shown, then hidden, for this long each

    int characterLimit = 0;  ///< most characters (not bytes) kept; 0 for no limit
    Label* textLabel = nullptr;
    std::vector<std::function<void()>> onChange;
    std::vector<std::function<void()>> onSubmit;

    const std::string& value() const { return value_; }
    // Keeps the text up to the character limit; onChange runs when the kept text differs.
    void SetValue(const std::string& text);
    // Sets the text as SetValue does, then runs onSubmit.
    void Submit(const std::string& text);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowCaret(bool shown);

    std::string value_;
    double caretSince_ = 0.0;  ///< game time the cursor last came on steady
};

}  // namespace qm
