#include "platform/Label.h"

namespace qm {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "[RRGGBB]" at pos; false when the text there is no colour mark.
bool ReadColourMark(const std::string& s, size_t pos, Color& out) {
    if (pos + 8 > s.size() || s[pos] != '[' || s[pos + 7] != ']') return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(s[pos + 1 + 2 * i]);
        int lo = HexDigit(s[pos + 2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = hi * 16 + lo;
    }
    out.r = static_cast<float>(channels[0]) / 255.0f;
    out.g = static_cast<float>(channels[1]) / 255.0f;
    out.b = static_cast<float>(channels[2]) / 255.0f;
    return true;
}

bool IsEndMark(const std::string& s, size_t pos) {
    return s.compare(pos, 3, "[-]") == 0;
}

}  // namespace

std::vector<LabelRun> Label::ParseRuns(const std::string& source, Color tint) {
    std::vector<LabelRun> runs;
    std::vector<Color> colours{tint};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == colours.back()) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, colours.back()});
        }
        pending.clear();
    };
    // '[' is plain ASCII, never inside a UTF-8 sequence, so Korean text passes through untouched.
    size_t pos = 0;
    while (pos < source.size()) {
        Color marked = tint;
        if (source[pos] == '[' && ReadColourMark(source, pos, marked)) {
            flush();
            colours.push_back(marked);
            pos += 8;
        } else if (source[pos] == '[' && IsEndMark(source, pos)) {
            // An end with no colour open is dropped, as the toolkit always did.
            flush();
            if (colours.size() > 1) colours.pop_back();
            pos += 3;
        } else {
            pending += source[pos++];
        }
    }
    flush();
    return runs;
}

std::vector<LabelRun> Label::Runs() const {
    if (markup) return ParseRuns(text, color);
    if (text.empty()) return {};
    std::string shown = text;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown[i] = ' ';
        } else if (byte == 0xC2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(shown[i + 1]) <= 0x9F) {
            shown.replace(i, 2, " ");  // a control character of the second block, U+0080 to U+009F
        }
    }
    return {{shown, color}};
}

std::string Label::PlainText() const {
    std::string plain;
    for (const LabelRun& run : Runs()) plain += run.text;
    return plain;
}

}  // namespace qm
