/*
 * Keeps typed text within a character limit and drives the caret on its label. SetValue stores the
 * text and updates the label before running onChange, so listeners read the new value; Submit runs
 * onSubmit even when nothing changed.
 */
#include "platform/TextInput.h"

#include <cmath>
#include <utility>

#include "platform/Label.h"
#include "platform/Time.h"

namespace qm {

namespace {

// The first `limit` UTF-8 characters of text. A continuation byte never starts a character, so a
// Korean syllable is never cut in half.
std::string FirstCharacters(const std::string& text, int limit) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u;
        // With limit 2 and three 3-byte syllables, the third start, at byte 6, finds seen at 2, so
        // 6 bytes stay.
        if (starts && seen++ == limit) return text.substr(0, i);
    }
    return text;
}

void RunAll(const std::vector<std::function<void()>>& list) {
    // A callback may change the list while it runs, so the loop walks a copy.
    std::vector<std::function<void()>> calls = list;
    for (const auto& call : calls) {
        if (call) call();
    }
}

}  // namespace

void TextInput::SetValue(const std::string& text) {
    std::string kept = characterLimit > 0 ? FirstCharacters(text, characterLimit) : text;
    if (kept == value_) return;
    value_ = std::move(kept);
    if (textLabel != nullptr) textLabel->SetText(value_);
    caretSince_ = Time::timeAsDouble;
    ShowCaret(isActiveAndEnabled());
    RunAll(onChange);
}

void TextInput::Submit(const std::string& text) {
    SetValue(text);
    RunAll(onSubmit);
}

void TextInput::OnEnable() {
    caretSince_ = Time::timeAsDouble;
    ShowCaret(true);
}

void TextInput::Update() {
    // 1.3 s after a restart the phase is 0.3, so the caret shows.
    const double phase = std::fmod(Time::timeAsDouble - caretSince_, 2.0 * kCaretBlinkSeconds);
    ShowCaret(phase < kCaretBlinkSeconds);
}

void TextInput::OnDisable() {
    ShowCaret(false);
}

void TextInput::ShowCaret(bool shown) {
    if (textLabel != nullptr) textLabel->caret = shown;
}

}  // namespace qm
