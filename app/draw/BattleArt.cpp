/*
 * Draws the battle's units, enemies, shots and hit effects out of flat discs, polygons and lines
 * sent to art_. The two PoseOf functions turn the game state at time `now` into small pose values,
 * and Unit and Enemy turn those poses into shapes; shots and effects take their direction,
 * progress or clock directly. Nothing is remembered here between frames, so the same inputs give
 * the same picture. Later shapes cover earlier ones, which makes the order of the calls the
 * layering: an enlarged ink shape goes down first and its fill on top. Sizes are fractions of the
 * caller's radius or unit, many line widths have a floor in pixels so they survive small scales,
 * and y grows downwards.
 */
#include "draw/BattleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/EnemyInfo.h"
#include "draw/ArtPalette.h"
#include "draw/Shapes.h"
#include "effects/EnemyLook.h"
#include "platform/Animator.h"

namespace qm::draw {

namespace {

using art::FromRgb;
using art::kInk;
using art::Shade;
using art::WithAlpha;

constexpr Color kSkin{0.98f, 0.84f, 0.68f, 1.0f};
constexpr Color kWood{0.55f, 0.34f, 0.16f, 1.0f};
constexpr Color kSilver{0.86f, 0.88f, 0.94f, 1.0f};
constexpr Color kGoldTrim{1.0f, 0.8f, 0.2f, 1.0f};
// Status marks keep clear of the element colours, which a unit's pixels are told by.
constexpr Color kSlowMark{0.55f, 0.8f, 1.0f, 0.55f};
// The alpha here is a starting value: StatusMarks multiplies it by what is left of a bubble's
// life.
constexpr Color kPoisonMark{0.5f, 0.92f, 0.42f, 0.9f};

constexpr float kTwoPi = 2.0f * kPi;
// One full breath, in and out, takes this long; PoseOf divides the clock by it.
constexpr float kBreathSeconds = 1.8f;
// The wind-up before a shot leaves, as the attack routine waits it: six or four tenths and a frame each.
constexpr float kArcherWindUp = 6.0f * (0.1f + 1.0f / 45.0f);
// This comes to about 0.49 seconds against the archer's 0.73. PoseOf divides by these, so if the
// attack routine's waits change and these don't, the bow is fully drawn before or after the shot
// really leaves.
constexpr float kWizardWindUp = 4.0f * (0.1f + 1.0f / 45.0f);
// How long the follow-through lasts after the wind-up: the archer's forward snap and the wizard's
// ring both run over it.
constexpr float kReleaseSeconds = 0.18f;

// Blends the three colour channels and keeps the alpha of `a`; the alpha of `b` is ignored, so
// mixing towards an opaque white leaves a fading shape as transparent as it was. `t` is not
// clamped, so callers keep it within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Uses floor rather than truncation, so the result stays in the range from 0 up to 1 for negative
// input too: -0.25 gives 0.75.
float Fraction(float v) {
    return v - std::floor(v);
}

// A plain substring test that respects case, so "Attack" matches a longer state name that contains
// it but not "attack".
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Angles run counter-clockwise from the right, as in mathematics; the sine is subtracted because
// screen y grows downwards, so a quarter turn points up.
Point Along(Point c, float angle, float radius) {
    return {c.x + radius * std::cos(angle), c.y - radius * std::sin(angle)};
}

}  // namespace

// Starts from the breathing pose, then adds the pop-in, and last the attack or merge progress. The
// early returns leave whatever was set so far, so a unit without an animator still breathes.
BattleArt::UnitPose BattleArt::PoseOf(const Animator* animator, bool archer, uint64_t id, Point aim,
                                      float now) {
    UnitPose pose;
    pose.aim = aim;
    // Out of phase between units, so a still board breathes unevenly, as a crowd does.
    const float phase = Fraction(static_cast<float>(id % 1000u) * 0.618034f) * kTwoPi;
    // The phase steps by the golden ratio's fraction per id, which spreads neighbouring ids
    // widely: ids 1, 2 and 3 start at about 0.62, 0.24 and 0.85 of a breath. The modulo keeps the
    // product small enough for a float to hold its fraction well; ids 1000 apart breathe together.
    const float breath = std::sin(now * kTwoPi / kBreathSeconds + phase);
    // The breath is between -1 and 1, so the figure's size swings by 1.5 percent and its height by
    // a twentieth of the radius. Unit also takes the grade 4 glow from this bob.
    pose.scale = 1.0f + 0.015f * breath;
    pose.bob = 0.05f * breath;
    if (animator == nullptr) return pose;
    // A negative time means there is no moment to measure from, here and for stateStartedAt below.
    if (animator->shownAt() >= 0.0f) {
        // The pop overshoots and settles: the scale climbs to 1.15 at k = 0.6, then eases down to
        // 1 at k = 1, where it joins the plain breathing scale without a jump. At k = 0.3 the
        // factor is 0.575. The floor of 0.05 keeps the figure from having no size at the first
        // instant.
        const float k = (now - animator->shownAt()) / kPopSeconds;
        if (k >= 0.0f && k < 1.0f)
            pose.scale *= k < 0.6f ? std::max(0.05f, 1.15f * k / 0.6f) : 1.15f - 0.15f * (k - 0.6f) / 0.4f;
    }
    if (animator->stateStartedAt() < 0.0f) return pose;
    const float t = now - animator->stateStartedAt();
    const std::string& state = animator->GetCurrentState();
    // Attack states are matched by substring, but "Merge" below must be the whole name.
    if (Contains(state, "Attack")) {
        const float windUp = archer ? kArcherWindUp : kWizardWindUp;
        // Wind-up and release are back to back and do not overlap. For an archer, t = 0.37 gives a
        // draw of about 0.5, and t = 0.82 is past the 0.73 wind-up and gives a release of about
        // 0.5. Once both are over, the pose is the breathing one again even if the state has not
        // changed.
        if (t >= 0.0f && t < windUp) {
            pose.draw = t / windUp;
        } else if (t >= windUp && t < windUp + kReleaseSeconds) {
            // Zero is a real value here, the first instant of the release, which is why the
            // drawing code tests release and merge with >= 0 but draw with > 0.
            pose.release = (t - windUp) / kReleaseSeconds;
        }
    } else if (state == "Merge" && t >= 0.0f && t < kMergeSeconds) {
        // Progress from 0 up to 1; Unit hands it to MergeBurst.
        pose.merge = t / kMergeSeconds;
    }
    return pose;
}

// Either pointer may be null, and the fields that depend on it then keep their defaults. The boss
// is found by the model's name alone, the rest comes from the look and the enemy's info.
BattleArt::EnemyPose BattleArt::PoseOf(const EnemyInfo* info, const EnemyLook* look, const std::string& model,
                                       float now) {
    EnemyPose pose;
    pose.time = now;
    // The order of these names is the boss number used by BossColor, by the spike tables in Enemy
    // and by its tests for wings, horns and tusks, so a change here must be made in all of them.
    // The search does not stop at a match: if a name held two of the words, the later one would
    // win.
    static constexpr const char* kBosses[] = {"golem", "orc", "troll", "demon", "dragon"};
    for (int i = 0; i < 5; ++i)
        if (Contains(model, kBosses[i])) pose.boss = i;
    if (look != nullptr) {
        pose.band = std::clamp(look->band, 0, EnemyLook::kBands - 1);
        // The step follows the distance walked and not the clock, so an enemy that stands still
        // stops its legs, wings or jaw. Enemy takes sin(step * pi), which makes a full swing for
        // every 1.25 units of distance walked.
        pose.step = look->walked * 1.6f;
        // The flash starts at 1 on the hit and falls evenly to 0; a quarter of the way through
        // kFlashSeconds it is 0.75. A negative hitAt counts as not hit.
        const float since = now - look->hitAt;
        if (look->hitAt >= 0.0f && since >= 0.0f && since < kFlashSeconds)
            pose.flash = 1.0f - since / kFlashSeconds;
    }
    if (info != nullptr) {
        // Both ends are excluded: 0 and 100 or more give no slow mark on the ground.
        pose.slowed = info->fFrozenValue > 0.0f && info->fFrozenValue < 100.0f;
        pose.poisoned = info->bPoisonState;
    }
    return pose;
}

Rgb BattleArt::BandColor(int band) {
    // A slime, a bat, a beetle, a skull and a wraith: each band a hue of its own, none an element's.
    static constexpr Rgb kColors[EnemyLook::kBands] = {
        kEnemyColor, {150, 40, 60}, {120, 110, 150}, {214, 202, 170}, {78, 48, 112}};
    // The table's size follows EnemyLook::kBands. Raising that constant without adding a colour
    // still compiles and leaves the new band black, since missing entries are zero.
    return kColors[std::clamp(band, 0, EnemyLook::kBands - 1)];
}

// The index is the one PoseOf finds: golem, orc, troll, demon, dragon. It is clamped, so a number
// outside the table takes the nearest end.
Rgb BattleArt::BossColor(int boss) {
    static constexpr Rgb kColors[5] = {
        {130, 126, 118}, {112, 128, 52}, {92, 112, 128}, {176, 30, 36}, {40, 96, 88}};
    return kColors[std::clamp(boss, 0, 4)];
}

// A convex shape with a dark outline of about `line` pixels around it.
void BattleArt::Outlined(const std::vector<Point>& points, Color fill, float line, Color ink) {
    // The centre is the average of the corners, so the list must not be empty: the division by its
    // size would give no usable point.
    Point centre{0.0f, 0.0f};
    for (Point p : points) centre = {centre.x + p.x, centre.y + p.y};
    centre = {centre.x / static_cast<float>(points.size()), centre.y / static_cast<float>(points.size())};
    std::vector<Point> outer = points;
    for (Point& p : outer) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        // The floor avoids a division by zero for a corner that lies on the centre. Corners move
        // out by `line` along the ray from the centre, so the edges between them move by less; on
        // an equal-sided triangle the border along the edges is half of `line`.
        const float d = std::max(1e-3f, std::hypot(dx, dy));
        p = {p.x + dx / d * line, p.y + dy / d * line};
    }
    // The ink is a whole larger shape below the fill, not a stroke, so it must be drawn first.
    art_.FillPolygon(outer, ink);
    art_.FillPolygon(points, fill);
}

