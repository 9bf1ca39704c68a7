#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "draw/TextMeasure.h"

namespace qm::web {

// Text sizes as the page's canvas draws them, in the Nanum font the page serves. Sizes are kept,
// since a frame measures every label again and the canvas answers through JavaScript.
class CanvasTextMeasure : public draw::TextMeasure {
public:
    Size Measure(std::string_view text, int pixels) override;
    int LineSkip(int pixels) override;

private:
    std::unordered_map<std::string, Size> sizes_;
};

}  // namespace qm::web
