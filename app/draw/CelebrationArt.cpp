#include "draw/CelebrationArt.h"

#include <algorithm>
#include <cmath>

#include "draw/ArtPalette.h"
#include "draw/Shapes.h"

namespace qm::draw {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

Point Along(Point c, float angle, float radius) {
    return {c.x + radius * std::cos(angle), c.y - radius * std::sin(angle)};
}

}  // namespace

float CelebrationArt::ScaleAt(float progress) {
    if (progress < kBuildUp) {
        const float k = progress / kBuildUp;
        return 0.35f + 0.65f * k * k;
    }
    // Overshoot to 1.15, back to 1.
    const float k = std::min(1.0f, (progress - kBuildUp) / 0.25f);
    return 1.0f + 0.15f * std::sin(k * kPi);
}

void CelebrationArt::Behind(Point centre, float size, Color color, int tier, float progress, float now) {
    tier = std::clamp(tier, 1, 4);
    const int rays = 4 + 4 * tier;
    const float turn = now * 0.35f;
    if (progress < kBuildUp) {
        // Light gathers: a ring closing in on the picture, brighter as it comes.
        const float k = progress / kBuildUp;
        art_.Ring(centre, size * (2.2f - 1.2f * k), std::max(2.0f, size * 0.06f),
                  art::WithAlpha(color, 0.3f + 0.6f * k));
        art_.FillCircle(centre, size * 0.9f * k, art::WithAlpha(color, 0.25f * k));
        return;
    }
    // Once over, nothing stays behind it, so the texts around it read calmly.
    if (progress >= 1.0f) return;
    const float after = (progress - kBuildUp) / (1.0f - kBuildUp);  // 0 to 1 through the burst
    const float reach = size * (1.8f + 0.35f * static_cast<float>(tier)) * (0.7f + 0.3f * after);
    // Rays shoot out bright and fade as they turn.
    for (int i = 0; i < rays; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(rays) + turn;
        const float half = kPi / static_cast<float>(rays) * 0.45f;
        art_.FillPolygon({centre, Along(centre, a - half, reach), Along(centre, a + half, reach)},
                         art::WithAlpha(color, 0.6f * (1.0f - after)));
    }
    art_.FillCircle(centre, size * 1.1f, art::WithAlpha(color, 0.16f + 0.3f * (1.0f - after)));
    // The burst: a ring racing out and sparks flying, more of them for a higher tier.
    art_.Ring(centre, size * (0.9f + 1.6f * after), std::max(2.0f, size * 0.08f * (1.0f - after)),
              art::WithAlpha(art::kWhite, 0.9f * (1.0f - after)));
    const int sparks = 6 + 6 * tier;
    for (int i = 0; i < sparks; ++i) {
        const float a = kTwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sparks);
        const float far = size * (1.0f + (1.4f + 0.25f * static_cast<float>(i % 3)) * after);
        const float r = size * (0.05f + 0.015f * static_cast<float>(tier)) * (1.0f - 0.7f * after);
        const Point p = Along(centre, a, far);
        art_.FillCircle(p, r + 1.5f, art::WithAlpha(art::kInk, 0.5f * (1.0f - after)));
        art_.FillCircle(p, r, art::WithAlpha(i % 2 == 0 ? art::kWhite : color, 1.0f - after));
    }
}

}  // namespace qm::draw