// A round body with spikes, each spike its own triangle so that no fill crosses the concave parts.
void BattleArt::Spiked(Point c, float outer, float inner, int tips, Color color) {
    // The loop takes the even points as tips and joins each to the points on either side of it.
    // The modulo closes the ring, so the first tip gets the last point as its neighbour.
    const std::vector<Point> points = Star(c, outer, inner, tips);
    for (size_t i = 0; i < points.size(); i += 2)
        art_.FillPolygon(
            {points[i], points[(i + 1) % points.size()], points[(i + points.size() - 1) % points.size()]},
            color);
    // The disc fills the middle that the triangles leave open, and is two percent larger than the
    // inner radius so that no seam shows where they meet it.
    art_.FillCircle(c, inner * 1.02f, color);
}

// Draws the element's emblem around `c`, with `s` as its rough half-size. Elements 0, 1 and 2 have
// their own shapes and every other number gets the star.
void BattleArt::Crest(int element, Point c, float s, float line) {
    const Color ink = kInk;
    switch (element) {
        case 0:  // three ice spikes, the middle one tallest
            for (int i = -1; i <= 1; ++i) {
                const float x = c.x + static_cast<float>(i) * s * 0.55f;
                const float h = i == 0 ? s * 1.25f : s * 0.85f;
                Outlined({{x, c.y - h}, {x + s * 0.3f, c.y + s * 0.35f}, {x - s * 0.3f, c.y + s * 0.35f}},
                         {0.86f, 0.96f, 1.0f, 1.0f}, line, ink);
            }
            break;
        case 1:  // a drop, point up
            // The drop is built in layers: the ink disc, then the outlined point, then the
            // coloured disc. The last one covers the ink along the point's lower edge, so the two
            // parts read as one drop with a single outline.
            art_.FillCircle({c.x, c.y + s * 0.25f}, s * 0.62f + line, ink);
            Outlined({{c.x, c.y - s * 1.05f},
                      {c.x + s * 0.55f, c.y + s * 0.1f},
                      {c.x - s * 0.55f, c.y + s * 0.1f}},
                     {0.3f, 0.82f, 0.5f, 1.0f}, line, ink);
            art_.FillCircle({c.x, c.y + s * 0.25f}, s * 0.62f, {0.3f, 0.82f, 0.5f, 1.0f});
            art_.FillCircle({c.x - s * 0.2f, c.y + s * 0.1f}, s * 0.16f, {0.85f, 1.0f, 0.85f, 1.0f});
            break;
        case 2: {  // a flame: a wide lick and a bright core
            const std::vector<Point> outer{{c.x, c.y - s * 1.3f},
                                           {c.x + s * 0.5f, c.y - s * 0.45f},
                                           {c.x + s * 0.62f, c.y + s * 0.25f},
                                           {c.x + s * 0.3f, c.y + s * 0.6f},
                                           {c.x - s * 0.3f, c.y + s * 0.6f},
                                           {c.x - s * 0.62f, c.y + s * 0.25f},
                                           {c.x - s * 0.5f, c.y - s * 0.45f}};
            Outlined(outer, {1.0f, 0.45f, 0.1f, 1.0f}, line, ink);
            art_.FillPolygon({{c.x, c.y - s * 0.55f},
                              {c.x + s * 0.3f, c.y + s * 0.15f},
                              {c.x, c.y + s * 0.45f},
                              {c.x - s * 0.3f, c.y + s * 0.15f}},
                             {1.0f, 0.9f, 0.35f, 1.0f});
            break;
        }
        default: {  // a four-point star with a round heart
            const Color light{1.0f, 0.97f, 0.55f, 1.0f};
            for (int i = 0; i < 4; ++i) {
                const float a = kPi * 0.5f * static_cast<float>(i);
                const Point tip = Along(c, a, s * 1.15f);
                const Point left = Along(c, a + kPi * 0.5f, s * 0.3f);
                const Point right = Along(c, a - kPi * 0.5f, s * 0.3f);
                // The four arms share the centre, so the ink of a later arm runs across the
                // earlier ones. The heart drawn after the loop, with a radius of 0.38s against the
                // arms' half-width of 0.3s, hides those crossings.
                Outlined({tip, left, right}, light, line, ink);
            }
            art_.FillCircle(c, s * 0.38f, light);
            break;
        }
    }
}

