#pragma once

#include <cmath>
#include <string_view>

#include "draw/TextMeasure.h"

namespace qm::test {

// A font whose every byte is 0.6 of its size wide, so widths are known without a font file.
class FixedMeasure : public draw::TextMeasure {
public:
    Size Measure(std::string_view text, int pixels) override {
        return {static_cast<int>(std::lround(0.6 * pixels * static_cast<double>(text.size()))),
                pixels + pixels / 4};
    }
    int LineSkip(int pixels) override { return pixels + pixels / 4 + 2; }
};

}  // namespace qm::test
