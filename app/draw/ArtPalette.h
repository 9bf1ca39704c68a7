#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draw/DrawList.h"
#include "platform/MathTypes.h"

namespace qm::draw {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Colours a test or a player can look for: units wear their element's colour, the first stage band's
// enemies one of their own (later bands and bosses have theirs, BattleArt), the board's cells another.
Rgb ElementColor(int element);  ///< ice, poison, fire, light
inline constexpr Rgb kEnemyColor{170, 60, 150};
inline constexpr Rgb kFloorColor{92, 104, 84};
inline constexpr Rgb kGroundColor{46, 58, 44};
inline constexpr Rgb kBarColor{12, 12, 16};     ///< beside the virtual screen, on a target of another shape
inline constexpr Rgb kScreenColor{24, 26, 34};  ///< behind the UI where no world is shown

}  // namespace qm::draw

// The colours the sprite pictures share, so that a gold coin or an ice mark looks the same on every screen.
namespace qm::draw::art {

inline constexpr Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
inline constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr Color kGold{0.95f, 0.78f, 0.2f, 1.0f};
inline constexpr Color kGem{0.45f, 0.85f, 0.95f, 1.0f};
inline constexpr Color kSteel{0.72f, 0.74f, 0.8f, 1.0f};
inline constexpr Color kRed{0.86f, 0.24f, 0.2f, 1.0f};
inline constexpr Color kBlue{0.3f, 0.55f, 1.0f, 1.0f};
inline constexpr Color kNeutral{0.62f, 0.6f, 0.7f, 1.0f};

inline Color FromRgb(Rgb c, float a = 1.0f) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}

// The battle's element colours, so items and units look alike: ice, poison, fire, light.
inline Color ElementColour(int element) {
    return FromRgb(ElementColor(element));
}

inline Color Shade(Color c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

// A colour channel as a byte.
inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline Rgba ToRgba(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace qm::draw::art