// Layers from the back: the shadow, the grade 4 glow, the merge burst, the figure, then the grade
// marks on top of it. The shadow and the burst use the plain radius while the figure, glow and
// marks use the scaled one, so popping in or breathing does not resize the ground shadow.
void BattleArt::Unit(bool archer, int element, int grade, Point at, float r, const UnitPose& pose,
                     float alpha) {
    const float size = r * pose.scale;
    const Point c{at.x, at.y - pose.bob * r};
    const Color body = WithAlpha(art::ElementColour(element), alpha);
    // Shadow on the cell, so the figure stands on it.
    art_.FillEllipse({at.x, at.y + r * 0.82f}, r * 0.72f, r * 0.2f, {0.0f, 0.0f, 0.0f, 0.28f * alpha});
    if (grade >= 4) {
        // With the bob between -0.05 and 0.05 this runs from 0.14 to 0.30, so it stays positive. A
        // larger bob in PoseOf would need a smaller factor here.
        const float glow = 0.22f + 1.6f * pose.bob;  // swells with the breath
        art_.FillCircle(c, size * 1.22f, WithAlpha(kGoldTrim, glow * alpha));
    }
    // Drawn before the figure, so the new unit stands in front of its own sparks.
    if (pose.merge >= 0.0f) MergeBurst(grade, c, r, pose.merge);
    if (archer) {
        Archer(element, c, size, pose, body, alpha);
    } else {
        Wizard(element, c, size, pose, body, alpha);
    }
    GradeMarks(element, grade, c, size, alpha);
}

// The whole figure, with hood, crest and bow, is placed from the leaning point `b`, so a lean
// shifts it as one piece. The cloak goes down first, the hood overlaps its tip, and the bow comes
// last, in front.
void BattleArt::Archer(int element, Point c, float r, const UnitPose& pose, Color body, float alpha) {
    const float line = std::max(1.5f, r * 0.09f);
    const Color ink = WithAlpha(kInk, alpha);
    // An aim straight up or down counts as facing right. The side mirrors the bow and turns the
    // lean, so that backwards means away from the target.
    const float side = pose.aim.x < 0.0f ? -1.0f : 1.0f;
    // Leans back while drawing, snaps forward on the release.
    const float lean = (pose.draw > 0.0f ? -pose.draw * 0.1f : 0.0f) +
                       (pose.release >= 0.0f ? 0.1f * (1.0f - pose.release) : 0.0f);
    // The lean reaches -0.1 at full draw and jumps to 0.1 as the release begins, then dies away to
    // 0. With a radius of 40 that is 4 pixels back, then 4 pixels forward.
    const Point b{c.x + side * lean * r, c.y};
    // The cloak: a tall triangle with its lit left half.
    Outlined({{b.x, b.y - r * 0.55f}, {b.x + r * 0.74f, b.y + r * 0.78f}, {b.x - r * 0.74f, b.y + r * 0.78f}},
             body, line, ink);
    art_.FillPolygon({{b.x - r * 0.04f, b.y - r * 0.42f},
                      {b.x - r * 0.16f, b.y + r * 0.7f},
                      {b.x - r * 0.6f, b.y + r * 0.7f}},
                     WithAlpha(Shade(body, 1.25f), alpha));
    // The hood and the face in it.
    const Point head{b.x, b.y - r * 0.5f};
    art_.FillCircle(head, r * 0.36f + line, ink);
    art_.FillCircle(head, r * 0.36f, WithAlpha(Shade(body, 0.75f), alpha));
    art_.FillCircle({head.x, head.y + r * 0.06f}, r * 0.22f, WithAlpha(kSkin, alpha));
    art_.FillCircle({head.x - r * 0.08f, head.y + r * 0.05f}, r * 0.045f, ink);
    art_.FillCircle({head.x + r * 0.08f, head.y + r * 0.05f}, r * 0.045f, ink);
    Crest(element, {head.x, head.y - r * 0.5f}, r * 0.24f, line * 0.8f);
    Bow({b.x + side * r * 0.7f, b.y + r * 0.1f}, r, side, pose.draw, alpha);
}

// A bow held at the grip, bent away from the body; the string comes back as it is drawn.
void BattleArt::Bow(Point grip, float r, float side, float draw, float alpha) {
    const float line = std::max(1.5f, r * 0.1f);
    const Color ink = WithAlpha(kInk, alpha);
    std::vector<Point> arc;
    // Seven points from -0.42 pi to 0.42 pi, so the fourth lies level with the grip and the ends
    // are the lower and upper tips. The belly sits 0.16r towards the target and the tips about
    // 0.05r behind the grip.
    for (int i = 0; i <= 6; ++i) {
        const float a = (-0.42f + 0.14f * static_cast<float>(i)) * kPi;
        arc.push_back(
            {grip.x + side * (std::cos(a) * r * 0.28f - r * 0.12f), grip.y - std::sin(a) * r * 0.62f});
    }
    // All the ink goes down before any of the wood; done segment by segment, the ink of the next
    // piece would cut across the wood at the joint.
    for (size_t i = 0; i + 1 < arc.size(); ++i) art_.ThickLine(arc[i], arc[i + 1], line * 1.9f, ink);
    for (size_t i = 0; i + 1 < arc.size(); ++i)
        art_.ThickLine(arc[i], arc[i + 1], line, WithAlpha(kWood, alpha));
    // The string is two straight pieces meeting at this point, which moves from 0.12r behind the
    // grip at rest to 0.47r at full draw.
    const Point pull{grip.x - side * r * (0.12f + 0.35f * draw), grip.y};
    const float string = std::max(1.0f, line * 0.45f);
    art_.ThickLine(arc.front(), pull, string, WithAlpha(kSilver, alpha));
    art_.ThickLine(pull, arc.back(), string, WithAlpha(kSilver, alpha));
    // The arrow shows while the string is being drawn and disappears with the release, when PoseOf
    // no longer sets a draw; from then on the flying arrow is the business of Shot.
    if (draw > 0.0f) {
        art_.ThickLine(pull, {grip.x + side * r * 0.4f, grip.y}, string * 1.4f, WithAlpha(kSilver, alpha));
        art_.FillPolygon({{grip.x + side * r * 0.55f, grip.y},
                          {grip.x + side * r * 0.38f, grip.y - r * 0.09f},
                          {grip.x + side * r * 0.38f, grip.y + r * 0.09f}},
                         WithAlpha(kSilver, alpha));
    }
}

