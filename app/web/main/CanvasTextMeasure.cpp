/*
 * Measures text by asking the page through JavaScript and remembers each answer by pixel size and
 * text.
 */
#include "web/main/CanvasTextMeasure.h"

#include <emscripten.h>

// The length is passed because a string_view need not end in a null byte.
EM_JS(int, QmTextWidth, (const char* text, int length, int pixels),
      { return Module.page.textWidth(UTF8ToString(text, length), pixels); });
EM_JS(int, QmFontHeight, (int pixels), { return Module.page.fontHeight(pixels); });
EM_JS(int, QmLineSkip, (int pixels), { return Module.page.lineSkip(pixels); });

namespace qm::web {

namespace {
// Texts change (numbers count up), so the kept sizes are dropped now and then.
constexpr std::size_t kMostKept = 4096;
}  // namespace

draw::TextMeasure::Size CanvasTextMeasure::Measure(std::string_view text, int pixels) {
    // The colon keeps the two parts apart: without it, "3" at 12 pixels and "23" at 1 would share
    // the key "123".
    std::string key = std::to_string(pixels) + ":" + std::string(text);
    auto found = sizes_.find(key);
    if (found != sizes_.end()) return found->second;
    if (sizes_.size() >= kMostKept) sizes_.clear();
    Size size{QmTextWidth(text.data(), static_cast<int>(text.size()), pixels), QmFontHeight(pixels)};
    sizes_.emplace(std::move(key), size);
    return size;
}

int CanvasTextMeasure::LineSkip(int pixels) {
    return QmLineSkip(pixels);
}

}  // namespace qm::web
