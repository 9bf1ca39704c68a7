#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/MathTypes.h"
#include "play/Renderer.h"

// The colours the sprite pictures share, so that a gold coin or an ice mark looks the same on every screen.
namespace qm::play::art {

inline constexpr Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
inline constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr Color kGold{0.95f, 0.78f, 0.2f, 1.0f};
inline constexpr Color kGem{0.45f, 0.85f, 0.95f, 1.0f};
inline constexpr Color kSteel{0.72f, 0.74f, 0.8f, 1.0f};
inline constexpr Color kRed{0.86f, 0.24f, 0.2f, 1.0f};
inline constexpr Color kBlue{0.3f, 0.55f, 1.0f, 1.0f};
inline constexpr Color kNeutral{0.62f, 0.6f, 0.7f, 1.0f};

// The battle's element colours, so items and units look alike: ice, poison, fire, light.
inline Color ElementColour(int element) {
    Renderer::Rgb rgb = Renderer::ElementColor(element);
    return {rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1.0f};
}

inline Color Shade(Color c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

// A colour channel as a byte, for SDL.
inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace qm::play::art