// Layered from the robe up: robe, face, beard, eyes, hat, then the staff with its glow and crest.
// The eyes come after the beard and the hat after the face, so that nothing covers them.
void BattleArt::Wizard(int element, Point c, float r, const UnitPose& pose, Color body, float alpha) {
    const float line = std::max(1.5f, r * 0.09f);
    const Color ink = WithAlpha(kInk, alpha);
    const float side = pose.aim.x < 0.0f ? -1.0f : 1.0f;
    // The robe: a bell, lit on its left.
    Outlined({{c.x - r * 0.3f, c.y - r * 0.3f},
              {c.x + r * 0.3f, c.y - r * 0.3f},
              {c.x + r * 0.8f, c.y + r * 0.8f},
              {c.x - r * 0.8f, c.y + r * 0.8f}},
             body, line, ink);
    art_.FillPolygon({{c.x - r * 0.22f, c.y - r * 0.2f},
                      {c.x - r * 0.1f, c.y - r * 0.2f},
                      {c.x - r * 0.3f, c.y + r * 0.72f},
                      {c.x - r * 0.62f, c.y + r * 0.72f}},
                     WithAlpha(Shade(body, 1.25f), alpha));
    // Face and a white beard.
    const Point head{c.x, c.y - r * 0.42f};
    art_.FillCircle(head, r * 0.25f + line, ink);
    art_.FillCircle(head, r * 0.25f, WithAlpha(kSkin, alpha));
    art_.FillPolygon({{head.x - r * 0.24f, head.y + r * 0.02f},
                      {head.x + r * 0.24f, head.y + r * 0.02f},
                      {head.x, head.y + r * 0.5f}},
                     WithAlpha(art::kWhite, alpha));
    art_.FillCircle({head.x - r * 0.08f, head.y - r * 0.02f}, r * 0.045f, ink);
    art_.FillCircle({head.x + r * 0.08f, head.y - r * 0.02f}, r * 0.045f, ink);
    // The pointed hat leans away from the staff.
    const Color hat = WithAlpha(Shade(body, 0.62f), alpha);
    // The brim is drawn before the cone, so the cone's outline stays whole where it stands on the
    // brim.
    art_.FillEllipse({head.x, head.y - r * 0.2f}, r * 0.5f + line, r * 0.13f + line, ink);
    art_.FillEllipse({head.x, head.y - r * 0.2f}, r * 0.5f, r * 0.13f, hat);
    Outlined({{head.x - r * 0.3f, head.y - r * 0.24f},
              {head.x + r * 0.3f, head.y - r * 0.24f},
              {head.x - side * r * 0.22f, head.y - r * 1.0f}},
             hat, line, ink);
    // The staff, its head the element's crest; a spell gathers round it and flashes as it leaves.
    const float x = c.x + side * r * 0.82f;
    const Point top{x, c.y - r * 0.62f};
    // The ink line starts a little lower than the wood, at 0.86r against 0.82r, which leaves an
    // outline under the staff's foot.
    art_.ThickLine({x, c.y + r * 0.86f}, top, line * 2.0f, ink);
    art_.ThickLine({x, c.y + r * 0.82f}, top, line, WithAlpha(kWood, alpha));
    // The gathering light grows from 0.2r to 0.5r over the wind-up. On the release it gives way to
    // a ring that widens from 0.4r to 0.9r as it fades out. The crest is drawn after both, so the
    // element stays readable.
    if (pose.draw > 0.0f)
        art_.FillCircle(top, r * (0.2f + 0.3f * pose.draw),
                        WithAlpha(art::kWhite, 0.25f + 0.35f * pose.draw));
    if (pose.release >= 0.0f)
        art_.Ring(top, r * (0.4f + 0.5f * pose.release), line,
                  WithAlpha(art::kWhite, (1.0f - pose.release) * alpha));
    Crest(element, {top.x, top.y - r * 0.12f}, r * 0.22f, line * 0.8f);
}

// Grade on the figure: an emblem that grows with it, a sash from grade 2 (silver, then gold), and a
// second gold band at grade 4 (whose glow is drawn behind the figure).
void BattleArt::GradeMarks(int element, int grade, Point c, float r, float alpha) {
    const float line = std::max(1.5f, r * 0.09f);
    if (grade >= 2) {
        // Grade 2 is silver, 3 and above are gold. The grade 4 band below mirrors this one, so the
        // two cross on the chest.
        const Color sash = WithAlpha(grade >= 3 ? kGoldTrim : kSilver, alpha);
        art_.ThickLine({c.x - r * 0.34f, c.y - r * 0.12f}, {c.x + r * 0.5f, c.y + r * 0.62f}, line * 1.6f,
                       sash);
    }
    if (grade >= 4)
        art_.ThickLine({c.x + r * 0.34f, c.y - r * 0.12f}, {c.x - r * 0.5f, c.y + r * 0.62f}, line * 1.6f,
                       WithAlpha(kGoldTrim, alpha));
    // The emblem's base size goes from 0.16r at grade 1 to 0.28r at grade 4. At a radius of 50 and
    // grade 1 that is 8: an ink disc of 10, a white one of 6.85 inside it, and the element mark at
    // 6.
    const float m = r * (0.12f + 0.04f * static_cast<float>(grade));
    const Point mark{c.x, c.y + r * 0.4f};
    art_.FillCircle(mark, m * 1.25f, WithAlpha(kInk, alpha));
    art_.FillCircle(mark, m * 1.25f - line * 0.7f, WithAlpha(art::kWhite, alpha));
    art_.ElementMark(element, mark, m * 0.75f, std::max(1.2f, line * 0.7f), WithAlpha(kInk, alpha));
}

// The two units gather into the new one, then burst: more, bigger and brighter sparks by grade.
void BattleArt::MergeBurst(int grade, Point c, float r, float t) {
    // Grade 1 gives 10 sparks and grade 4 gives 22, spread evenly round the circle.
    const int sparks = 6 + 4 * grade;
    const bool bright = grade >= 3;
    const Color spark = bright ? Color{1.0f, 0.86f, 0.3f, 1.0f} : Color{0.92f, 0.95f, 1.0f, 1.0f};
    constexpr float kGather = 0.3f;
    for (int i = 0; i < sparks; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sparks);
        float distance, size, fade;
        // The first 30 percent draws the sparks in from 1.6r to 0.4r while they brighten. The
        // second part starts from the same 0.4r, so they turn round without a jump, then fly out
        // to 1.8r, or 2.4r from grade 3, and fade to nothing.
        if (t < kGather) {
            const float k = t / kGather;
            distance = r * (1.6f - 1.2f * k);
            size = r * 0.08f;
            fade = 0.5f + 0.5f * k;
        } else {
            const float k = (t - kGather) / (1.0f - kGather);
            distance = r * (0.4f + (bright ? 2.0f : 1.4f) * k);
            size = r * (bright ? 0.16f : 0.11f) * (1.0f - k * 0.6f);
            fade = 1.0f - k;
        }
        art_.FillCircle(Along(c, a, distance), size, WithAlpha(spark, fade));
    }
    if (t >= kGather) {
        // The ring and the grade 4 flash belong to the burst, so their progress is counted from
        // the end of the gathering. The flash shrinks from 1.4r to 0.7r while the ring widens.
        const float k = (t - kGather) / (1.0f - kGather);
        art_.Ring(c, r * (0.5f + (bright ? 1.8f : 1.2f) * k), std::max(1.5f, r * (bright ? 0.16f : 0.1f)),
                  WithAlpha(spark, 1.0f - k));
        if (grade >= 4)
            art_.FillCircle(c, r * 1.4f * (1.0f - k * 0.5f), WithAlpha(art::kWhite, 0.45f * (1.0f - k)));
    }
}

