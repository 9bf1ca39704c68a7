#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace qm {

// One stretch of a label's text drawn in one colour.
struct LabelRun {
    std::string text;
    Color color;
    bool operator==(const LabelRun&) const = default;
};

// A text label. Unless markup is off, the text may hold colour marks: "[RRGGBB]" starts a colour (hex digits,
// either case) and "[-]" goes back to the colour before it; a colour left open lasts to the end. A bracket
// that is not such a mark is shown as it stands. The front-end multiplies every run by the top and
// bottom gradient when applyGradient is on.
class Label final : public Component {
public:
    std::string text;              ///< UTF-8, marks included
    Color color = Color::White();  ///< the tint of unmarked text; its alpha fades the whole label
    int depth = 0;                 ///< drawing order only, as Sprite::depth
    int maxWidth = 0;              ///< room in its own units (0: no limit); a longer text is drawn smaller
    bool applyGradient = false;
    // Off for text the player typed (a nickname): it is shown as it stands, marks and all, with
    // each control character (a line break, a tab) shown as a space, so nothing in it is read.
    bool markup = true;
    bool caret = false;  ///< a text cursor is drawn right after the text, as in a field being typed into
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();

    void SetText(std::string value) { text = std::move(value); }

    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    // The text cut into coloured runs, marks removed; marked colours keep the label's alpha.
    std::vector<LabelRun> Runs() const;
    // The text as the player reads it, without its marks.
    std::string PlainText() const;

    static std::vector<LabelRun> ParseRuns(const std::string& source, Color tint);
};

}  // namespace qm
