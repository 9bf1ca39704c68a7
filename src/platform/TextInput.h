#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace qm {

// A text entry field. The front-end (or a script) types into it with SetValue and confirms with
// Submit; the game reads `value()`.
class TextInput : public Behaviour {
public:
    int characterLimit = 0;  ///< most characters (not bytes) kept; 0 for no limit
    std::vector<std::function<void()>> onChange;
    std::vector<std::function<void()>> onSubmit;

    const std::string& value() const { return value_; }
    // Keeps the text up to the character limit; onChange runs when the kept text differs.
    void SetValue(const std::string& text);
    // Sets the text as SetValue does, then runs onSubmit.
    void Submit(const std::string& text);

private:
    std::string value_;
};

}  // namespace qm