// The colour is settled first, in the order status tint, hit flash, alpha; the ground marks, body
// and face then use it. Bosses share one build with variations and each band has a body of its
// own. Status marks go on last, over either.
void BattleArt::Enemy(const EnemyPose& pose, Point at, float r, Color tint) {
    const bool boss = pose.boss >= 0;
    Color body = FromRgb(boss ? BossColor(pose.boss) : BandColor(pose.band));
    // The battle's status tint colours the body half-way, so the kind still shows through it.
    if (tint.r < 0.99f || tint.g < 0.99f || tint.b < 0.99f)
        body = Mix(body, {tint.r, tint.g, tint.b, 1.0f}, 0.55f);
    // The flash is mixed in after the tint, so a hit still whitens a tinted enemy. The ink is
    // lightened less than the body, which keeps the outline visible at full flash.
    Color ink = kInk;
    if (pose.flash > 0.0f) {
        body = Mix(body, art::kWhite, 0.9f * pose.flash);
        ink = Mix(ink, art::kWhite, 0.6f * pose.flash);
    }
    // The tint's alpha fades the whole enemy. It has to be set before `light` is made below,
    // because Shade copies the alpha it is given.
    body.a = ink.a = tint.a;
    const float line = std::max(1.5f, r * 0.12f);
    // Zero at each whole step and swinging between -1 and 1. Its absolute value lifts the body by
    // up to 0.12r, so there is one hop per step; the shadow uses `at` and stays on the ground.
    const float walk = std::sin(pose.step * kPi);
    const Point c{at.x, at.y - std::fabs(walk) * r * 0.12f};
    art_.FillEllipse({at.x, at.y + r * 0.85f}, r * 0.8f, r * 0.2f, {0.0f, 0.0f, 0.0f, 0.28f * tint.a});
    if (pose.slowed) art_.FillEllipse({at.x, at.y + r * 0.85f}, r * 1.05f, r * 0.3f, kSlowMark);
    const Color light = Shade(body, 1.3f);
    const Color eye =
        pose.band == 4 && !boss ? Color{1.0f, 0.78f, 0.9f, tint.a} : Color{1.0f, 1.0f, 1.0f, tint.a};
    // Takes the eye line as a screen height, not an offset, and centres the pair on the body. The
    // pupils sit a little low, which makes enemies look downwards.
    auto eyes = [&](float y, float apart, float size) {
        for (float s : {-1.0f, 1.0f}) {
            art_.FillCircle({c.x + s * apart, y}, size, eye);
            art_.FillCircle({c.x + s * apart, y + size * 0.2f}, size * 0.5f, ink);
        }
    };
    if (boss) {
        // Indexed by the boss number without a clamp, unlike BossColor, so the pose must hold 0 to
        // 4, as PoseOf gives. Spikes grow in number and depth along the list, from the golem's 5
        // blunt ones to the dragon's 12 sharp ones.
        static constexpr int kTips[5] = {5, 7, 8, 10, 12};
        static constexpr float kInner[5] = {0.86f, 0.8f, 0.78f, 0.7f, 0.64f};
        // Goes from 0 to 1 and back every 1.2 seconds, taking the halo from 1.45r to 1.55r. It
        // follows the clock, so the halo keeps pulsing on a boss that stands still.
        const float pulse = 0.5f + 0.5f * std::sin(pose.time * kTwoPi / 1.2f);
        art_.FillCircle(c, r * (1.45f + 0.1f * pulse),
                        {1.0f, 0.35f, 0.15f, (0.18f + 0.12f * pulse) * tint.a});
        art_.Ring(c, r * (1.45f + 0.1f * pulse), std::max(1.5f, r * 0.07f),
                  {1.0f, 0.55f, 0.2f, 0.6f * tint.a});
        // Wings and horns come before the body so that it covers their roots.
        if (pose.boss == 4) {  // the dragon's wings
            for (float s : {-1.0f, 1.0f})
                Outlined({{c.x + s * r * 0.6f, c.y - r * 0.3f},
                          {c.x + s * r * 1.5f, c.y - r * (0.8f + 0.15f * walk)},
                          {c.x + s * r * 1.2f, c.y + r * 0.3f}},
                         Shade(body, 0.8f), line, ink);
        }
        if (pose.boss == 3 || pose.boss == 2) {  // horns
            for (float s : {-1.0f, 1.0f})
                Outlined({{c.x + s * r * 0.35f, c.y - r * 0.7f},
                          {c.x + s * r * 0.75f, c.y - r * 1.35f},
                          {c.x + s * r * 0.65f, c.y - r * 0.55f}},
                         {0.95f, 0.9f, 0.8f, tint.a}, line * 0.8f, ink);
        }
        // Spiked draws no outline, so the same shape is drawn twice, first in ink with both radii
        // larger by the line width.
        Spiked(c, r * 1.12f + line, r * kInner[pose.boss] + line, kTips[pose.boss], ink);
        Spiked(c, r * 1.12f, r * kInner[pose.boss], kTips[pose.boss], body);
        art_.FillCircle({c.x - r * 0.25f, c.y - r * 0.25f}, r * 0.22f, WithAlpha(light, 0.6f * tint.a));
        eyes(c.y - r * 0.12f, r * 0.3f, r * 0.17f);
        // Angry brows, then a mouth with tusks for the orc.
        for (float s : {-1.0f, 1.0f})
            art_.ThickLine({c.x + s * r * 0.12f, c.y - r * 0.3f}, {c.x + s * r * 0.48f, c.y - r * 0.42f},
                           line, ink);
        art_.ThickLine({c.x - r * 0.3f, c.y + r * 0.3f}, {c.x + r * 0.3f, c.y + r * 0.3f}, line, ink);
        if (pose.boss == 1)
            for (float s : {-1.0f, 1.0f})
                art_.FillPolygon({{c.x + s * r * 0.2f, c.y + r * 0.32f},
                                  {c.x + s * r * 0.32f, c.y + r * 0.32f},
                                  {c.x + s * r * 0.26f, c.y + r * 0.08f}},
                                 art::kWhite);
        // The crown sets every boss apart from the crowd.
        const float top = c.y - r * 1.05f;
        // The ink bar is the outline of the crown's band. The three points come next and the gold
        // band last, covering the outlines along their feet so that the crown looks like one
        // piece.
        art_.FillRect(c.x - r * 0.45f - line, top - r * 0.1f, r * 0.9f + line * 2.0f, r * 0.15f + line, ink);
        for (int i = 0; i < 3; ++i) {
            const float x = c.x + (static_cast<float>(i) - 1.0f) * r * 0.45f;
            const float h = i == 1 ? r * 0.42f : r * 0.32f;
            Outlined({{x, top - h}, {x + r * 0.18f, top + r * 0.05f}, {x - r * 0.18f, top + r * 0.05f}},
                     kGoldTrim, line * 0.7f, ink);
        }
        art_.FillRect(c.x - r * 0.45f, top - r * 0.08f, r * 0.9f, r * 0.13f, kGoldTrim);
    } else {
        switch (pose.band) {
            case 0: {  // a slime that squashes as it hops
                // Width is multiplied and height divided by the same number, so the area stays the
                // same: at 1.08 the slime is 1.03r wide and 0.72r high to each side. One cycle
                // takes one step, in time with the hop.
                const float squash = 1.0f + 0.08f * std::sin(pose.step * kTwoPi);
                const Point s{c.x, c.y + r * 0.1f};
                art_.FillEllipse(s, r * 0.95f * squash + line, r * 0.78f / squash + line, ink);
                art_.FillEllipse(s, r * 0.95f * squash, r * 0.78f / squash, body);
                art_.FillEllipse({s.x - r * 0.35f, s.y - r * 0.35f}, r * 0.22f, r * 0.14f,
                                 WithAlpha(light, 0.8f * tint.a));
                eyes(s.y - r * 0.05f, r * 0.3f, r * 0.16f);
                break;
            }
            case 1: {  // a bat: its wings beat with its steps
                // Both wings get the same offset and so beat together. The outer tip moves by the
                // full amount and the lower corner by half, which bends the wing as it beats.
                const float flap = walk * r * 0.35f;
                for (float s : {-1.0f, 1.0f})
                    Outlined({{c.x + s * r * 0.35f, c.y - r * 0.2f},
                              {c.x + s * r * 1.25f, c.y - r * 0.55f + flap},
                              {c.x + s * r * 0.95f, c.y + r * 0.3f + flap * 0.5f},
                              {c.x + s * r * 0.45f, c.y + r * 0.3f}},
                             Shade(body, 0.8f), line, ink);
                for (float s : {-1.0f, 1.0f})
                    Outlined({{c.x + s * r * 0.18f, c.y - r * 0.45f},
                              {c.x + s * r * 0.42f, c.y - r * 0.95f},
                              {c.x + s * r * 0.5f, c.y - r * 0.35f}},
                             body, line * 0.8f, ink);
                art_.FillCircle(c, r * 0.62f + line, ink);
                art_.FillCircle(c, r * 0.62f, body);
                eyes(c.y - r * 0.1f, r * 0.24f, r * 0.14f);
                break;
            }
            case 2: {  // a horned beetle on six legs that tread in turn
                for (int i = 0; i < 3; ++i) {
                    const float y = c.y - r * 0.3f + static_cast<float>(i) * r * 0.4f;
                    // The middle pair of legs moves against the front and back pairs; left and
                    // right of a pair move together.
                    const float tread = (i % 2 == 0 ? walk : -walk) * r * 0.12f;
                    for (float s : {-1.0f, 1.0f})
                        art_.ThickLine({c.x + s * r * 0.5f, y}, {c.x + s * r * 1.05f, y + r * 0.15f + tread},
                                       line * 1.2f, ink);
                }
                Outlined({{c.x, c.y - r * 1.25f},
                          {c.x + r * 0.22f, c.y - r * 0.6f},
                          {c.x - r * 0.22f, c.y - r * 0.6f}},
                         light, line * 0.8f, ink);
                art_.FillEllipse(c, r * 0.78f + line, r * 0.9f + line, ink);
                art_.FillEllipse(c, r * 0.78f, r * 0.9f, body);
                art_.ThickLine({c.x, c.y - r * 0.35f}, {c.x, c.y + r * 0.88f}, line, ink);
                art_.FillEllipse({c.x - r * 0.38f, c.y + r * 0.1f}, r * 0.14f, r * 0.28f,
                                 WithAlpha(light, 0.8f * tint.a));
                eyes(c.y - r * 0.55f, r * 0.22f, r * 0.12f);
                break;
            }
            case 3: {  // a skull with a jaw that chatters as it walks
                // Opens by up to 0.12r at mid-step and closes as each step ends. The jaw is drawn
                // before the cranium, whose lower part hides the jaw's upper edge even when it is
                // fully open.
                const float jaw = std::fabs(walk) * r * 0.12f;
                art_.FillRect(c.x - r * 0.45f - line, c.y + r * 0.25f + jaw - line, r * 0.9f + line * 2.0f,
                              r * 0.45f + line * 2.0f, ink);
                art_.FillRect(c.x - r * 0.45f, c.y + r * 0.25f + jaw, r * 0.9f, r * 0.45f, body);
                for (int i = 1; i < 4; ++i) {
                    const float x = c.x - r * 0.45f + static_cast<float>(i) * r * 0.225f;
                    art_.ThickLine({x, c.y + r * 0.25f + jaw}, {x, c.y + r * 0.55f + jaw}, line * 0.7f, ink);
                }
                art_.FillCircle({c.x, c.y - r * 0.1f}, r * 0.72f + line, ink);
                art_.FillCircle({c.x, c.y - r * 0.1f}, r * 0.72f, body);
                for (float s : {-1.0f, 1.0f}) {
                    art_.FillCircle({c.x + s * r * 0.28f, c.y - r * 0.1f}, r * 0.2f, ink);
                    art_.FillCircle({c.x + s * r * 0.28f, c.y - r * 0.08f}, r * 0.07f,
                                    {1.0f, 0.3f, 0.2f, tint.a});
                }
                art_.FillPolygon({{c.x, c.y + r * 0.08f},
                                  {c.x + r * 0.09f, c.y + r * 0.25f},
                                  {c.x - r * 0.09f, c.y + r * 0.25f}},
                                 ink);
                break;
            }
            default: {  // a wraith that floats, its hem rippling
                // This body also serves any band number above 3. The four hem points start at
                // 0.5r, just above the hood's lower edge at 0.55r, so they cover its outline there
                // and the robe runs on into them.
                const float sway = walk * r * 0.12f;
                std::vector<Point> hood{{c.x - r * 0.7f, c.y + r * 0.55f}, {c.x - r * 0.72f, c.y - r * 0.3f},
                                        {c.x - r * 0.4f, c.y - r * 0.88f}, {c.x, c.y - r * 1.05f},
                                        {c.x + r * 0.4f, c.y - r * 0.88f}, {c.x + r * 0.72f, c.y - r * 0.3f},
                                        {c.x + r * 0.7f, c.y + r * 0.55f}};
                Outlined(hood, body, line, ink);
                for (int i = 0; i < 4; ++i) {
                    const float x = c.x - r * 0.7f + static_cast<float>(i) * r * 0.35f;
                    // Neighbouring points move in opposite directions, by up to 0.12r around a
                    // depth of 0.9r, which makes the ripple.
                    const float dip = (i % 2 == 0 ? sway : -sway);
                    art_.FillPolygon({{x, c.y + r * 0.5f},
                                      {x + r * 0.35f, c.y + r * 0.5f},
                                      {x + r * 0.175f, c.y + r * 0.9f + dip}},
                                     body);
                }
                // The dark face hides the hood's colour behind the eyes, so the pale pink eyes
                // chosen for this band stand out.
                art_.FillEllipse({c.x, c.y - r * 0.25f}, r * 0.45f, r * 0.38f,
                                 WithAlpha(kInk, 0.85f * tint.a));
                eyes(c.y - r * 0.25f, r * 0.18f, r * 0.1f);
                break;
            }
        }
    }
    StatusMarks(pose, c, r);
}

