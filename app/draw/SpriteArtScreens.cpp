// The screens' pictures: buttons, panels, gauges, shop cards, mode cards, runes and battle banners.
// Labels are drawn over most of these by the game, so their middles stay calm and their symbols keep
// to the top or a corner.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "draw/ArtPalette.h"
#include "draw/BattleArt.h"
#include "draw/Shapes.h"
#include "draw/SpriteArt.h"

namespace qm::draw {

using namespace art;

namespace {

// Where the title screen's title stands, as a share of the picture's height from its top: the sky's
// stars keep out of it.
constexpr float kTitleBandTop = 0.16f;
constexpr float kTitleBandBottom = 0.25f;

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kPanelFace{0.2f, 0.22f, 0.32f, 1.0f};
constexpr Color kPanelRim{0.55f, 0.6f, 0.76f, 1.0f};
constexpr Color kTrack{0.11f, 0.12f, 0.17f, 1.0f};
constexpr Color kWood{0.62f, 0.38f, 0.2f, 1.0f};
constexpr Color kPenta{0.52f, 0.36f, 0.82f, 1.0f};

// The size stops at zero but the position still moves: insetting a box 10 wide by 6 on the left
// and 6 on the right gives width 0 at x + 6. RoundRectShaded skips such empty boxes, so a rim too
// thick for a tiny picture simply drops the inner layer.
SpriteArt::Box Inset(SpriteArt::Box b, float left, float top, float right, float bottom) {
    return {b.x + left, b.y + top, std::max(0.0f, b.w - left - right), std::max(0.0f, b.h - top - bottom)};
}

// A negative amount grows the box on all four sides. The glow frames of "fx_best" in Banner depend
// on that.
SpriteArt::Box Inset(SpriteArt::Box b, float by) {
    return Inset(b, by, by, by, by);
}

Point Centre(SpriteArt::Box b) {
    return {b.x + b.w * 0.5f, b.y + b.h * 0.5f};
}

// The square of side 2s in the box's middle, for pictures that keep their shape in any box.
float Half(SpriteArt::Box b) {
    // Takes half the shorter side, so a box of 100 by 60 gives 30 and the picture fits whichever
    // way the box is stretched.
    return std::min(b.w, b.h) * 0.5f;
}

// Blends alpha along with the colour and does not clamp t. Callers keep t within 0 to 1: Rune
// passes a constant and FillShaded clamps before calling.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// One row of the plate colour table. Button compares the whole name, so a new button needs its own
// row here to get its own colour.
struct ButtonLook {
    std::string_view name;
    Color base;
};

// The first row is also the fallback: Button starts from its colour and replaces it on a match.
// Moving another row to the front changes how unlisted names look.
constexpr ButtonLook kButtonLooks[] = {
    {"btn_start", {0.28f, 0.68f, 0.34f, 1.0f}},  {"btn_play", {0.93f, 0.52f, 0.18f, 1.0f}},
    {"btn_ok", {0.28f, 0.66f, 0.36f, 1.0f}},     {"btn_cancel", {0.8f, 0.28f, 0.26f, 1.0f}},
    {"btn_yellow", {0.68f, 0.44f, 0.05f, 1.0f}}, {"btn_gray", {0.5f, 0.52f, 0.58f, 1.0f}},
    {"btn_edit", {0.32f, 0.5f, 0.86f, 1.0f}},    {"btn_option", {0.28f, 0.31f, 0.44f, 1.0f}},
    {"btn_summon", {0.46f, 0.34f, 0.72f, 1.0f}}, {"btn_gold_upgrade", {0.86f, 0.64f, 0.16f, 1.0f}},
    {"tab_on", {0.46f, 0.42f, 0.78f, 1.0f}},     {"tab_off", {0.24f, 0.24f, 0.36f, 1.0f}},
};

// One letter of the banners' thick-line alphabet: strokes on a grid 4 wide and 6 high, y down.
struct Glyph {
    char letter;
    // The values must come in groups of four. Strokes do not join by themselves, so a letter's
    // outline repeats the end of one stroke as the start of the next.
    std::vector<float> strokes;  // x0, y0, x1, y1 for each stroke
};

// Holds just the characters the banners spell. A new banner text with another letter needs that
// glyph added here, because Letters leaves a blank for a character it cannot find.
const std::vector<Glyph>& Glyphs() {
    // Built on the first call and kept for the life of the program, so the table is not rebuilt
    // per letter and the pointers Letters takes into it stay valid.
    static const std::vector<Glyph> kGlyphs = {
        {'A', {0, 6, 2, 0, 2, 0, 4, 6, 1, 4, 3, 4}},
        {'B', {0, 0, 0, 6, 0, 0, 3, 0, 3, 0, 4, 1, 4, 1, 4, 2, 4, 2, 3, 3,
               0, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 4, 5, 3, 6, 3, 6, 0, 6}},
        {'D',
         {0, 0, 0, 6, 0, 0, 2.5f, 0, 2.5f, 0, 4, 1.5f, 4, 1.5f, 4, 4.5f, 4, 4.5f, 2.5f, 6, 2.5f, 6, 0, 6}},
        {'E', {0, 0, 0, 6, 0, 0, 4, 0, 0, 3, 3, 3, 0, 6, 4, 6}},
        {'G', {4, 1, 3, 0, 3, 0, 1, 0, 1, 0, 0, 1, 0, 1,    0, 5,    0,    5,
               1, 6, 1, 6, 3, 6, 3, 6, 4, 5, 4, 5, 4, 3.2f, 4, 3.2f, 2.2f, 3.2f}},
        {'I', {2, 0, 2, 6, 1, 0, 3, 0, 1, 6, 3, 6}},
        {'L', {0, 0, 0, 6, 0, 6, 4, 6}},
        {'N', {0, 6, 0, 0, 0, 0, 4, 6, 4, 6, 4, 0}},
        {'O',
         {1, 0, 3, 0, 3, 0, 4, 1, 4, 1, 4, 5, 4, 5, 3, 6, 3, 6, 1, 6, 1, 6, 0, 5, 0, 5, 0, 1, 0, 1, 1, 0}},
        {'P', {0, 6, 0, 0, 0, 0, 3, 0, 3, 0, 4, 1, 4, 1, 4, 2, 4, 2, 3, 3, 3, 3, 0, 3}},
        {'R', {0, 6, 0, 0, 0, 0, 3, 0, 3, 0, 4, 1, 4, 1, 4, 2, 4, 2, 3, 3, 3, 3, 0, 3, 2, 3, 4, 6}},
        {'S', {4, 1, 3, 0, 3, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 2, 0, 2, 1, 3, 1, 3,
               3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 4, 5, 3, 6, 3, 6, 1, 6, 1, 6, 0, 5}},
        {'T', {0, 0, 4, 0, 2, 0, 2, 6}},
        {'U', {0, 0, 0, 5, 0, 5, 1, 6, 1, 6, 3, 6, 3, 6, 4, 5, 4, 5, 4, 0}},
        {'V', {0, 0, 2, 6, 2, 6, 4, 0}},
        {'W', {0, 0, 1, 6, 1, 6, 2, 2.5f, 2, 2.5f, 3, 6, 3, 6, 4, 0}},
        {'Y', {0, 0, 2, 3, 4, 0, 2, 3, 2, 3, 2, 6}},
        {'!', {2, 0, 2, 3.8f, 2, 5.5f, 2, 6}},
    };
    return kGlyphs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Buttons

// A pressable plate: a dark rim, a darker lip under a lit face, and a soft shine along the top.
void SpriteArt::Plate(Box box, Color base, bool raised) {
    // Sizes follow the shorter side, so corners and rims look alike on wide and tall plates. For a
    // plate of 200 by 60, side is 60, radius 13.2, rim 3 and lip 4.2.
    const float side = std::min(box.w, box.h);
    const float radius = side * 0.22f;
    // The floor of 1.5 takes over once the shorter side is under 30, so the rim does not thin away
    // on small buttons.
    const float rim = std::max(1.5f, side * 0.05f);
    RoundRect(box, radius, Shade(base, 0.4f));
    Box inner = Inset(box, rim);
    // The flat form stops here, without lip or shine. Button asks for it only for the closed tab,
    // which makes the open one stand out.
    if (!raised) {
        // Taking the rim off the radius keeps inner and outer corners concentric, so the rim has
        // an even width round the bend. On very small plates the difference goes negative, which
        // RoundRectShaded clamps to a square corner.
        RoundRectShaded(inner, radius - rim, Shade(base, 0.95f), Shade(base, 0.8f));
        return;
    }
    // The lip shows only along the bottom, so only that strip is drawn under the face.
    const float lip = std::max(1.5f, side * 0.07f);
    // The strip is the lip plus two radii high so that its own rounded top corners lie behind the
    // straight sides of the face. With the 200 by 60 plate it is 30.6 high. On a low plate it is
    // cut to the inner height so it cannot rise above the rim.
    const float under = std::min(inner.h, lip + radius * 2.0f);
    RoundRect({inner.x, inner.y + inner.h - under, inner.w, under}, radius - rim, Shade(base, 0.68f));
    // The face gives up height only at the bottom, which is what uncovers the lip drawn just
    // before. Drawing the face first would hide its lower edge under the lip strip.
    Box face = Inset(inner, 0.0f, 0.0f, 0.0f, lip);
    RoundRectShaded(face, radius - rim, Shade(base, 1.28f), base);
    // Cutting 7% of the height from the top and 80% from the bottom leaves a band 13% high. The
    // side insets keep it away from the rounded corners.
    Box shine = Inset(face, radius * 0.6f, face.h * 0.07f, radius * 0.6f, face.h * 0.8f);
    RoundRect(shine, shine.h * 0.5f, {1.0f, 1.0f, 1.0f, 0.28f});
}

// Painted from the back forwards: white disc, element colour, then the mark in ink. The coloured
// disc has 84% of the radius, so a white edge of 16% separates the badge from whatever it sits on.
void SpriteArt::ElementBadge(int element, Point c, float r) {
    FillCircle(c, r, kWhite);
    FillCircle(c, r * 0.84f, ElementColour(element));
    ElementMark(element, c, r * 0.58f, std::max(1.2f, r * 0.16f), kInk);
}

// A video to watch: a play triangle on a round badge.
void SpriteArt::PlayBadge(Point c, float r) {
    FillCircle(c, r, kWhite);
    FillCircle(c, r * 0.85f, {0.85f, 0.2f, 0.25f, 1.0f});
    // The corners lie 0.3 r left and 0.5 r right of the centre. That puts the triangle's centre of
    // mass almost on the badge's centre, so it looks centred although its tip reaches further.
    FillPolygon({{c.x - r * 0.3f, c.y - r * 0.45f}, {c.x + r * 0.5f, c.y}, {c.x - r * 0.3f, c.y + r * 0.45f}},
                kWhite);
}

// Names with a known prefix are settled first and return. The others take a colour from
// kButtonLooks, get a plate, and then have their symbol drawn on top. A name found nowhere still
// yields a plain raised plate in the first table colour.
void SpriteArt::Button(const std::string& name, Box box) {
    const float side = std::min(box.w, box.h);
    const float line = std::max(1.5f, side * 0.07f);
    // Only the prefix is tested here, so any "switch_" name other than "switch_on" is drawn as
    // off.
    if (name.starts_with("switch_")) {
        // A sliding switch: on is a green track with its knob to the right and a bar mark, off a grey
        // track with the knob to the left and a ring mark.
        const bool on = name == "switch_on";
        Box track = Inset(box, box.w * 0.04f, box.h * 0.12f, box.w * 0.04f, box.h * 0.12f);
        // Half the track's height is both the end radius and the unit for the knob and mark. In a
        // box of 100 by 50 at x = 0 the track starts at 4 and is 92 by 38, so r is 19 and the knob
        // sits at 77 when on and at 23 when off.
        const float r = track.h * 0.5f;
        Color base = on ? Color{0.3f, 0.72f, 0.38f, 1.0f} : Color{0.42f, 0.43f, 0.48f, 1.0f};
        RoundRect(track, r, Shade(base, 0.45f));
        // An inset of 0.14 r together with a radius of 0.86 r keeps the groove's round ends
        // concentric with the track's, leaving an even dark rim.
        RoundRectShaded(Inset(track, r * 0.14f), r * 0.86f, Shade(base, 0.8f), base);
        Point knob{on ? track.x + track.w - r : track.x + r, track.y + r};
        // The knob's shadow is a little larger and lower than the knob, and has to be drawn before
        // it so that only a dark edge remains visible.
        FillCircle({knob.x, knob.y + r * 0.08f}, r * 0.84f, Shade(base, 0.35f));
        FillCircle(knob, r * 0.78f, kWhite);
        FillCircle({knob.x - r * 0.15f, knob.y - r * 0.2f}, r * 0.4f, {1.0f, 1.0f, 1.0f, 1.0f});
        // The mark goes to the end the knob has left free, so it is not covered in either state.
        Point mark{on ? track.x + r * 1.1f : track.x + track.w - r * 1.1f, track.y + r};
        if (on)
            ThickLine({mark.x, mark.y - r * 0.42f}, {mark.x, mark.y + r * 0.42f}, r * 0.2f, kWhite);
        else
            Ring(mark, r * 0.38f, r * 0.16f, Shade(kWhite, 0.85f));
        return;
    }
    if (name.starts_with("btn_upgrade_")) {
        // The battle puts the element's mark, level and price on the plate as children of its own.
        static constexpr std::string_view kElements[] = {"ice", "poison", "fire", "light"};
        // Index into kElements, which is passed on to ElementColour. The order of those names
        // therefore has to match the element numbering, and an unknown suffix stays at 0 and takes
        // the ice colour.
        int element = 0;
        // 12 is the length of "btn_upgrade_". The prefix test above guarantees at least that many
        // characters, so substr cannot throw; a name that ends there compares as empty and matches
        // nothing.
        for (int i = 0; i < 4; ++i)
            if (name.substr(12) == kElements[i]) element = i;
        Plate(box, Shade(ElementColour(element), 0.82f), true);
        return;
    }
    // Starting from the first table row means base has a sensible colour even when the loop below
    // finds no match.
    Color base = kButtonLooks[0].base;
    for (const ButtonLook& look : kButtonLooks)
        if (look.name == name) base = look.base;
    if (name == "tab_off") {
        Plate(box, base, false);
        return;
    }
    // The plate must come before the symbols below, which are painted over its face.
    Plate(box, base, true);
    Point c = Centre(box);
    if (name == "tab_on") {
        // The open tab: a gold bar along its top edge.
        RoundRect({box.x + box.w * 0.2f, box.y + side * 0.1f, box.w * 0.6f, side * 0.07f}, side * 0.035f,
                  kGold);
    } else if (name == "btn_start" || name == "btn_play") {
        // Chevrons pointing onwards at both ends.
        for (float sideSign : {-1.0f, 1.0f}) {
            // The centre of a pair of chevrons, 0.28 of the short side in from its end. Measuring
            // by the short side keeps the pair near the edge on wide buttons, clear of the label.
            float x = sideSign < 0 ? box.x + side * 0.28f : box.x + box.w - side * 0.28f;
            for (float step : {0.0f, 0.16f}) {
                // The two steps give tips 0.08 of a side before and after x, so a pair stays
                // centred on x whichever end it is at. The sign only swaps the drawing order: both
                // pairs point to the right.
                float tipX = x + sideSign * (step - 0.08f) * side;
                // The two strokes meet at a tip 0.02 of a side above the middle, because the
                // plate's visible face ends above the lip and its centre is a little higher than
                // the box's.
                ThickLine({tipX - side * 0.1f, c.y - side * 0.16f}, {tipX, c.y - side * 0.02f}, line,
                          {1.0f, 1.0f, 1.0f, 0.7f});
                ThickLine({tipX, c.y - side * 0.02f}, {tipX - side * 0.1f, c.y + side * 0.12f}, line,
                          {1.0f, 1.0f, 1.0f, 0.7f});
            }
        }
    } else if (name == "btn_ok" || name == "btn_cancel") {
        // A tick or a cross at the left end, so the two read apart without their colours.
        Point m{box.x + side * 0.36f, c.y - side * 0.04f};
        // Half size of the symbol; the offsets below are multiples of it, so tick and cross scale
        // together.
        float k = side * 0.15f;
        if (name == "btn_ok") {
            // A short stroke down and a long one up share the point (-0.2 k, +0.8 k). Move that
            // point in both calls or the tick comes apart.
            ThickLine({m.x - k, m.y}, {m.x - k * 0.2f, m.y + k * 0.8f}, line * 1.3f, kWhite);
            ThickLine({m.x - k * 0.2f, m.y + k * 0.8f}, {m.x + k, m.y - k * 0.8f}, line * 1.3f, kWhite);
        } else {
            ThickLine({m.x - k * 0.8f, m.y - k * 0.8f}, {m.x + k * 0.8f, m.y + k * 0.8f}, line * 1.3f,
                      kWhite);
            ThickLine({m.x - k * 0.8f, m.y + k * 0.8f}, {m.x + k * 0.8f, m.y - k * 0.8f}, line * 1.3f,
                      kWhite);
        }
    } else if (name == "btn_edit") {
        // A pencil, as the button has no label.
        float k = side * 0.3f;
        // The point of the pencil, at the lower left. The shaft is drawn to 0.35 k short of it
        // along both axes, which leaves room for the sharpened end.
        Point tip{c.x - k, c.y + k * 0.9f};
        ThickLine({c.x + k * 0.75f, c.y - k * 0.85f}, {tip.x + k * 0.35f, tip.y - k * 0.35f}, k * 0.5f,
                  kWhite);
        // The base corners average to (0.35 k, -0.35 k) from the tip, exactly where the shaft
        // stops. Their distance, about 0.48 k, is close to the shaft's width of 0.5 k, so the
        // point continues the shaft without a step.
        FillPolygon({tip, {tip.x + k * 0.52f, tip.y - k * 0.18f}, {tip.x + k * 0.18f, tip.y - k * 0.52f}},
                    kInk);
        // The rubber is a short stroke square to the shaft. Its middle, (0.75 k, -0.85 k), is the
        // shaft's upper end, so it caps that end and must be drawn after it.
        ThickLine({c.x + k * 0.55f, c.y - k * 1.05f}, {c.x + k * 0.95f, c.y - k * 0.65f}, k * 0.5f,
                  Shade(kRed, 1.1f));
    }
    // The summon slots and the gold upgrade are plain plates: the battle sets their icons and prices on them.
}

// ---------------------------------------------------------------------------------------------------
// Panels and backgrounds

void SpriteArt::Panel(const std::string& name, Box box) {
    const float side = std::min(box.w, box.h);
    Point c = Centre(box);
    if (name == "fade_black") {
        // A flat fill of the tint only, so a fade darkens evenly.
        FillRect(box.x, box.y, box.w, box.h, kBlack);
        return;
    }
    if (name == "title_bg") {
        // Night over a mountain keep: a sky, a moon, stars, two mountain ranges and the keep's towers.
        FillShaded(
            {{box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}},
            {0.1f, 0.1f, 0.26f, 1.0f}, {0.3f, 0.22f, 0.42f, 1.0f}, box.y, box.y + box.h);
        FillCircle({box.x + box.w * 0.78f, box.y + box.h * 0.13f}, side * 0.09f, {1.0f, 0.95f, 0.78f, 0.1f});
        FillCircle({box.x + box.w * 0.78f, box.y + box.h * 0.13f}, side * 0.065f, {1.0f, 0.95f, 0.8f, 1.0f});
        for (int i = 0; i < 24; ++i) {
            // A fixed scatter: the same stars every frame, none in the band the title is read in.
            float u = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
            float v = std::fmod(static_cast<float>(i) * 0.381966f * 1.7f + 0.13f, 1.0f) * 0.5f;
            if (v > kTitleBandTop && v < kTitleBandBottom) continue;
            float r = side * (i % 3 == 0 ? 0.012f : 0.007f);
            FillPolygon(RegularPolygon({box.x + box.w * u, box.y + box.h * v}, r, 4, 0.0f),
                        {1.0f, 1.0f, 0.9f, i % 2 == 0 ? 0.9f : 0.55f});
        }
        const float y0 = box.y + box.h;
        FillPolygon({{box.x, y0},
                     {box.x, box.y + box.h * 0.62f},
                     {box.x + box.w * 0.22f, box.y + box.h * 0.5f},
                     {box.x + box.w * 0.45f, box.y + box.h * 0.6f},
                     {box.x + box.w * 0.7f, box.y + box.h * 0.47f},
                     {box.x + box.w, box.y + box.h * 0.58f},
                     {box.x + box.w, y0}},
                    {0.17f, 0.13f, 0.3f, 1.0f});
        FillPolygon({{box.x, y0},
                     {box.x, box.y + box.h * 0.74f},
                     {box.x + box.w * 0.3f, box.y + box.h * 0.66f},
                     {box.x + box.w * 0.62f, box.y + box.h * 0.76f},
                     {box.x + box.w * 0.85f, box.y + box.h * 0.68f},
                     {box.x + box.w, box.y + box.h * 0.72f},
                     {box.x + box.w, y0}},
                    {0.1f, 0.08f, 0.2f, 1.0f});
        // The keep: a wall and three towers with pointed roofs, lit windows.
        Color stone{0.16f, 0.14f, 0.26f, 1.0f};
        float wallTop = box.y + box.h * 0.7f;
        FillRect(box.x + box.w * 0.22f, wallTop, box.w * 0.56f, y0 - wallTop, stone);
        const float towers[3][3] = {{0.24f, 0.6f, 0.1f}, {0.5f, 0.52f, 0.13f}, {0.76f, 0.6f, 0.1f}};
        for (const auto& t : towers) {
            float tx = box.x + box.w * t[0], ty = box.y + box.h * t[1], tw = box.w * t[2];
            FillRect(tx - tw * 0.5f, ty, tw, y0 - ty, stone);
            FillPolygon({{tx - tw * 0.65f, ty}, {tx, ty - tw * 1.1f}, {tx + tw * 0.65f, ty}},
                        {0.36f, 0.16f, 0.3f, 1.0f});
            FillRect(tx - tw * 0.12f, ty + tw * 0.5f, tw * 0.24f, tw * 0.4f, {1.0f, 0.8f, 0.4f, 1.0f});
        }
        for (int i = 0; i < 7; ++i)
            FillRect(box.x + box.w * (0.3f + 0.06f * static_cast<float>(i)), wallTop - side * 0.03f,
                     side * 0.03f, side * 0.03f, stone);
        FillShaded({{box.x, box.y + box.h * 0.86f},
                    {box.x + box.w, box.y + box.h * 0.86f},
                    {box.x + box.w, y0},
                    {box.x, y0}},
                   {0.12f, 0.2f, 0.2f, 1.0f}, {0.06f, 0.1f, 0.12f, 1.0f}, box.y + box.h * 0.86f, y0);
        return;
    }
    if (name == "popup_bg" || name == "popup_exit") {
        // A framed window with a header band for its title; the exit popup's band is a warning red.
        const bool exit = name == "popup_exit";
        const float radius = side * 0.07f;
        const float rim = std::max(2.0f, side * 0.02f);
        DropShadow(box, radius);
        RoundRect(box, radius, Shade(kPanelRim, 0.45f));
        Box frame = Inset(box, rim);
        RoundRect(frame, radius - rim, kPanelRim);
        Box face = Inset(frame, rim);
        RoundRectShaded(face, radius - rim * 2.0f, Shade(kPanelFace, 1.1f), Shade(kPanelFace, 0.72f));
        // A lighter top edge: the window is lit from above, over what lies under it.
        FillRect(face.x + radius, face.y + rim * 0.4f, face.w - radius * 2.0f, std::max(1.0f, rim * 0.6f),
                 {1.0f, 1.0f, 1.0f, 0.3f});
        Color band = exit ? Color{0.62f, 0.2f, 0.2f, 1.0f} : Color{0.3f, 0.34f, 0.5f, 1.0f};
        float bandH = std::min(face.h * 0.2f, side * 0.2f);
        RoundRectShaded({face.x + rim, face.y + rim, face.w - rim * 2.0f, bandH}, radius * 0.6f,
                        Shade(band, 1.2f), band);
        FillRect(face.x + face.w * 0.1f, face.y + rim + bandH + rim, face.w * 0.8f,
                 std::max(1.0f, rim * 0.5f), WithAlpha(kPanelRim, 0.5f));
        for (Point p : {Point{frame.x + rim * 2.5f, frame.y + rim * 2.5f},
                        Point{frame.x + frame.w - rim * 2.5f, frame.y + rim * 2.5f},
                        Point{frame.x + rim * 2.5f, frame.y + frame.h - rim * 2.5f},
                        Point{frame.x + frame.w - rim * 2.5f, frame.y + frame.h - rim * 2.5f}})
            FillPolygon(RegularPolygon(p, rim * 1.8f, 4, 0.0f), kGold);
        return;
    }
    if (name == "panel_reward") {
        // A long strip with a gold ribbon down its left end.
        const float radius = side * 0.18f;
        DropShadow(box, radius);
        RoundRect(box, radius, Shade(kPanelRim, 0.5f));
        RoundRectShaded(Inset(box, std::max(1.5f, side * 0.03f)), radius * 0.85f, Shade(kPanelFace, 1.15f),
                        Shade(kPanelFace, 0.8f));
        float rx = box.x + side * 0.06f, rw = side * 0.1f;
        FillPolygon({{rx, box.y},
                     {rx + rw, box.y},
                     {rx + rw, box.y + box.h},
                     {rx + rw * 0.5f, box.y + box.h - rw * 0.6f},
                     {rx, box.y + box.h}},
                    Shade(kGold, 0.9f));
        FillRect(rx + rw * 0.2f, box.y, rw * 0.15f, box.h - rw * 0.3f, Shade(kGold, 1.15f));
        return;
    }
    if (name == "rune_bg") {
        // A dark carved stone for a rune to sit on.
        FillPolygon(RegularPolygon(c, side * 0.5f, 8, kPi / 8.0f), {0.08f, 0.08f, 0.12f, 1.0f});
        FillShaded(RegularPolygon(c, side * 0.46f, 8, kPi / 8.0f), {0.32f, 0.32f, 0.4f, 1.0f},
                   {0.18f, 0.18f, 0.24f, 1.0f}, box.y, box.y + box.h);
        FillPolygon(RegularPolygon(c, side * 0.38f, 8, kPi / 8.0f), {0.14f, 0.14f, 0.2f, 1.0f});
        return;
    }
    if (name == "notice_bg") {
        // A banner with pointed ends and gold edges for the scrolling notice.
        float tip = box.h * 0.5f;
        auto shape = [&](float in) {
            return std::vector<Point>{{box.x + in, c.y},
                                      {box.x + tip + in * 0.5f, box.y + in},
                                      {box.x + box.w - tip - in * 0.5f, box.y + in},
                                      {box.x + box.w - in, c.y},
                                      {box.x + box.w - tip - in * 0.5f, box.y + box.h - in},
                                      {box.x + tip + in * 0.5f, box.y + box.h - in}};
        };
        FillPolygon(shape(0.0f), WithAlpha(Shade(kGold, 0.8f), 0.9f));
        FillPolygon(shape(std::max(1.5f, box.h * 0.08f)), {0.06f, 0.06f, 0.1f, 0.85f});
        return;
    }
    if (name == "toast_bg") {
        RoundRect(box, box.h * 0.5f, {0.7f, 0.72f, 0.8f, 0.55f});
        RoundRect(Inset(box, std::max(1.0f, box.h * 0.04f)), box.h * 0.46f, {0.04f, 0.04f, 0.07f, 0.82f});
        return;
    }
    if (name == "input_bg") {
        // A sunken field: dark above, lit below, as if cut into the window.
        const float radius = side * 0.2f;
        const float edge = std::max(1.5f, side * 0.05f);
        RoundRect(box, radius, {0.72f, 0.76f, 0.9f, 1.0f});
        RoundRect(Inset(box, 0.0f, 0.0f, 0.0f, edge), radius, {0.03f, 0.03f, 0.05f, 1.0f});
        RoundRectShaded(Inset(box, edge, edge * 1.5f, edge, edge * 1.6f), radius - edge,
                        {0.07f, 0.08f, 0.11f, 1.0f}, {0.13f, 0.14f, 0.2f, 1.0f});
        return;
    }
    if (name == "slot_frame") {
        // An empty slot: a dark well with gold brackets at its corners.
        const float radius = side * 0.12f;
        RoundRect(box, radius, {0.5f, 0.52f, 0.62f, 1.0f});
        RoundRect(Inset(box, side * 0.04f), radius * 0.7f, {0.08f, 0.08f, 0.12f, 0.92f});
        const float arm = side * 0.22f, t = std::max(1.5f, side * 0.05f), in = side * 0.09f;
        for (int corner = 0; corner < 4; ++corner) {
            float sx = corner % 2 == 0 ? 1.0f : -1.0f, sy = corner < 2 ? 1.0f : -1.0f;
            float x = corner % 2 == 0 ? box.x + in : box.x + box.w - in;
            float y = corner < 2 ? box.y + in : box.y + box.h - in;
            FillRect(std::min(x, x + sx * arm), std::min(y, y + sy * t), arm, t, kGold);
            FillRect(std::min(x, x + sx * t), std::min(y, y + sy * arm), t, arm, kGold);
        }
        return;
    }
    if (name == "cover_lock") {
        // A dark veil over a locked slot with a padlock in the middle.
        RoundRect(box, side * 0.2f, {0.02f, 0.02f, 0.05f, 0.62f});
        float k = side * 0.36f;
        Point m{c.x, c.y + k * 0.2f};
        Ring({m.x, m.y - k * 0.45f}, k * 0.42f, std::max(1.5f, k * 0.16f), kSteel);
        RoundRect({m.x - k * 0.6f, m.y - k * 0.35f, k * 1.2f, k * 0.9f}, k * 0.12f, Shade(kGold, 0.9f));
        FillCircle({m.x, m.y + k * 0.02f}, k * 0.14f, kInk);
        FillRect(m.x - k * 0.05f, m.y + k * 0.02f, k * 0.1f, k * 0.3f, kInk);
        return;
    }
    if (name == "select_mark") {
        // A bright outline with corner notches; the item shows through the middle.
        const float t = std::max(2.0f, side * 0.07f);
        Color glow{1.0f, 0.92f, 0.35f, 1.0f};
        FillRect(box.x, box.y, box.w, t, glow);
        FillRect(box.x, box.y + box.h - t, box.w, t, glow);
        FillRect(box.x, box.y + t, t, box.h - t * 2.0f, glow);
        FillRect(box.x + box.w - t, box.y + t, t, box.h - t * 2.0f, glow);
        const float k = side * 0.2f;
        FillPolygon({{box.x, box.y}, {box.x + k, box.y}, {box.x, box.y + k}}, glow);
        FillPolygon({{box.x + box.w, box.y}, {box.x + box.w, box.y + k}, {box.x + box.w - k, box.y}}, glow);
        FillPolygon({{box.x, box.y + box.h}, {box.x, box.y + box.h - k}, {box.x + k, box.y + box.h}}, glow);
        FillPolygon({{box.x + box.w, box.y + box.h},
                     {box.x + box.w - k, box.y + box.h},
                     {box.x + box.w, box.y + box.h - k}},
                    glow);
        return;
    }
    if (name == "mark_complete") {
        // A round stamp with a tick.
        float r = side * 0.46f;
        Color stamp{0.86f, 0.26f, 0.22f, 0.92f};
        Ring(c, r, std::max(1.5f, r * 0.14f), stamp);
        Ring(c, r * 0.78f, std::max(1.0f, r * 0.06f), stamp);
        float line = std::max(2.0f, r * 0.22f);
        ThickLine({c.x - r * 0.5f, c.y}, {c.x - r * 0.12f, c.y + r * 0.38f}, line, stamp);
        ThickLine({c.x - r * 0.12f, c.y + r * 0.38f}, {c.x + r * 0.6f, c.y - r * 0.45f}, line, stamp);
        return;
    }
    if (name == "rune_glow") {
        // A soft halo around the rune, its middle left clear, with four sparks.
        float r = side * 0.5f;
        Color glow{1.0f, 0.85f, 0.35f, 1.0f};
        Ring(c, r, r * 0.1f, WithAlpha(glow, 0.14f));
        Ring(c, r * 0.92f, r * 0.1f, WithAlpha(glow, 0.26f));
        Ring(c, r * 0.84f, r * 0.07f, WithAlpha(glow, 0.45f));
        for (int i = 0; i < 4; ++i) {
            float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
            Point p{c.x + r * 0.86f * std::cos(a), c.y - r * 0.86f * std::sin(a)};
            FillPolygon(Star(p, r * 0.14f, r * 0.04f, 4), WithAlpha(kWhite, 0.9f));
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Gauges

// A rounded track with the fill from its left end; the back shows only the track, the loading frame
// only its frame, around the loading bar that sits inside it.
void SpriteArt::Gauge(const std::string& name, Box box, float fill) {
    struct Look {
        std::string_view name;
        Color color;
    };
    // As with the buttons, the first row is the fallback colour. "gauge_back" and "loading_frame"
    // need no row because they return before the lookup.
    static constexpr Look kLooks[] = {
        {"gauge_exp", {0.35f, 0.82f, 0.95f, 1.0f}},   {"gauge_rank", {0.72f, 0.48f, 0.98f, 1.0f}},
        {"gauge_reward", {0.98f, 0.66f, 0.2f, 1.0f}}, {"loading_bar", {0.45f, 0.86f, 0.4f, 1.0f}},
        {"enemy_hp_bar", {0.9f, 0.22f, 0.2f, 1.0f}},  {"unit_mp_bar", {0.3f, 0.55f, 1.0f, 1.0f}}};
    const float radius = box.h * 0.5f;
    const float rim = std::max(1.0f, box.h * 0.14f);
    // The frame returns before fill is looked at, so its value has no effect here.
    if (name == "loading_frame") {
        RoundRect(box, radius, {0.72f, 0.74f, 0.82f, 1.0f});
        RoundRect(Inset(box, rim), radius - rim, {0.04f, 0.04f, 0.06f, 1.0f});
        return;
    }
    const bool loading = name == "loading_bar";
    // The loading bar lies in its own frame and needs no border, so it asks for a fully
    // transparent one. RoundRectShaded drops a box whose two alpha bytes come out as 0.
    RoundRect(box, radius, loading ? Color{0.0f, 0.0f, 0.0f, 0.0f} : Color{0.03f, 0.03f, 0.05f, 1.0f});
    // For the same reason the loading track takes the whole box, while the other gauges step in by
    // the rim.
    Box track = Inset(box, loading ? 0.0f : rim);
    RoundRect(track, track.h * 0.5f, loading ? Color{0.1f, 0.12f, 0.1f, 0.6f} : kTrack);
    // An empty gauge stops here, so no sliver of colour shows at zero.
    if (name == "gauge_back" || fill <= 0.0f) return;
    Color color = kLooks[0].color;
    for (const Look& look : kLooks)
        if (look.name == name) color = look.color;
    // Callers keep fill at 1 or below, as the width is not limited here. A gauge of 200 by 20 has
    // a rim of 2.8 and a track of 194.4 by 14.4, so a fill of 0.5 gives a bar 97.2 wide.
    Box bar{track.x, track.y, track.w * fill, track.h};
    // A bar narrower than its height takes half its width as radius. At a fill of 0.02 the bar
    // above is about 3.9 wide and gets a radius of about 1.9 instead of 7.2.
    const float r = std::min(track.h * 0.5f, bar.w * 0.5f);
    RoundRectShaded(bar, r, Shade(color, 1.2f), Shade(color, 0.72f));
    // In a bar narrower than its height r is exactly half the width, so the second test fails and
    // the shine is left out. Bars under 6 high have no room for it either.
    if (bar.h >= 6.0f && bar.w > r * 2.0f)
        RoundRect({bar.x + r * 0.6f, bar.y + bar.h * 0.16f, bar.w - r * 1.2f, bar.h * 0.22f}, bar.h * 0.11f,
                  {1.0f, 1.0f, 1.0f, 0.35f});
}

// ---------------------------------------------------------------------------------------------------
// Shop cards and boxes

// A shop card: softer than a button, lit from above.
void SpriteArt::Card(Box box, Color base) {
    const float side = std::min(box.w, box.h);
    const float radius = side * 0.1f;
    const float rim = std::max(1.5f, side * 0.025f);
    DropShadow(box, radius);
    RoundRect(box, radius, Shade(base, 0.4f));
    RoundRectShaded(Inset(box, rim), radius - rim, Shade(base, 1.15f), Shade(base, 0.7f));
    FillRect(box.x + radius, box.y + rim * 1.5f, box.w - radius * 2.0f, rim, {1.0f, 1.0f, 1.0f, 0.3f});
}

// A treasure chest of half width s: wooden with gold bands; a penta chest carries a pentagon on its lock,
// an open one its lid thrown back and light pouring out.
void SpriteArt::Chest(Point c, float s, Color wood, bool penta, bool open) {
    // The body is 1.1 s high and starts 0.22 s above c, so it reaches to 0.88 s below. With s = 50
    // it is 100 wide and 55 high, from 11 above c to 44 below. Callers place shadows and ribbons
    // by these proportions.
    const float w = s * 2.0f, h = s * 1.1f;
    const float x = c.x - s, top = c.y - h * 0.2f;
    if (open) {
        // Five beams fan out from 45 to 135 degrees in steps of 22.5. They come first so that the
        // lid and body cover their lower ends.
        for (int i = 0; i < 5; ++i) {
            float a = kPi * (0.25f + 0.125f * static_cast<float>(i));
            float spread = s * 0.12f;
            // Each beam ends 1.6 s from the middle of the opening and is twice as wide there as at
            // its foot, which makes the light spread.
            Point far{c.x + s * 1.6f * std::cos(a), top - s * 1.6f * std::sin(a)};
            FillPolygon({{c.x - spread, top},
                         {far.x - spread * 2.0f, far.y},
                         {far.x + spread * 2.0f, far.y},
                         {c.x + spread, top}},
                        {1.0f, 0.93f, 0.6f, 0.35f});
        }
        // The raised lid is seen from the inside, hence the darker wood. It narrows upwards as if
        // leaning back.
        FillPolygon({{x + s * 0.05f, top},
                     {x + w - s * 0.05f, top},
                     {x + w - s * 0.2f, top - h * 0.7f},
                     {x + s * 0.2f, top - h * 0.7f}},
                    Shade(wood, 0.55f));
        FillRect(x, top - s * 0.05f, w, s * 0.12f, Shade(kGold, 0.8f));
        // The glow in the opening reaches below the top of the body. The body is drawn later and
        // covers that part, leaving just the upper arc visible.
        FillEllipse({c.x, top + s * 0.05f}, s * 0.8f, s * 0.16f, {1.0f, 0.95f, 0.7f, 1.0f});
    } else {
        // The closed lid is half as high as the body and 0.2 s narrower at each end of its top.
        FillShaded(
            {{x, top}, {x + s * 0.2f, top - h * 0.5f}, {x + w - s * 0.2f, top - h * 0.5f}, {x + w, top}},
            Shade(wood, 1.2f), wood, top - h * 0.5f, top);
    }
    FillShaded({{x, top}, {x + w, top}, {x + w, top + h}, {x, top + h}}, wood, Shade(wood, 0.65f), top,
               top + h);
    FillRect(x, top, w, s * 0.12f, Shade(kGold, 0.85f));
    FillRect(x, top + h - s * 0.12f, w, s * 0.12f, Shade(kGold, 0.7f));
    // On a closed chest the straps climb 0.45 h onto the lid, just short of its 0.5 h. On an open
    // one they must stop at the body's edge, or they would hang in the air in front of the light.
    FillRect(x + s * 0.3f, top - (open ? 0.0f : h * 0.45f), s * 0.14f, h + (open ? 0.0f : h * 0.45f),
             Shade(kGold, 0.8f));
    // Mirror of the strap above: 0.44 s less the strap's width of 0.14 s leaves the same 0.3 s to
    // the chest's edge.
    FillRect(x + w - s * 0.44f, top - (open ? 0.0f : h * 0.45f), s * 0.14f, h + (open ? 0.0f : h * 0.45f),
             Shade(kGold, 0.8f));
    Point lock{c.x, top + h * 0.3f};
    // Both locks are layered from the back, and the penta one is a little larger so that the star
    // on it can still be read.
    if (penta) {
        FillPolygon(RegularPolygon(lock, s * 0.3f, 5, kPi * 0.5f), kInk);
        FillPolygon(RegularPolygon(lock, s * 0.24f, 5, kPi * 0.5f), kGold);
        FillPolygon(Star(lock, s * 0.16f, s * 0.07f, 5), Shade(kPenta, 0.8f));
    } else {
        FillRect(lock.x - s * 0.16f, lock.y - s * 0.18f, s * 0.32f, s * 0.36f, kGold);
        FillCircle({lock.x, lock.y - s * 0.02f}, s * 0.06f, kInk);
        FillRect(lock.x - s * 0.025f, lock.y, s * 0.05f, s * 0.1f, kInk);
    }
}

// Names starting with "box_" are bare chests, "shop_jewel" is a card without its main picture, and
// whatever is left becomes a wide card with a key or, failing that prefix, a penta chest.
void SpriteArt::Shop(const std::string& name, Box box) {
    const float side = std::min(box.w, box.h);
    Point c = Centre(box);
    if (name.starts_with("box_")) {
        // The big boxes of the opening window: no label over them.
        float s = side * 0.36f;
        // The chest is set slightly low to balance the lid and light above it.
        Point at{c.x, c.y + side * 0.06f};
        // The shadow's centre lies 0.95 s down while the chest ends at 0.88 s, so it peeps out
        // below. It must be drawn before the chest.
        FillEllipse({c.x, at.y + s * 0.95f}, s * 1.15f, s * 0.18f, {0.0f, 0.0f, 0.0f, 0.35f});
        if (name == "box_open") {
            FillCircle({c.x, at.y - s * 0.4f}, s * 0.95f, {1.0f, 0.9f, 0.5f, 0.18f});
            Chest(at, s, kPenta, true, true);
            for (int i = 0; i < 3; ++i) {
                // The sparks stand left, middle and right of the chest. Only the middle one has i
                // % 2 equal to 1, which lifts it from 1.1 s to 1.35 s and forms an arc.
                Point p{c.x + s * (static_cast<float>(i) - 1.0f) * 0.9f, at.y - s * (1.1f + 0.25f * (i % 2))};
                FillPolygon(Star(p, s * 0.16f, s * 0.05f, 4), kWhite);
            }
        } else if (name == "box_penta") {
            Chest(at, s, kPenta, true, false);
        } else {
            // The free box: wooden, with a green ribbon tied round it.
            Chest(at, s, kWood, false, false);
            Color ribbon{0.3f, 0.8f, 0.42f, 1.0f};
            // Runs from 0.75 s above to 0.85 s below the chest's centre, just inside the closed
            // lid's top and the body's foot. The two triangles after it meet at the upper end as a
            // bow.
            FillRect(at.x - s * 0.08f, at.y - s * 0.75f, s * 0.16f, s * 1.6f, ribbon);
            FillPolygon({{at.x, at.y - s * 0.75f},
                         {at.x - s * 0.4f, at.y - s * 1.0f},
                         {at.x - s * 0.35f, at.y - s * 0.6f}},
                        ribbon);
            FillPolygon({{at.x, at.y - s * 0.75f},
                         {at.x + s * 0.4f, at.y - s * 1.0f},
                         {at.x + s * 0.35f, at.y - s * 0.6f}},
                        ribbon);
        }
        return;
    }
    if (name == "shop_jewel") {
        // The pack's gem picture is laid over the card's upper half; the card gives it a halo and sparkles.
        Card(box, {0.2f, 0.42f, 0.62f, 1.0f});
        Point halo{c.x, box.y + box.h * 0.36f};
        // Two translucent discs of the same colour overlap, so the inner area gets both and looks
        // brighter than the edge.
        FillCircle(halo, box.w * 0.36f, {0.7f, 0.95f, 1.0f, 0.16f});
        FillCircle(halo, box.w * 0.26f, {0.7f, 0.95f, 1.0f, 0.16f});
        FillPolygon(Star({box.x + box.w * 0.16f, box.y + box.h * 0.1f}, side * 0.08f, side * 0.025f, 4),
                    kWhite);
        FillPolygon(Star({box.x + box.w * 0.86f, box.y + box.h * 0.2f}, side * 0.06f, side * 0.02f, 4),
                    kWhite);
        return;
    }
    // The penta box and key cards: their picture at the left end, clear of the captions in the middle;
    // a free one paid for by a video has a play badge at its top right (one simply given has none).
    const bool key = name.starts_with("shop_key");
    Card(box, key ? Color{0.26f, 0.42f, 0.36f, 1.0f} : Color{0.36f, 0.3f, 0.52f, 1.0f});
    Point at{box.x + box.w * 0.13f, box.y + box.h * 0.42f};
    // Limited by width and height, so the picture keeps to its end of the card. A card of 400 by
    // 100 allows 38 by width but 20 by height, and s becomes 20.
    float s = std::min(box.w * 0.095f, box.h * 0.2f);
    if (key) {
        const float line = std::max(1.5f, s * 0.3f);
        // The key is built downwards from its ring. The shaft starts at the ring's lower edge, 0.2
        // s above at, and both teeth start on the shaft so that they join it.
        Ring({at.x, at.y - s * 0.7f}, s * 0.5f, line, kGold);
        ThickLine({at.x, at.y - s * 0.2f}, {at.x, at.y + s * 1.2f}, line, kGold);
        ThickLine({at.x, at.y + s * 0.7f}, {at.x + s * 0.45f, at.y + s * 0.7f}, line * 0.8f, kGold);
        ThickLine({at.x, at.y + s * 1.05f}, {at.x + s * 0.35f, at.y + s * 1.05f}, line * 0.8f, kGold);
    } else {
        Chest({at.x, at.y + s * 0.2f}, s, kPenta, true, false);
    }
    // Tested by suffix and after the picture, so it serves both the key and the penta cards and
    // the badge lies on top.
    if (name.ends_with("_free"))
        PlayBadge({box.x + box.w - side * 0.14f, box.y + side * 0.14f}, side * 0.09f);
}

// ---------------------------------------------------------------------------------------------------
// Mode cards

// A unit as the battle draws it, of an element, facing one way (-1 left, 1 right).
void SpriteArt::Figure(bool archer, int element, Point at, float r, float facing) {
    BattleArt figures(*this);
    BattleArt::UnitPose pose;
    pose.aim = {facing, 0.0f};
    figures.Unit(archer, element, 1, at, r, pose, 1.0f);
}

void SpriteArt::Mode(bool duel, Box box) {
    const float side = std::min(box.w, box.h);
    const float radius = side * 0.08f;
    const float rim = std::max(2.0f, side * 0.02f);
    Point c = Centre(box);
    RoundRect(box, radius, duel ? Color{0.3f, 0.1f, 0.12f, 1.0f} : Color{0.1f, 0.24f, 0.16f, 1.0f});
    Box face = Inset(box, rim);
    const float groundY = face.y + face.h * 0.68f;
    if (duel) {
        // Two sides of one field split by a lightning seam: blue on the left, red on the right.
        float top = face.y, bottom = face.y + face.h;
        FillShaded(
            {{face.x, top}, {c.x + face.w * 0.06f, top}, {c.x - face.w * 0.06f, bottom}, {face.x, bottom}},
            {0.22f, 0.34f, 0.66f, 1.0f}, {0.12f, 0.16f, 0.34f, 1.0f}, top, bottom);
        FillShaded({{c.x + face.w * 0.06f, top},
                    {face.x + face.w, top},
                    {face.x + face.w, bottom},
                    {c.x - face.w * 0.06f, bottom}},
                   {0.66f, 0.22f, 0.22f, 1.0f}, {0.34f, 0.1f, 0.12f, 1.0f}, top, bottom);
        const Point seam[] = {{c.x + face.w * 0.06f, top},
                              {c.x - face.w * 0.02f, top + face.h * 0.35f},
                              {c.x + face.w * 0.03f, top + face.h * 0.42f},
                              {c.x - face.w * 0.06f, bottom}};
        for (int i = 0; i < 3; ++i) ThickLine(seam[i], seam[i + 1], std::max(2.0f, side * 0.025f), kWhite);
        FillRect(face.x, groundY + side * 0.14f, face.w, face.y + face.h - groundY - side * 0.14f,
                 {0.0f, 0.0f, 0.0f, 0.25f});
        // The two champions face each other.
        float r = side * 0.15f;
        Figure(true, 0, {face.x + face.w * 0.24f, groundY}, r * 1.2f, 1.0f);
        Figure(false, 2, {face.x + face.w * 0.76f, groundY}, r * 1.2f, -1.0f);
        // Crossed swords between them, over the seam.
        Point m{c.x, face.y + face.h * 0.4f};
        float k = side * 0.22f;
        for (float dir : {-1.0f, 1.0f}) {
            Point hilt{m.x - dir * k * 0.8f, m.y + k * 0.8f};
            Point tip{m.x + dir * k * 0.8f, m.y - k * 0.8f};
            ThickLine(hilt, tip, side * 0.05f, kInk);
            ThickLine(hilt, tip, side * 0.03f, kSteel);
            Point guard{hilt.x + dir * k * 0.3f, hilt.y - k * 0.3f};
            // The cross guard lies square to the blade.
            ThickLine({guard.x - k * 0.22f, guard.y - dir * k * 0.22f},
                      {guard.x + k * 0.22f, guard.y + dir * k * 0.22f}, side * 0.035f, kGold);
            FillCircle(hilt, side * 0.025f, kGold);
        }
        return;
    }
    // Co-operation: two allies side by side on their shared board, enemies coming down the path.
    FillShaded({{face.x, face.y}, {face.x + face.w, face.y}, {face.x + face.w, groundY}, {face.x, groundY}},
               {0.3f, 0.55f, 0.75f, 1.0f}, {0.6f, 0.82f, 0.8f, 1.0f}, face.y, groundY);
    FillCircle({face.x + face.w * 0.85f, face.y + face.h * 0.3f}, side * 0.08f, {1.0f, 0.95f, 0.7f, 1.0f});
    FillPolygon({{face.x, groundY},
                 {face.x, face.y + face.h * 0.5f},
                 {face.x + face.w * 0.3f, face.y + face.h * 0.4f},
                 {face.x + face.w * 0.55f, groundY}},
                {0.35f, 0.55f, 0.45f, 1.0f});
    FillShaded({{face.x, groundY},
                {face.x + face.w, groundY},
                {face.x + face.w, face.y + face.h},
                {face.x, face.y + face.h}},
               {0.35f, 0.6f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.2f, 1.0f}, groundY, face.y + face.h);
    // The board: two rows of cells under the allies.
    const float cell = side * 0.1f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            float x = face.x + face.w * 0.12f + static_cast<float>(col) * cell * 1.12f;
            float y = groundY + side * 0.05f + static_cast<float>(row) * cell * 1.12f;
            RoundRect({x, y, cell, cell}, cell * 0.2f, {0.8f, 0.9f, 0.75f, 0.35f});
        }
    float r = side * 0.13f;
    Figure(true, 0, {face.x + face.w * 0.2f, groundY - r * 0.1f}, r, 1.0f);
    Figure(false, 1, {face.x + face.w * 0.44f, groundY - r * 0.1f}, r, 1.0f);
    // A heart between them: they play on one side.
    Point heart{face.x + face.w * 0.32f, groundY - r * 1.9f};
    float hk = side * 0.05f;
    FillCircle({heart.x - hk * 0.5f, heart.y}, hk * 0.6f, {0.95f, 0.35f, 0.45f, 1.0f});
    FillCircle({heart.x + hk * 0.5f, heart.y}, hk * 0.6f, {0.95f, 0.35f, 0.45f, 1.0f});
    FillPolygon({{heart.x - hk * 1.05f, heart.y + hk * 0.15f},
                 {heart.x + hk * 1.05f, heart.y + hk * 0.15f},
                 {heart.x, heart.y + hk * 1.2f}},
                {0.95f, 0.35f, 0.45f, 1.0f});
    // Enemies on the way in from the right, as the battle draws them.
    BattleArt figures(*this);
    for (int i = 0; i < 3; ++i) {
        Point e{face.x + face.w * (0.66f + 0.11f * static_cast<float>(i)),
                groundY + side * (0.02f + 0.06f * static_cast<float>(i % 2))};
        BattleArt::EnemyPose pose;
        pose.band = i;
        figures.Enemy(pose, e, side * (0.055f - 0.008f * static_cast<float>(i)), Color::White());
    }
}

// ---------------------------------------------------------------------------------------------------
// Runes

// A rune's stone tells its unit (archers an arrow-headed stone, wizards a hexagon), its badge the
// element, and the carved sign the bonus: skill damage a cut gem with an eye, kill gold a coin, damage
// a sword, cheaper skills a mana drop with a minus, elemental damage a burst round the element's mark.
// The fifth bonus is the kind's own: freezing an hourglass, poison a clock, the lightning chain three
// links, a wider skill a ring with arrows out.
void SpriteArt::Rune(int kind, int option, Box box) {
    const bool archer = kind < 5;
    const int element = (kind - 1) % 5;
    const float s = Half(box);
    Point c = Centre(box);
    // Pulls the element's colour 45% of the way to a grey, so the stone looks like stone: a red of
    // 1.0 becomes 0.7075. The badge keeps the pure colour.
    Color face = Lerp(ElementColour(element), {0.35f, 0.35f, 0.42f, 1.0f}, 0.45f);
    // Returns the stone's outline scaled about the centre by k, so the same shape can serve as
    // outline and face.
    auto stone = [&](float k) {
        if (!archer) return RegularPolygon(c, s * 0.92f * k, 6, kPi / 6.0f);
        return std::vector<Point>{{c.x, c.y - s * 0.95f * k},
                                  {c.x + s * 0.85f * k, c.y - s * 0.2f * k},
                                  {c.x + s * 0.62f * k, c.y + s * 0.9f * k},
                                  {c.x - s * 0.62f * k, c.y + s * 0.9f * k},
                                  {c.x - s * 0.85f * k, c.y - s * 0.2f * k}};
    };
    // The ink shape at full size and the shaded one at 0.88 leave a dark border around the stone.
    FillPolygon(stone(1.0f), kInk);
    FillShaded(stone(0.88f), Shade(face, 1.2f), Shade(face, 0.7f), c.y - s, c.y + s);

    // The sign sits a little below the centre, which leaves the upper right corner to the element
    // badge.
    const Point g{c.x, c.y + s * 0.12f};
    const float k = s * 0.46f;
    const float line = std::max(1.5f, k * 0.24f);
    switch (option) {
        case 1:
            FillPolygon(RegularPolygon(g, k, 4, 0.0f), kWhite);
            FillCircle(g, k * 0.3f, kInk);
            break;
        case 2:
            FillCircle(g, k * 0.85f, kWhite);
            FillPolygon(Star(g, k * 0.55f, k * 0.24f, 5), kInk);
            break;
        case 3:
            // A sword, broad enough to read at a rune's size.
            ThickLine({g.x - k * 0.55f, g.y + k * 0.55f}, {g.x + k * 0.75f, g.y - k * 0.75f}, k * 0.3f,
                      kWhite);
            // The guard runs down to the right while the blade runs up to the right, so they cross
            // at a right angle. The stroke after it continues the blade's line backwards as the
            // grip.
            ThickLine({g.x - k * 0.62f, g.y + k * 0.05f}, {g.x - k * 0.05f, g.y + k * 0.62f}, k * 0.26f,
                      kWhite);
            ThickLine({g.x - k * 0.5f, g.y + k * 0.5f}, {g.x - k * 0.85f, g.y + k * 0.85f}, k * 0.22f,
                      kWhite);
            break;
        case 4:
            FillCircle({g.x, g.y + k * 0.25f}, k * 0.62f, kWhite);
            // The triangle closes the drop at the top. Its lower corners, 0.56 k to each side at
            // the height of g, lie almost exactly on the circle, which is about 0.567 k wide
            // there, so no notch shows.
            FillPolygon({{g.x, g.y - k * 0.95f},
                         {g.x + k * 0.56f, g.y + k * 0.0f},
                         {g.x - k * 0.56f, g.y + k * 0.0f}},
                        kWhite);
            FillRect(g.x - k * 0.36f, g.y + k * 0.16f, k * 0.72f, k * 0.18f, kInk);
            break;
        case 5:
            if (kind == 1) {
                // Both triangles have a corner at g, which forms the hourglass's neck. The ink
                // bars after them close top and bottom.
                FillPolygon({{g.x - k * 0.6f, g.y - k * 0.8f}, {g.x + k * 0.6f, g.y - k * 0.8f}, {g.x, g.y}},
                            kWhite);
                FillPolygon({{g.x, g.y}, {g.x + k * 0.6f, g.y + k * 0.8f}, {g.x - k * 0.6f, g.y + k * 0.8f}},
                            kWhite);
                FillRect(g.x - k * 0.75f, g.y - k * 0.95f, k * 1.5f, k * 0.18f, kInk);
                FillRect(g.x - k * 0.75f, g.y + k * 0.78f, k * 1.5f, k * 0.18f, kInk);
            } else if (kind == 2) {
                FillCircle(g, k * 0.9f, kWhite);
                ThickLine(g, {g.x, g.y - k * 0.6f}, line, kInk);
                ThickLine(g, {g.x + k * 0.45f, g.y + k * 0.1f}, line, kInk);
            } else if (kind == 4) {
                // The links step up from lower left to upper right. Neighbouring centres are about
                // 0.69 k apart, less than two radii of 0.4 k, so the rings overlap like a chain.
                for (int i = 0; i < 3; ++i)
                    Ring({g.x + k * (static_cast<float>(i) - 1.0f) * 0.62f,
                          g.y + k * (1.0f - static_cast<float>(i)) * 0.3f},
                         k * 0.4f, line * 0.8f, kWhite);
            } else {
                Ring(g, k * 0.5f, line * 0.8f, kWhite);
                for (int i = 0; i < 4; ++i) {
                    float a = kPi * 0.25f + kPi * 0.5f * static_cast<float>(i);
                    // A unit vector along one of the diagonals, with y negated because it grows
                    // downwards. The arrow's base is found by turning it a quarter: (-dir.y,
                    // dir.x).
                    Point dir{std::cos(a), -std::sin(a)};
                    Point tip{g.x + dir.x * k * 1.0f, g.y + dir.y * k * 1.0f};
                    Point back{g.x + dir.x * k * 0.6f, g.y + dir.y * k * 0.6f};
                    FillPolygon({tip,
                                 {back.x - dir.y * k * 0.25f, back.y + dir.x * k * 0.25f},
                                 {back.x + dir.y * k * 0.25f, back.y - dir.x * k * 0.25f}},
                                kWhite);
                }
            }
            break;
        // Elemental damage, and also any option outside 1 to 5, so an unexpected number still
        // shows a readable sign.
        default:
            FillPolygon(Star(g, k * 1.05f, k * 0.6f, 8), kWhite);
            ElementMark(element, g, k * 0.5f, line * 0.7f, kInk);
            break;
    }
    // Last, because the badge overlaps the stone's upper right edge.
    ElementBadge(element, {c.x + s * 0.68f, c.y - s * 0.68f}, s * 0.27f);
}

// ---------------------------------------------------------------------------------------------------
// Battle banners and effects

// A ribbon across the box: a band with folded tails at both ends, level or drooping.
void SpriteArt::Ribbon(Box box, Color color, bool drooping) {
    // The band takes 56% of the height in the middle, from 22% to 78%. Callers rely on this when
    // they inset the lettering by about a quarter.
    const float bandH = box.h * 0.56f;
    const float y = box.y + (box.h - bandH) * 0.5f;
    const float tail = box.w * 0.14f;
    const float drop = drooping ? bandH * 0.35f : 0.0f;
    // dir is -1 for the left end and 1 for the right, so one set of formulas draws both tails
    // mirrored.
    for (float dir : {-1.0f, 1.0f}) {
        float outer = dir < 0 ? box.x : box.x + box.w;
        // The tail reaches 1.4 tail widths inwards while the band begins at 0.9, so half a width
        // lies hidden under the band and no gap appears at the joint.
        float inner = outer - dir * tail * 1.4f;
        // The third point is pulled back by 0.45 of a tail at mid height, which notches the
        // ribbon's end. Drooping simply lowers the whole tail by drop.
        FillPolygon({{inner, y + bandH * 0.25f + drop},
                     {outer, y + bandH * 0.25f + drop},
                     {outer - dir * tail * 0.45f, y + bandH * 0.75f + drop},
                     {outer, y + bandH * 1.25f + drop},
                     {inner, y + bandH * 1.25f + drop}},
                    Shade(color, 0.6f));
        // The dark triangle between the band's lower edge and the tail's is the fold, where the
        // ribbon turns behind itself.
        FillPolygon({{inner, y + bandH + drop * 0.5f},
                     {inner + dir * tail * 0.45f, y + bandH},
                     {inner + dir * tail * 0.45f, y + bandH * 1.25f + drop}},
                    Shade(color, 0.35f));
    }
    // The band is drawn after the tails so that it covers their inner ends.
    float x0 = box.x + tail * 0.9f, x1 = box.x + box.w - tail * 0.9f;
    // A dark strip stays visible above and below, as the shaded face that follows leaves out 6% at
    // each edge.
    FillPolygon({{x0, y}, {x1, y}, {x1, y + bandH}, {x0, y + bandH}}, Shade(color, 0.5f));
    FillShaded(
        {{x0, y + bandH * 0.06f}, {x1, y + bandH * 0.06f}, {x1, y + bandH * 0.94f}, {x0, y + bandH * 0.94f}},
        Shade(color, 1.2f), Shade(color, 0.8f), y, y + bandH);
}

// Thick-line capitals centred in the box, each stroke first drawn wider in the outline colour.
void SpriteArt::Letters(std::string_view text, Box box, Color fill, Color outline) {
    // A glyph is 4 units wide, so an advance of 5.6 leaves 1.6 units between letters.
    constexpr float kAdvance = 5.6f, kHeight = 6.0f;
    // The last letter has no gap after it, so one gap is taken off: three letters give 16.8 - 1.6
    // = 15.2 units.
    float width = kAdvance * static_cast<float>(text.size()) - 1.6f;
    // The 1.5 units extra allow for strokes reaching beyond the grid. "WIN" in a box of 167 by 75
    // gives 167 / 16.7 = 10 and 75 / 7.5 = 10, so unit is 10. In other boxes the tighter direction
    // decides.
    float unit = std::min(box.w / (width + 1.5f), box.h / (kHeight + 1.5f));
    float thick = unit * 1.15f, edge = std::max(1.0f, unit * 0.45f);
    float x0 = box.x + (box.w - width * unit) * 0.5f, y0 = box.y + (box.h - kHeight * unit) * 0.5f;
    // The whole text is outlined before any of it is filled. Doing both letter by letter would let
    // one letter's outline cover its neighbour's fill.
    for (int pass = 0; pass < 2; ++pass) {
        float t = pass == 0 ? thick + edge * 2.0f : thick;
        for (size_t i = 0; i < text.size(); ++i) {
            const Glyph* glyph = nullptr;
            for (const Glyph& g : Glyphs())
                if (g.letter == text[i]) glyph = &g;
            // A character without a glyph is skipped, but ox is computed from i, so its place
            // stays empty. This is how the space in "LEVEL UP" works.
            if (glyph == nullptr) continue;
            float ox = x0 + kAdvance * unit * static_cast<float>(i);
            const std::vector<float>& v = glyph->strokes;
            // Takes four values per stroke; the n + 3 test stops before an incomplete group, so
            // nothing is read past the end.
            for (size_t n = 0; n + 3 < glyph->strokes.size(); n += 4) {
                Point a{ox + v[n] * unit, y0 + v[n + 1] * unit},
                    b{ox + v[n + 2] * unit, y0 + v[n + 3] * unit};
                // Round ends close the letters' corners at any angle.
                Color ink = pass == 0 ? outline : fill;
                ThickLine(a, b, t, ink);
                FillPolygon(RegularPolygon(a, t * 0.5f, 8, 0.0f), ink);
                FillPolygon(RegularPolygon(b, t * 0.5f, 8, 0.0f), ink);
            }
        }
    }
}

void SpriteArt::Banner(const std::string& name, Box box) {
    // Works like Panel: the exact name selects one picture, which is drawn back to front, and an
    // unknown name draws nothing.
    const float side = std::min(box.w, box.h);
    Point c = Centre(box);
    if (name == "game_ready") {
        Box band = Inset(box, 0.0f, box.h * 0.12f, 0.0f, box.h * 0.12f);
        Ribbon(band, {0.3f, 0.5f, 0.9f, 1.0f}, false);
        // The 24% inset at top and bottom is just more than the 22% Ribbon leaves free, so the
        // lettering is fitted to the band itself.
        Letters("READY", Inset(band, box.w * 0.2f, band.h * 0.24f, box.w * 0.2f, band.h * 0.24f), kWhite,
                kInk);
        return;
    }
    if (name == "game_go") {
        FillPolygon(Star(c, side * 0.5f, side * 0.36f, 14), Shade(kGold, 0.75f));
        FillPolygon(Star(c, side * 0.44f, side * 0.32f, 14), {1.0f, 0.6f, 0.15f, 1.0f});
        FillCircle(c, side * 0.3f, {1.0f, 0.82f, 0.3f, 1.0f});
        // Half the width less 0.36 of the side, taken off at both ends, leaves a strip 0.72 of the
        // side wide in the middle, so the text keeps to the burst in a box of any width.
        Letters(
            "GO!",
            Inset(box, box.w * 0.5f - side * 0.36f, side * 0.22f, box.w * 0.5f - side * 0.36f, side * 0.22f),
            kWhite, kInk);
        return;
    }
    if (name == "result_win" || name == "result_lose") {
        const bool win = name == "result_win";
        // Leaves the upper 30% of the box for the crown or the shield.
        Box band = Inset(box, 0.0f, box.h * 0.3f, 0.0f, box.h * 0.02f);
        if (win) {
            // A crown over a gold ribbon, and rays behind both.
            for (int i = 0; i < 7; ++i) {
                // Seven rays from 18 to 162 degrees in steps of 24, the fourth pointing straight
                // up. They start at the ribbon's middle and are drawn before it, so their common
                // root is hidden.
                float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
                Point far{c.x + box.w * 0.5f * std::cos(a),
                          band.y + band.h * 0.5f - box.w * 0.5f * std::sin(a)};
                Point base{c.x, band.y + band.h * 0.5f};
                float spread = side * 0.06f;
                FillPolygon({base, {far.x - spread, far.y}, {far.x + spread, far.y}},
                            {1.0f, 0.9f, 0.5f, 0.25f});
            }
            Ribbon(band, kGold, false);
            float k = side * 0.2f;
            Point crown{c.x, box.y + box.h * 0.2f};
            FillPolygon({{crown.x - k, crown.y + k * 0.6f},
                         {crown.x - k, crown.y - k * 0.5f},
                         {crown.x - k * 0.45f, crown.y},
                         {crown.x, crown.y - k * 0.8f},
                         {crown.x + k * 0.45f, crown.y},
                         {crown.x + k, crown.y - k * 0.5f},
                         {crown.x + k, crown.y + k * 0.6f}},
                        Shade(kGold, 1.1f));
            // The crown's band and its jewel are laid over the gold shape and have to follow it.
            FillRect(crown.x - k, crown.y + k * 0.4f, k * 2.0f, k * 0.2f, Shade(kGold, 0.7f));
            FillCircle({crown.x, crown.y + k * 0.1f}, k * 0.14f, kRed);
        } else {
            // A grey ribbon with its ends hanging, and a broken shield above.
            Ribbon(band, {0.45f, 0.48f, 0.58f, 1.0f}, true);
            float k = side * 0.2f;
            Point shield{c.x, box.y + box.h * 0.17f};
            FillPolygon({{shield.x - k * 0.8f, shield.y - k * 0.7f},
                         {shield.x - k * 0.08f, shield.y - k * 0.7f},
                         {shield.x + k * 0.1f, shield.y - k * 0.1f},
                         {shield.x - k * 0.08f, shield.y + k * 0.9f},
                         {shield.x - k * 0.7f, shield.y + k * 0.2f}},
                        kSteel);
            // The right half's inner edge follows the left half's bend with a small offset, which
            // leaves a jagged crack. The darker shade sets the halves apart further.
            FillPolygon({{shield.x + k * 0.12f, shield.y - k * 0.7f},
                         {shield.x + k * 0.8f, shield.y - k * 0.7f},
                         {shield.x + k * 0.7f, shield.y + k * 0.2f},
                         {shield.x + k * 0.12f, shield.y + k * 0.85f},
                         {shield.x + k * 0.3f, shield.y - k * 0.1f}},
                        Shade(kSteel, 0.8f));
        }
        // Shared by both results and drawn last, so the text lies over the ribbon whichever branch
        // ran.
        Letters(win ? "WIN" : "LOSE",
                Inset(band, box.w * 0.22f, band.h * 0.25f, box.w * 0.22f, band.h * 0.25f), kWhite, kInk);
        return;
    }
    if (name == "levelup") {
        Ribbon(box, {0.3f, 0.72f, 0.36f, 1.0f}, false);
        Letters("LEVEL UP", Inset(box, box.w * 0.14f, box.h * 0.26f, box.w * 0.14f, box.h * 0.26f), kWhite,
                kInk);
        return;
    }
    if (name == "fx_best") {
        // A gold glow round the drawn card, rays at its corners and a "BEST" ribbon across its top.
        const float t = std::max(2.0f, side * 0.025f);
        Box frame = Inset(box, box.w * 0.1f, box.h * 0.11f, box.w * 0.1f, box.h * 0.11f);
        for (int i = 0; i < 3; ++i) {
            // Negative, so Inset grows the frame: the second and third outlines lie one and two
            // thicknesses outside the first. Their alpha falls from 0.95 to 0.3 and 0.15 for a
            // fading glow.
            float in = -t * static_cast<float>(i);
            Box f = Inset(frame, in);
            Color glow = WithAlpha(kGold, i == 0 ? 0.95f : 0.3f / static_cast<float>(i));
            FillRect(f.x, f.y, f.w, t, glow);
            FillRect(f.x, f.y + f.h - t, f.w, t, glow);
            FillRect(f.x, f.y + t, t, f.h - t * 2.0f, glow);
            FillRect(f.x + f.w - t, f.y + t, t, f.h - t * 2.0f, glow);
        }
        for (Point p : {Point{frame.x, frame.y}, Point{frame.x + frame.w, frame.y},
                        Point{frame.x, frame.y + frame.h}, Point{frame.x + frame.w, frame.y + frame.h}})
            FillPolygon(Star(p, side * 0.1f, side * 0.025f, 4), WithAlpha(kWhite, 0.95f));
        // Its height of 0.2 sides starts 0.1 above the frame, so the ribbon straddles the frame's
        // top edge.
        Box ribbon{box.x + box.w * 0.15f, frame.y - side * 0.1f, box.w * 0.7f, side * 0.2f};
        Ribbon(ribbon, kRed, false);
        Letters("BEST", Inset(ribbon, ribbon.w * 0.22f, ribbon.h * 0.25f, ribbon.w * 0.22f, ribbon.h * 0.25f),
                kWhite, kInk);
        return;
    }
    if (name == "fx_gold_up" || name == "fx_rankup") {
        // An arrow rising out of a burst: gold coins round it for the gold upgrade, a purple glow for a rank.
        const bool gold = name == "fx_gold_up";
        Color burst = gold ? Color{1.0f, 0.85f, 0.3f, 0.4f} : Color{0.75f, 0.5f, 1.0f, 0.45f};
        FillPolygon(Star(c, side * 0.5f, side * 0.28f, 10), burst);
        if (gold) {
            for (int i = 0; i < 5; ++i) {
                // Five coins at 18, 54, 90, 126 and 162 degrees form an arch.
                float a = kPi * (0.1f + 0.2f * static_cast<float>(i));
                // In a box more than 1.5 times as wide as it is high the arch is stretched by 1.6,
                // so the coins use the room at the sides. At 300 by 100 the outermost ones are
                // about 94 from the centre.
                Point p{c.x + side * 0.62f * std::cos(a) * (box.w > box.h * 1.5f ? 1.6f : 1.0f),
                        c.y - side * 0.32f * std::sin(a) + side * 0.1f};
                // The darker, larger disc beneath gives each coin its rim. The coins come before
                // the arrow, which may overlap them.
                FillCircle(p, side * 0.1f, Shade(kGold, 0.6f));
                FillCircle(p, side * 0.08f, kGold);
            }
        }
        float k = side * 0.38f;
        std::vector<Point> arrow{{c.x, c.y - k},
                                 {c.x + k * 0.75f, c.y - k * 0.1f},
                                 {c.x + k * 0.3f, c.y - k * 0.1f},
                                 {c.x + k * 0.3f, c.y + k * 0.9f},
                                 {c.x - k * 0.3f, c.y + k * 0.9f},
                                 {c.x - k * 0.3f, c.y - k * 0.1f},
                                 {c.x - k * 0.75f, c.y - k * 0.1f}};
        // Tip and the two outer corners make the arrow's head; the shaft is a separate rectangle,
        // so both pieces are convex. The ink versions go first and the smaller coloured ones on
        // top leave an outline.
        FillPolygon({arrow[0], arrow[1], arrow[6]}, kInk);
        FillRect(c.x - k * 0.38f, c.y - k * 0.2f, k * 0.76f, k * 1.2f, kInk);
        float in = k * 0.1f;
        FillPolygon({{c.x, c.y - k + in * 1.6f},
                     {c.x + k * 0.75f - in * 1.6f, c.y - k * 0.1f - in * 0.5f},
                     {c.x - k * 0.75f + in * 1.6f, c.y - k * 0.1f - in * 0.5f}},
                    gold ? kGold : Color{0.8f, 0.6f, 1.0f, 1.0f});
        FillRect(c.x - k * 0.3f + in * 0.5f, c.y - k * 0.2f, k * 0.6f - in, k * 1.1f - in,
                 gold ? kGold : Color{0.8f, 0.6f, 1.0f, 1.0f});
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Shape helpers

void SpriteArt::RoundRect(Box box, float radius, Color color) {
    // Equal colours at both ends make the gradient a flat fill, so the size, radius and alpha
    // checks live in one place.
    RoundRectShaded(box, radius, color, color);
}

// Appends one item to the drawing list. The pictures above depend on their call order, as later
// shapes are meant to cover earlier ones.
void SpriteArt::RoundRectShaded(Box box, float radius, Color top, Color bottom) {
    // Catches boxes that Inset has reduced to nothing, so callers need not test for them.
    if (box.w <= 0.0f || box.h <= 0.0f) return;
    Rgba ca = ToRgba(Tinted(top)), cb = ToRgba(Tinted(bottom));
    // Skipped only if both ends are fully transparent after tinting; a gradient that fades to
    // nothing at one end is still kept.
    if (ca.a == 0 && cb.a == 0) return;
    // Callers may pass too much or too little: a negative radius becomes a square corner, and one
    // beyond half the shorter side becomes a pill end.
    radius = std::clamp(radius, 0.0f, std::min(box.w, box.h) * 0.5f);
    Point at = Units({box.x, box.y});
    list_.items.push_back({.kind = Kind::kRoundRect,
                           .color = ca,
                           .bottom = cb,
                           .x = at.x,
                           .y = at.y,
                           .w = Units(box.w),
                           .h = Units(box.h),
                           .radius = Units(radius)});
}

// A convex polygon whose colour runs from top at y0 to bottom at y1.
void SpriteArt::FillShaded(const std::vector<Point>& points, Color top, Color bottom, float y0, float y1) {
    if (points.size() < 3) return;
    Color a = Tinted(top), b = Tinted(bottom);
    if (Byte(a.a) == 0 && Byte(b.a) == 0) return;
    // The item refers to its corners by position in the shared vertex list, so first has to be
    // read before the corners are appended, and exactly count of them must follow without anything
    // in between.
    list_.items.push_back({.kind = Kind::kPolygon,
                           .first = static_cast<uint32_t>(list_.vertices.size()),
                           .count = static_cast<uint32_t>(points.size())});
    for (Point p : points) {
        // The share of the way from y0 to y1: with 100 and 200, a corner at 150 gets 0.5 and one
        // at 80 gets 0. If y1 is not below y0 the top colour is used, which also avoids dividing
        // by zero.
        float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        // Blended as floats from the tinted ends and turned into bytes only for the vertex, so
        // rounding happens once. Colour is set at the corners alone, not in between.
        Color c = Lerp(a, b, t);
        list_.vertices.push_back({Units(p), ToRgba(c)});
    }
}

// Panels and cards cast a soft shadow a little below them, so they read as a layer over the screen.
void SpriteArt::DropShadow(Box box, float radius) {
    const float drop = std::max(2.0f, std::min(box.w, box.h) * 0.03f);
    RoundRect({box.x + drop * 0.3f, box.y + drop, box.w, box.h}, radius, {0.0f, 0.0f, 0.0f, 0.35f});
}

void SpriteArt::FillEllipse(Point centre, float rx, float ry, Color color) {
    // More sides for larger ellipses: a radius of 20 gives 16, one of 5 would give 4 and is raised
    // to 10, and one of 60 is held at 32.
    int sides = std::clamp(static_cast<int>(std::max(rx, ry) * 0.8f), 10, 32);
    // Starts from a polygon of radius 1 around the origin, which the next line stretches by rx and
    // ry and moves to the centre.
    std::vector<Point> points = RegularPolygon({0.0f, 0.0f}, 1.0f, sides, 0.0f);
    for (Point& p : points) p = {centre.x + p.x * rx, centre.y + p.y * ry};
    FillPolygon(points, color);
}

}  // namespace qm::draw