// Poison rises off the body in bubbles; the freeze, the slow's pool and the stun's stars are drawn by
// their own effects and the ground mark above.
void BattleArt::StatusMarks(const EnemyPose& pose, Point at, float r) {
    if (!pose.poisoned) return;
    for (int i = 0; i < 3; ++i) {
        // Each bubble lives about 1.1 seconds and the three are a third of that apart. It rises
        // from 0.5r to 1.4r above the body's centre and fades to nothing at the top, so the jump
        // back to the start can't be seen.
        const float k = Fraction(pose.time * 0.9f + static_cast<float>(i) / 3.0f);
        const Point p{at.x + (static_cast<float>(i) - 1.0f) * r * 0.45f, at.y - r * (0.5f + 0.9f * k)};
        art_.FillCircle(p, r * (0.12f + 0.06f * k), WithAlpha(kPoisonMark, kPoisonMark.a * (1.0f - k)));
        art_.Ring(p, r * (0.12f + 0.06f * k), std::max(1.0f, r * 0.04f), WithAlpha(kInk, 0.6f * (1.0f - k)));
    }
}

// Draws the trail by element, then an arrow or a round bolt at `at`. `dir` is used directly as a
// distance scale and must have length 1, or the whole shot stretches with it.
void BattleArt::Shot(bool arrow, int element, bool skill, Point at, Point dir, float unit, Color color) {
    const Point side{-dir.y, dir.x};
    // Gives a point `d` behind the shot and `across` to its side; a negative `d` lies ahead.
    // Building all the parts with it turns them with the flight direction.
    auto back = [&](float d, float across = 0.0f) {
        return Point{at.x - dir.x * d + side.x * across, at.y - dir.y * d + side.y * across};
    };
    const float size = unit * (skill ? 1.25f : 1.0f);
    const Color bright = Mix(color, art::kWhite, 0.55f);
    // The trail first, so the shot's head stays on top of it.
    switch (element) {
        case 0:  // shards left behind, shrinking
            for (int i = 1; i <= 3; ++i) {
                // With i from 1 to 3 the shards shrink from 0.11 to 0.05 of the size and their
                // alpha factor falls from 0.68 to 0.24. More than four would turn the size
                // negative.
                const Point p = back(size * 0.32f * static_cast<float>(i));
                const float k = size * (0.14f - 0.03f * static_cast<float>(i));
                art_.FillPolygon({{p.x + dir.x * k * 1.6f, p.y + dir.y * k * 1.6f},
                                  {p.x + side.x * k, p.y + side.y * k},
                                  {p.x - dir.x * k * 1.6f, p.y - dir.y * k * 1.6f},
                                  {p.x - side.x * k, p.y - side.y * k}},
                                 WithAlpha(bright, color.a * (0.9f - 0.22f * static_cast<float>(i))));
            }
            break;
        case 1:  // drops falling off
            for (int i = 1; i <= 3; ++i)
                art_.FillCircle(
                    back(size * 0.3f * static_cast<float>(i), (i % 2 == 0 ? 1.0f : -1.0f) * size * 0.08f),
                    size * (0.13f - 0.025f * static_cast<float>(i)),
                    WithAlpha(color, color.a * (0.85f - 0.2f * static_cast<float>(i))));
            break;
        case 2:  // a tapering tail of flame
            // Both layers are widest at the shot and end in a point behind it; the shorter, paler
            // one on top makes the hot core.
            art_.FillPolygon({back(0.0f, size * 0.2f), back(size * 1.1f), back(0.0f, -size * 0.2f)},
                             WithAlpha(Color{1.0f, 0.75f, 0.2f, 1.0f}, 0.75f * color.a));
            art_.FillPolygon({back(0.0f, size * 0.1f), back(size * 0.6f), back(0.0f, -size * 0.1f)},
                             WithAlpha(Color{1.0f, 0.95f, 0.6f, 1.0f}, 0.85f * color.a));
            break;
        case 3: {  // a zigzag spark
            const float line = std::max(1.5f, size * 0.06f);
            Point last = at;
            for (int i = 1; i <= 4; ++i) {
                // The points alternate sides at quarter steps back to one full size, and each
                // piece is fainter than the one before: 0.8, 0.6, 0.4, then 0.2 of the shot's
                // alpha.
                const Point next =
                    back(size * 0.25f * static_cast<float>(i), (i % 2 == 0 ? 1.0f : -1.0f) * size * 0.12f);
                art_.ThickLine(last, next, line,
                               WithAlpha(bright, color.a * (1.0f - 0.2f * static_cast<float>(i))));
                last = next;
            }
            break;
        }
        default:  // a plain arrow's faint streak
            art_.ThickLine(at, back(size * 0.9f), std::max(1.5f, size * 0.04f),
                           WithAlpha(art::kWhite, 0.35f * color.a));
            break;
    }
    if (arrow) {
        // Half the shaft: it runs from l behind the position to l ahead, and the head reaches
        // 1.45l. The position is therefore the arrow's middle and not its tip.
        const float l = size * 0.45f;
        const float line = std::max(2.0f, size * 0.08f);
        art_.ThickLine(back(l), back(-l), line + 2.0f, WithAlpha(kInk, color.a));
        art_.ThickLine(back(l), back(-l), line, color);
        const Point tip = back(-l * 1.45f);
        art_.FillPolygon({tip, back(-l * 0.8f, l * 0.38f), back(-l * 0.8f, -l * 0.38f)},
                         WithAlpha(kInk, color.a));
        // A smaller head inside the ink one, which leaves a dark rim all round it.
        art_.FillPolygon({back(-l * 1.3f), back(-l * 0.88f, l * 0.26f), back(-l * 0.88f, -l * 0.26f)},
                         bright);
        // Fletching.
        art_.FillPolygon({back(l * 0.7f), back(l * 1.05f, l * 0.28f), back(l * 1.05f, -l * 0.28f)}, color);
    } else {
        const float r = size * 0.3f;
        art_.FillCircle(at, r + std::max(1.5f, size * 0.05f), WithAlpha(kInk, color.a));
        art_.FillCircle(at, r, color);
        art_.FillCircle(at, r * 0.5f, WithAlpha(art::kWhite, color.a));
        if (skill) art_.Ring(at, r * 1.6f, std::max(1.5f, r * 0.2f), WithAlpha(bright, 0.7f * color.a));
    }
}

// `progress` runs from 0 to 1 over the effect's life. A plain hit is one small star; a skill area
// is a disc with a double edge and six marks chosen by element.
void BattleArt::Impact(int element, bool area, Point at, float unit, float progress, Color color) {
    // Full strength for the first three quarters, then an even fall to 0: progress 0.9 gives 0.4.
    // It serves the area alone, as the small burst fades from its start.
    const float fade = progress > 0.75f ? (1.0f - progress) / 0.25f : 1.0f;
    if (!area) {
        // A small burst that opens and fades.
        const float k = std::min(1.0f, progress * 1.6f);
        // A negative element means a hit without one, shown in plain white.
        const Color spark = element >= 0 ? Mix(color, art::kWhite, 0.4f) : art::kWhite;
        Spiked(at, unit * (0.25f + 0.35f * k), unit * (0.1f + 0.12f * k), 6,
               WithAlpha(spark, color.a * (1.0f - progress)));
        return;
    }
    // A skill area: the ground it strikes, opening fast, its edge bold, its element's pattern inside.
    const float open = std::min(1.0f, progress * 4.0f);
    // The area opens from about 0.72 to 1.3 units and is full size at a quarter of its life.
    const float r = unit * 1.3f * (0.55f + 0.45f * open);
    const float line = std::max(2.0f, unit * 0.1f);
    art_.FillCircle(at, r, WithAlpha(color, 0.3f * fade * color.a));
    // The wider ink ring goes first and the coloured one over it, slightly inside, so a dark edge
    // remains.
    art_.Ring(at, r, line * 1.6f, WithAlpha(kInk, 0.55f * fade * color.a));
    art_.Ring(at, r - line * 0.3f, line, WithAlpha(Mix(color, art::kWhite, 0.3f), fade * color.a));
    const int marks = 6;
    for (int i = 0; i < marks; ++i) {
        // The marks turn by 0.15 of a circle, 54 degrees, over the effect's life. The cast makes
        // the division a float one; with whole numbers every mark would land on the same angle.
        const float a = kTwoPi * (static_cast<float>(i) / marks + progress * 0.15f);
        const Point p = Along(at, a, r * 0.62f);
        const Color mark = WithAlpha(Mix(color, art::kWhite, 0.5f), 0.85f * fade * color.a);
        switch (element) {
            case 0:
                art_.FillPolygon(
                    {Along(at, a, r * 0.95f), Along(at, a + 0.12f, r * 0.5f), Along(at, a - 0.12f, r * 0.5f)},
                    mark);
                break;
            case 1:
                // The drops travel outwards from 0.3r to 0.8r twice during the effect, each a
                // sixth of a trip ahead of the one before, so they are spread at different
                // distances.
                art_.FillCircle(
                    Along(at, a,
                          r * (0.3f + 0.5f * Fraction(progress * 2.0f + static_cast<float>(i) / marks))),
                    unit * 0.12f, mark);
                break;
            case 2:
                art_.FillPolygon(
                    {Along(at, a, r * 0.88f), Along(at, a + 0.3f, r * 0.45f), Along(at, a - 0.3f, r * 0.45f)},
                    WithAlpha(Color{1.0f, 0.8f, 0.3f, 1.0f}, 0.85f * fade * color.a));
                break;
            default:
                art_.ThickLine(Along(at, a, r * 0.2f), p, line * 0.8f, mark);
                break;
        }
    }
}

// The smoke swells from 0.35 to 0.8 units while eight sparks fly from 0.3 to 1.05 units and
// shrink. Everything reaches alpha 0 at progress 1, so the effect can be dropped then without a
// visible cut.
void BattleArt::Death(bool computerSide, Point at, float unit, float progress) {
    // A puff of smoke and sparks flying out, fading as they go.
    const float k = progress;
    // The side changes the smoke's hue alone: cool violet for the computer's, warm cream
    // otherwise.
    const Color smoke = computerSide ? Color{0.8f, 0.74f, 0.9f, 1.0f} : Color{0.95f, 0.9f, 0.78f, 1.0f};
    art_.FillCircle(at, unit * (0.35f + 0.45f * k), WithAlpha(smoke, 0.5f * (1.0f - k)));
    for (int i = 0; i < 8; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 8.0f + 0.3f;
        art_.FillCircle(Along(at, a, unit * (0.3f + 0.75f * k)), unit * 0.1f * (1.0f - 0.6f * k),
                        WithAlpha(art::kWhite, 1.0f - k));
    }
}

// Two stars with the same ten tips, so the spikes line up and the larger dark one leaves a border
// round the gold.
void BattleArt::CriticalBurst(Point at, float radius, float alpha) {
    Spiked(at, radius * 1.25f, radius * 0.7f, 10, {0.2f, 0.05f, 0.0f, 0.7f * alpha});
    Spiked(at, radius * 1.1f, radius * 0.62f, 10, {1.0f, 0.78f, 0.15f, 0.9f * alpha});
}

// The block is half transparent, so it has to be drawn over the enemy for the body to show through
// as if encased.
void BattleArt::IceBlock(Point at, float unit, float now) {
    const float side = unit * 1.15f;
    const Point c{at.x, at.y - unit * 0.1f};
    art_.RoundRect({c.x - side * 0.5f, c.y - side * 0.55f, side, side * 1.05f}, side * 0.12f,
                   {0.72f, 0.9f, 1.0f, 0.5f});
    art_.Ring({c.x, c.y}, side * 0.62f, std::max(2.0f, unit * 0.06f), {0.92f, 0.98f, 1.0f, 0.85f});
    // A glint that runs across the ice now and then.
    const float k = Fraction(now * 0.5f);
    const float x = c.x - side * 0.45f + side * 0.9f * k;
    art_.ThickLine({x - side * 0.1f, c.y + side * 0.3f}, {x + side * 0.1f, c.y - side * 0.3f},
                   std::max(1.5f, unit * 0.05f), {1.0f, 1.0f, 1.0f, 0.7f});
}

void BattleArt::StunStars(Point at, float unit, float now) {
    for (int i = 0; i < 3; ++i) {
        // The three stars are a third of a turn apart and circle once in about 1.7 seconds. The
        // path is 0.4 units wide to each side but 0.16 high, which makes it look like a ring seen
        // at a slant.
        const float a = kTwoPi * (static_cast<float>(i) / 3.0f + now * 0.6f);
        const Point p{at.x + unit * 0.4f * std::cos(a), at.y + unit * 0.16f * std::sin(a)};
        // The outline is a star enlarged by fixed pixels, so it doesn't thin out when the unit is
        // small.
        Spiked(p, unit * 0.2f + 1.5f, unit * 0.08f + 1.0f, 5, kInk);
        Spiked(p, unit * 0.2f, unit * 0.08f, 5, {1.0f, 0.95f, 0.3f, 1.0f});
    }
}

}  // namespace qm::draw
