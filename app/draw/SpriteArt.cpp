/*
 * Turns a picture's name and a box into plain shapes appended to the draw list, so that a picture
 * needs no image file here. Draw lowers the name, Parse sorts it into a family with up to three
 * numbers, and a switch hands the box, or its centre and half side, to that family's painter.
 * Painters work in target pixels with y growing down and end in a few primitives, which convert to
 * virtual units as they append. Shapes added later cover earlier ones, so outlines come before
 * fills and fills before marks. The tint is shared state that Draw sets before a painter runs and
 * puts back to white afterwards.
 */
#include "draw/SpriteArt.h"

#include "draw/ArtPalette.h"
#include "draw/BattleArt.h"
#include "draw/Shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace qm::draw {

Rgb ElementColor(int element) {
    // A palette that colour-blind players can still tell apart; the marks carry the meaning too.
    static constexpr Rgb kColors[4] = {{86, 180, 233}, {0, 158, 115}, {230, 97, 0}, {240, 228, 66}};
    // Out-of-range elements take the nearest end of the table instead of reading past it: -1 gives
    // the first colour, 7 the last.
    return kColors[std::clamp(element, 0, 3)];
}

namespace {

using namespace art;

std::string Lower(std::string_view text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char holding a non-ASCII byte can be.
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of a decimal digit, or -1 for any other character. Callers test the result against a
// lower bound of 0 or more, so a non-digit fails the same check as a number that is too small.
int Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1;
}

// The number after a prefix, or -1 when the rest is not a number of one or two digits.
int NumberAfter(const std::string& name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return -1;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    // Two digits at most keeps the result within 0 to 99, and an empty rest is refused so that a
    // bare prefix such as "tier_" does not count as number 0.
    if (rest.empty() || rest.size() > 2) return -1;
    int n = 0;
    for (char c : rest) {
        if (Digit(c) < 0) return -1;
        // For "rank_badge_12" n goes 0, 1, 12. A leading zero changes nothing, so "tier_01" and
        // "tier_1" are the same picture.
        n = n * 10 + Digit(c);
    }
    return n;
}

// Which painter a name belongs to. kNone and kEmpty both draw nothing but differ in the answer: an
// unknown name makes Draw return false, while an empty name is a valid request for no picture and
// returns true.
enum class Family {
    kNone,
    kEmpty,
    kIcon,
    kElement,
    kTier,
    kFrame,
    kOption,
    kPenta,
    kRank,
    kButton,
    kPanel,
    kGauge,
    kShop,
    kMode,
    kRune,
    kBanner
};

// The result of Parse. What a, b and c hold depends on the family: element index, tier, option or
// rank in a alone, kind and bonus for a rune, element, tier and option for a penta item, 1 in a
// for the pvp mode. They stay 0 for families whose painter looks at the name itself.
struct Parsed {
    Family family = Family::kNone;
    int a = 0, b = 0, c = 0;
};

// Entries must be lower case, as they are compared with the lowered name. Each one also needs a
// branch in Icon: a name listed here without one would draw nothing while Draw still returned
// true.
constexpr std::string_view kIcons[] = {
    "icon_gold",        "icon_crystal", "icon_key",   "icon_runestone", "icon_lock",   "icon_new",
    "icon_notice",      "icon_trash",   "icon_equip", "icon_info",      "icon_all",    "icon_levelreward",
    "icon_achievement", "icon_bgm",     "icon_sfx",   "icon_vibration", "icon_archer", "icon_wizard"};

// The same five names appear in the table inside Frame, and the two must change together: a name
// added here alone would be drawn as bronze.
constexpr std::string_view kFrames[] = {"bg_bronze", "bg_silver", "bg_gold", "bg_red", "bg_black"};

constexpr std::string_view kButtons[] = {
    "btn_start",       "btn_play",           "btn_ok",           "btn_cancel",        "btn_yellow",
    "btn_gray",        "btn_edit",           "btn_option",       "btn_summon",        "btn_gold_upgrade",
    "btn_upgrade_ice", "btn_upgrade_poison", "btn_upgrade_fire", "btn_upgrade_light", "tab_on",
    "tab_off",         "switch_on",          "switch_off"};

// "rune_bg" and "rune_glow" are panels in spite of their prefix; Parse looks in this table before
// it tries the rune pattern.
constexpr std::string_view kPanels[] = {
    "title_bg", "popup_bg",   "popup_exit", "panel_reward", "rune_bg",       "notice_bg", "toast_bg",
    "input_bg", "slot_frame", "cover_lock", "select_mark",  "mark_complete", "rune_glow", "fade_black"};

// These are the pictures that may be drawn partly filled; Draw refuses a fill below 1 for the
// other families.
constexpr std::string_view kGauges[] = {"gauge_back",  "gauge_exp",     "gauge_rank",   "gauge_reward",
                                        "loading_bar", "loading_frame", "enemy_hp_bar", "unit_mp_bar"};

// A free offer is "_free" when a video pays for it, "_gift" when it is simply given on its timer.
constexpr std::string_view kShops[] = {"shop_box",  "shop_box_free", "shop_box_gift", "shop_jewel",
                                       "shop_key",  "shop_key_free", "shop_key_gift", "box_free",
                                       "box_penta", "box_open"};

constexpr std::string_view kBanners[] = {"game_ready", "game_go", "result_win", "result_lose",
                                         "levelup",    "fx_best", "fx_gold_up", "fx_rankup"};

// Matches a whole name, not a prefix. The array length is deduced from the argument, so a table
// can grow without a count to keep in step.
template <size_t N>
bool OneOf(const std::string_view (&names)[N], const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Names are matched whatever their case; the caller gives the lower-case name.
Parsed Parse(const std::string& lower) {
    // Tested first so that an empty name is told apart from an unknown one, which falls through to
    // the end.
    if (lower.empty()) return {Family::kEmpty};
    if (OneOf(kButtons, lower)) return {Family::kButton};
    if (OneOf(kPanels, lower)) return {Family::kPanel};
    if (OneOf(kGauges, lower)) return {Family::kGauge};
    if (OneOf(kShops, lower)) return {Family::kShop};
    if (OneOf(kBanners, lower)) return {Family::kBanner};
    if (lower == "mode_team" || lower == "mode_pvp") return {Family::kMode, lower == "mode_pvp" ? 1 : 0};
    // Runes: the tens digit the unit kind (1-4 archers, 6-9 wizards), the units digit the bonus 1-6.
    if (lower.size() == 7) {
        // The length check above leaves exactly two characters after the prefix. "rune_34" gives n
        // = 34, so kind 3 and bonus 4; "rune_30" fails for its bonus 0, "rune_51" for its kind 5,
        // and "rune_07" for being below 11.
        if (int n = NumberAfter(lower, "rune_"); n >= 11 && n % 10 >= 1 && n % 10 <= 6 && n / 10 != 5)
            return {Family::kRune, n / 10, n % 10};
    }
    // Jewel icons are accepted with any ending, since Icon reads the size of the pack from the
    // last character.
    if (std::find(std::begin(kIcons), std::end(kIcons), lower) != std::end(kIcons) ||
        lower.starts_with("icon_jewel"))
        return {Family::kIcon};
    if (std::find(std::begin(kFrames), std::end(kFrames), lower) != std::end(kFrames))
        return {Family::kFrame};
    // Elements are numbered from 1 in names but from 0 in code, so "elements3" becomes 2. Tiers,
    // options and ranks keep the number they have in the name.
    if (int n = NumberAfter(lower, "elements"); n >= 1 && n <= 4) return {Family::kElement, n - 1};
    if (int n = NumberAfter(lower, "tier_"); n >= 1 && n <= 4) return {Family::kTier, n};
    // The option pictures share the "icon_" prefix but are not in kIcons, so they get past the
    // icon test above and are recognised here.
    if (int n = NumberAfter(lower, "icon_pc"); n >= 1 && n <= 6) return {Family::kOption, n};
    if (int n = NumberAfter(lower, "rank_badge_"); n >= 1 && n <= 18) return {Family::kRank, n};
    // Penta items: "archer_KT_OO", kind 1-4 (archers) or 6-9 (wizards) for the element, tier, option.
    bool archer = lower.starts_with("archer_");
    // Both prefixes are seven characters long, so the same fixed positions serve both. The length
    // test comes before the indexing and guarantees that positions 7 to 11 exist.
    if ((archer || lower.starts_with("wizard_")) && lower.size() == 12 && lower[9] == '_') {
        int kind = Digit(lower[7]), tier = Digit(lower[8]);
        int option = Digit(lower[10]) * 10 + Digit(lower[11]);
        bool kindFits = archer ? kind >= 1 && kind <= 4 : kind >= 6 && kind <= 9;
        // Kinds 1-4 and 6-9 fold onto the same elements 0-3: "archer_23_05" has kind 2, tier 3 and
        // option 5 and gives element 1, and "wizard_72_06" with kind 7 gives (7 - 1) % 5 = 1 as
        // well.
        if (kindFits && tier >= 1 && tier <= 4 && lower[10] == '0' && option >= 1 && option <= 6)
            return {Family::kPenta, (kind - 1) % 5, tier, option};
    }
    return {};
}

}  // namespace

// Tells whether the name is recognised, the empty name included. Draw can still return false for
// such a name when the box has no area or when something other than a gauge is to be partly
// filled.
bool SpriteArt::Knows(const std::string& name) {
    return Parse(Lower(name)).family != Family::kNone;
}

// Paints the named picture into the box and says whether the request was met. The checks that
// return false come before any shape is added, so a refusal leaves the list as it was.
bool SpriteArt::Draw(const std::string& name, Box box, Color tint, float fill) {
    const std::string lower = Lower(name);
    Parsed parsed = Parse(lower);
    // Comes before the box test, so an empty name succeeds even with a box of no size.
    if (parsed.family == Family::kEmpty) return true;
    if (parsed.family == Family::kNone || box.w <= 0.0f || box.h <= 0.0f) return false;
    // Just gauges know how to show a part of themselves; for example "btn_ok" with fill 0.5 is
    // refused here instead of being drawn whole.
    if (parsed.family != Family::kGauge && fill < 1.0f) return false;
    // The painters take no tint argument: the primitives apply this member, so it has to be set
    // before the switch.
    tint_ = tint;
    Point c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    // In a box of 100 by 60 this is 30, so painters given c and s draw a centred square picture
    // with room left at the sides, while those given the box can use its full width.
    float s = std::min(box.w, box.h) * 0.5f;  // half the side of the square the picture fits in
    switch (parsed.family) {
        case Family::kIcon:
            Icon(lower, c, s);
            break;
        case Family::kElement:
            Element(parsed.a, c, s);
            break;
        case Family::kTier:
            Tier(parsed.a, box);
            break;
        case Family::kFrame:
            Frame(lower, box);
            break;
        case Family::kOption:
            FillCircle(c, s * 0.96f, Shade(kNeutral, 0.45f));
            Option(parsed.a, c, s * 0.8f, kWhite);
            break;
        case Family::kPenta:
            // Parse has no field left for archer or wizard, so the first letter decides; this is
            // the name as the caller wrote it, hence both cases.
            Penta(name[0] == 'a' || name[0] == 'A', parsed.a, parsed.b, parsed.c, c, s);
            break;
        case Family::kRank:
            RankBadge(parsed.a, c, s);
            break;
        case Family::kButton:
            Button(lower, box);
            break;
        case Family::kPanel:
            Panel(lower, box);
            break;
        case Family::kGauge:
            // A fill above 1 passes the test at the top, and a negative one does so for gauges, so
            // the range is enforced here.
            Gauge(lower, box, std::clamp(fill, 0.0f, 1.0f));
            break;
        case Family::kShop:
            Shop(lower, box);
            break;
        case Family::kMode:
            Mode(parsed.a == 1, box);
            break;
        case Family::kRune:
            Rune(parsed.a, parsed.b, box);
            break;
        case Family::kBanner:
            Banner(lower, box);
            break;
        // Both have returned before the switch; they are listed so that it names each member of
        // Family.
        case Family::kNone:
        case Family::kEmpty:
            break;
    }
    // Without this reset the tint of the last picture would also colour shapes drawn directly with
    // the primitives before the next Draw.
    tint_ = Color::White();
    return true;
}

// Paints the larger polygon in the edge colour and a smaller one over it, so the rim is what stays
// uncovered. The triangle points up and, with r = 10, has corners at 11.8 and 9.8 from the centre;
// the hexagon, at 10.8 and 9.2, has a corner pointing right.
void SpriteArt::UnitBody(bool archer, Point at, float r, Color body, Color edge) {
    if (archer) {
        FillPolygon(RegularPolygon(at, r * 1.18f, 3, kPi * 0.5f), edge);
        FillPolygon(RegularPolygon(at, r * 0.98f, 3, kPi * 0.5f), body);
    } else {
        FillPolygon(RegularPolygon(at, r * 1.08f, 6, 0.0f), edge);
        FillPolygon(RegularPolygon(at, r * 0.92f, 6, 0.0f), body);
    }
}

// Draws the mark within about m of the centre. The line width is used by the snowflake and the
// bolt; the drops and the flame are fills that scale with m alone.
void SpriteArt::ElementMark(int element, Point c, float m, float line, Color ink) {
    switch (element) {
        case 0:  // snowflake
            // Each line runs right through the centre, so three of them 60 degrees apart make six
            // arms.
            for (int i = 0; i < 3; ++i) {
                float a = kPi * static_cast<float>(i) / 3.0f + kPi * 0.5f;
                ThickLine({c.x - m * std::cos(a), c.y - m * std::sin(a)},
                          {c.x + m * std::cos(a), c.y + m * std::sin(a)}, line, ink);
            }
            break;
        case 1:  // three drops
            // Centres lie at 90, 210 and 330 degrees, 0.6 m out with radius 0.32 m: the drops stay
            // apart and reach 0.92 m.
            for (int i = 0; i < 3; ++i) {
                float a = kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 3.0f;
                FillCircle({c.x + m * 0.6f * std::cos(a), c.y - m * 0.6f * std::sin(a)}, m * 0.32f, ink);
            }
            break;
        case 2:  // flame
            // The third corner sits above the two lower ones and notches the base, so this outline
            // is not convex.
            FillPolygon({{c.x, c.y - m},
                         {c.x + m * 0.6f, c.y + m * 0.6f},
                         {c.x, c.y + m * 0.2f},
                         {c.x - m * 0.6f, c.y + m * 0.6f}},
                        ink);
            break;
        default:  // bolt
            // Each stroke starts at the point where the one before it ends; move both copies of a
            // shared point together or the bolt breaks.
            ThickLine({c.x + m * 0.4f, c.y - m}, {c.x - m * 0.3f, c.y + m * 0.1f}, line, ink);
            ThickLine({c.x - m * 0.3f, c.y + m * 0.1f}, {c.x + m * 0.3f, c.y - m * 0.1f}, line, ink);
            ThickLine({c.x + m * 0.3f, c.y - m * 0.1f}, {c.x - m * 0.4f, c.y + m}, line, ink);
            break;
    }
}

// Picks the drawing by name and adds nothing for a name without a branch. Coordinates are
// fractions of s around c, which lets one drawing serve any size; negative y offsets are upwards.
void SpriteArt::Icon(const std::string& name, Point c, float s) {
    // The floor keeps strokes visible in small icons: s = 50 gives 6 pixels, while s = 10 would
    // give 1.2 and gets 1.5. It takes over below s = 12.5.
    const float line = std::max(1.5f, s * 0.12f);
    if (name == "icon_gold") {
        // A coin with a star struck in it.
        FillCircle(c, s * 0.9f, Shade(kGold, 0.65f));
        FillCircle(c, s * 0.76f, kGold);
        FillPolygon(Star(c, s * 0.45f, s * 0.2f, 5), Shade(kGold, 0.6f));
    } else if (name == "icon_crystal" || name.starts_with("icon_jewel")) {
        // A cut gem: a flat table, a crown of facets and a pointed base; bigger packs show more gems.
        int count = 1;
        // "icon_jewel" itself has 10 characters, so a longer name is needed before the last one
        // can be a pack number. "icon_jewel2" shows two gems, "icon_jewel5" is held to three, and
        // an ending in 0 or a letter leaves one.
        if (name.starts_with("icon_jewel") && name.size() > 10 && Digit(name.back()) > 0)
            count = std::min(3, Digit(name.back()));
        float g = s * (count == 1 ? 0.9f : 0.62f);
        // Runs backwards so that gem 0 ends up on top. With three gems dx is -0.9 g, 0 and 0.9 g,
        // and gem 1 is raised while its neighbours are lowered.
        for (int i = count - 1; i >= 0; --i) {
            float dx = count == 1 ? 0.0f : (static_cast<float>(i) - (count - 1) * 0.5f) * g * 0.9f;
            float dy = count == 1 ? 0.0f : (i == 1 ? -g * 0.3f : g * 0.25f);
            Point p{c.x + dx, c.y + dy};
            // The dark full outline goes first. The bright crown and the left facet then cover
            // parts of it, and what remains dark reads as the rim and the shaded right side.
            FillPolygon({{p.x - g * 0.5f, p.y - g * 0.7f},
                         {p.x + g * 0.5f, p.y - g * 0.7f},
                         {p.x + g, p.y - g * 0.15f},
                         {p.x, p.y + g * 0.95f},
                         {p.x - g, p.y - g * 0.15f}},
                        Shade(kGem, 0.6f));
            FillPolygon({{p.x - g * 0.42f, p.y - g * 0.58f},
                         {p.x + g * 0.42f, p.y - g * 0.58f},
                         {p.x + g * 0.8f, p.y - g * 0.15f},
                         {p.x - g * 0.8f, p.y - g * 0.15f}},
                        Shade(kGem, 1.25f));
            FillPolygon({{p.x - g * 0.8f, p.y - g * 0.1f}, {p.x, p.y - g * 0.1f}, {p.x, p.y + g * 0.8f}},
                        kGem);
        }
    } else if (name == "icon_key") {
        Ring({c.x - s * 0.4f, c.y}, s * 0.38f, line * 1.3f, kGold);
        // The shaft begins slightly inside the ring's outer edge so that no gap shows between
        // them.
        ThickLine({c.x - s * 0.05f, c.y}, {c.x + s * 0.9f, c.y}, line * 1.3f, kGold);
        ThickLine({c.x + s * 0.55f, c.y}, {c.x + s * 0.55f, c.y + s * 0.35f}, line, kGold);
        ThickLine({c.x + s * 0.8f, c.y}, {c.x + s * 0.8f, c.y + s * 0.3f}, line, kGold);
    } else if (name == "icon_runestone") {
        // A grey stone with a glowing carved rune.
        FillPolygon(RegularPolygon(c, s * 0.9f, 7, 0.3f), Shade(kSteel, 0.55f));
        FillPolygon(RegularPolygon(c, s * 0.76f, 7, 0.3f), Shade(kSteel, 0.8f));
        Color glow{0.55f, 0.35f, 0.95f, 1.0f};
        ThickLine({c.x, c.y - s * 0.5f}, {c.x, c.y + s * 0.5f}, line, glow);
        ThickLine({c.x, c.y - s * 0.1f}, {c.x + s * 0.35f, c.y - s * 0.45f}, line, glow);
        ThickLine({c.x, c.y + s * 0.1f}, {c.x - s * 0.35f, c.y - s * 0.2f}, line, glow);
    } else if (name == "icon_lock") {
        // The shackle is a whole ring; the body painted next hides its lower part, so swapping the
        // two would show a full circle on the lock.
        Ring({c.x, c.y - s * 0.2f}, s * 0.45f, line * 1.3f, kSteel);
        FillRect(c.x - s * 0.7f, c.y - s * 0.15f, s * 1.4f, s * 1.0f, Shade(kGold, 0.85f));
        FillCircle({c.x, c.y + s * 0.2f}, s * 0.14f, kInk);
        ThickLine({c.x, c.y + s * 0.2f}, {c.x, c.y + s * 0.6f}, line, kInk);
    } else if (name == "icon_new") {
        FillPolygon(Star(c, s * 0.95f, s * 0.7f, 10), kRed);
        FillPolygon(Star(c, s * 0.4f, s * 0.18f, 4), kWhite);
    } else if (name == "icon_notice") {
        // An exclamation mark on a red dot.
        FillCircle(c, s * 0.85f, kRed);
        ThickLine({c.x, c.y - s * 0.55f}, {c.x, c.y + s * 0.15f}, line * 1.4f, kWhite);
        FillCircle({c.x, c.y + s * 0.45f}, line * 0.8f, kWhite);
    } else if (name == "icon_trash") {
        FillPolygon({{c.x - s * 0.6f, c.y - s * 0.5f},
                     {c.x + s * 0.6f, c.y - s * 0.5f},
                     {c.x + s * 0.45f, c.y + s * 0.9f},
                     {c.x - s * 0.45f, c.y + s * 0.9f}},
                    kSteel);
        FillRect(c.x - s * 0.8f, c.y - s * 0.75f, s * 1.6f, s * 0.18f, kSteel);
        FillRect(c.x - s * 0.2f, c.y - s * 0.9f, s * 0.4f, s * 0.15f, kSteel);
        for (float dx : {-0.25f, 0.0f, 0.25f})
            ThickLine({c.x + s * dx, c.y - s * 0.3f}, {c.x + s * dx, c.y + s * 0.7f}, line * 0.7f, kInk);
    } else if (name == "icon_equip") {
        // A shield with a tick: worn.
        FillPolygon({{c.x - s * 0.75f, c.y - s * 0.8f},
                     {c.x + s * 0.75f, c.y - s * 0.8f},
                     {c.x + s * 0.7f, c.y + s * 0.1f},
                     {c.x, c.y + s * 0.9f},
                     {c.x - s * 0.7f, c.y + s * 0.1f}},
                    kBlue);
        ThickLine({c.x - s * 0.4f, c.y - s * 0.05f}, {c.x - s * 0.1f, c.y + s * 0.3f}, line * 1.2f, kWhite);
        ThickLine({c.x - s * 0.1f, c.y + s * 0.3f}, {c.x + s * 0.45f, c.y - s * 0.4f}, line * 1.2f, kWhite);
    } else if (name == "icon_info") {
        FillCircle(c, s * 0.85f, kBlue);
        FillCircle({c.x, c.y - s * 0.45f}, line * 0.8f, kWhite);
        ThickLine({c.x, c.y - s * 0.2f}, {c.x, c.y + s * 0.55f}, line * 1.4f, kWhite);
    } else if (name == "icon_all") {
        // i % 2 picks the column and i < 2 the row. The squares run from -0.85 s to -0.1 s and
        // from 0.1 s to 0.85 s, which centres the grid with a gap of 0.2 s.
        for (int i = 0; i < 4; ++i) {
            float x = c.x + (i % 2 == 0 ? -s * 0.85f : s * 0.1f);
            float y = c.y + (i < 2 ? -s * 0.85f : s * 0.1f);
            FillRect(x, y, s * 0.75f, s * 0.75f, kSteel);
        }
    } else if (name == "icon_levelreward") {
        // A gift box with a ribbon.
        FillRect(c.x - s * 0.75f, c.y - s * 0.35f, s * 1.5f, s * 1.2f, kRed);
        FillRect(c.x - s * 0.85f, c.y - s * 0.55f, s * 1.7f, s * 0.3f, Shade(kRed, 1.2f));
        // The ribbon is painted after the box and its wider lid because it has to cross both.
        FillRect(c.x - s * 0.12f, c.y - s * 0.55f, s * 0.24f, s * 1.4f, kGold);
        FillCircle({c.x - s * 0.25f, c.y - s * 0.72f}, s * 0.18f, kGold);
        FillCircle({c.x + s * 0.25f, c.y - s * 0.72f}, s * 0.18f, kGold);
    } else if (name == "icon_achievement") {
        // A trophy cup.
        FillPolygon({{c.x - s * 0.65f, c.y - s * 0.85f},
                     {c.x + s * 0.65f, c.y - s * 0.85f},
                     {c.x + s * 0.4f, c.y + s * 0.1f},
                     {c.x - s * 0.4f, c.y + s * 0.1f}},
                    kGold);
        Ring({c.x - s * 0.65f, c.y - s * 0.45f}, s * 0.28f, line, kGold);
        Ring({c.x + s * 0.65f, c.y - s * 0.45f}, s * 0.28f, line, kGold);
        FillRect(c.x - s * 0.1f, c.y + s * 0.1f, s * 0.2f, s * 0.45f, Shade(kGold, 0.8f));
        FillRect(c.x - s * 0.5f, c.y + s * 0.55f, s * 1.0f, s * 0.3f, Shade(kGold, 0.65f));
    } else if (name == "icon_bgm") {
        // Two beamed notes.
        FillCircle({c.x - s * 0.45f, c.y + s * 0.5f}, s * 0.25f, kWhite);
        FillCircle({c.x + s * 0.45f, c.y + s * 0.35f}, s * 0.25f, kWhite);
        // Each stem stands 0.2 s to the right of its note head's centre, inside the head's radius
        // of 0.25 s, so they join. The right note is 0.15 s higher at head and stem top alike,
        // which slants the beam.
        ThickLine({c.x - s * 0.25f, c.y + s * 0.5f}, {c.x - s * 0.25f, c.y - s * 0.65f}, line, kWhite);
        ThickLine({c.x + s * 0.65f, c.y + s * 0.35f}, {c.x + s * 0.65f, c.y - s * 0.8f}, line, kWhite);
        ThickLine({c.x - s * 0.25f, c.y - s * 0.65f}, {c.x + s * 0.65f, c.y - s * 0.8f}, line * 1.5f, kWhite);
    } else if (name == "icon_sfx") {
        // A loudspeaker with sound lines.
        FillRect(c.x - s * 0.85f, c.y - s * 0.25f, s * 0.35f, s * 0.5f, kWhite);
        FillPolygon({{c.x - s * 0.55f, c.y - s * 0.25f},
                     {c.x - s * 0.1f, c.y - s * 0.65f},
                     {c.x - s * 0.1f, c.y + s * 0.65f},
                     {c.x - s * 0.55f, c.y + s * 0.25f}},
                    kWhite);
        ThickLine({c.x + s * 0.2f, c.y - s * 0.25f}, {c.x + s * 0.2f, c.y + s * 0.25f}, line, kWhite);
        ThickLine({c.x + s * 0.5f, c.y - s * 0.5f}, {c.x + s * 0.5f, c.y + s * 0.5f}, line, kWhite);
        ThickLine({c.x + s * 0.8f, c.y - s * 0.75f}, {c.x + s * 0.8f, c.y + s * 0.75f}, line, kWhite);
    } else if (name == "icon_vibration") {
        // A phone between two zigzags.
        FillRect(c.x - s * 0.35f, c.y - s * 0.8f, s * 0.7f, s * 1.6f, kWhite);
        FillRect(c.x - s * 0.25f, c.y - s * 0.62f, s * 0.5f, s * 1.1f, kInk);
        // The side factor mirrors the zigzag: it places x on either side of the phone and makes
        // the points bend outwards on both.
        for (float side : {-1.0f, 1.0f}) {
            float x = c.x + side * s * 0.6f;
            ThickLine({x, c.y - s * 0.5f}, {x + side * s * 0.2f, c.y - s * 0.2f}, line * 0.8f, kWhite);
            ThickLine({x + side * s * 0.2f, c.y - s * 0.2f}, {x, c.y + s * 0.1f}, line * 0.8f, kWhite);
            ThickLine({x, c.y + s * 0.1f}, {x + side * s * 0.2f, c.y + s * 0.4f}, line * 0.8f, kWhite);
        }
    } else if (name == "icon_archer") {
        // The archer's triangle with a drawn bow on it.
        Point at{c.x, c.y + s * 0.1f};
        UnitBody(true, at, s * 0.72f, kNeutral, kWhite);
        Point grip{at.x - s * 0.05f, at.y};
        Point previous{};
        // The bow is an arc of six straight pieces from -63 to 63 degrees. The first pass merely
        // records the starting point, as there is no earlier point to join.
        for (int i = 0; i <= 6; ++i) {
            float a = kPi * (-0.35f + 0.7f * static_cast<float>(i) / 6.0f);
            Point p{grip.x + s * 0.45f * std::cos(a) - s * 0.3f, grip.y - s * 0.45f * std::sin(a)};
            if (i > 0) ThickLine(previous, p, line, kInk);
            previous = p;
        }
        // Repeats the arc's formula at its end angle so that the string meets the bow's tips; a
        // change of radius, angle or shift above must be made here too.
        float tipY = s * 0.45f * std::sin(kPi * 0.35f);
        float tipX = grip.x + s * 0.45f * std::cos(kPi * 0.35f) - s * 0.3f;
        ThickLine({tipX, grip.y - tipY}, {tipX, grip.y + tipY}, line * 0.5f, kInk);
        ThickLine({tipX, grip.y}, {grip.x + s * 0.35f, grip.y}, line * 0.7f, kInk);
        FillPolygon({{grip.x + s * 0.5f, grip.y},
                     {grip.x + s * 0.3f, grip.y - s * 0.12f},
                     {grip.x + s * 0.3f, grip.y + s * 0.12f}},
                    kInk);
    } else if (name == "icon_wizard") {
        // The wizard's hexagon with a staff and its orb.
        UnitBody(false, c, s * 0.8f, kNeutral, kWhite);
        ThickLine({c.x - s * 0.3f, c.y + s * 0.55f}, {c.x + s * 0.2f, c.y - s * 0.35f}, line, kInk);
        FillCircle({c.x + s * 0.27f, c.y - s * 0.45f}, s * 0.16f, kInk);
    }
}

// A white disc, a smaller coloured one that leaves a rim of 0.13 s, and the mark in ink on top.
void SpriteArt::Element(int element, Point c, float s) {
    Color color = ElementColour(element);
    FillCircle(c, s * 0.95f, kWhite);
    FillCircle(c, s * 0.82f, color);
    ElementMark(element, c, s * 0.55f, std::max(1.5f, s * 0.14f), kInk);
}

// As many stars as the tier, in a row across the box.
void SpriteArt::Tier(int tier, Box box) {
    // A star gets its share of the width but no more than the height. For a box of 100 by 30 and
    // tier 3 the cell is 30 and the centres lie 20, 50 and 80 from the left edge. The tier must be
    // at least 1, which Parse ensures.
    float cell = std::min(box.w / static_cast<float>(tier), box.h);
    float startX = box.x + (box.w - cell * static_cast<float>(tier)) * 0.5f + cell * 0.5f;
    for (int i = 0; i < tier; ++i) {
        Point p{startX + cell * static_cast<float>(i), box.y + box.h * 0.5f};
        FillPolygon(Star(p, cell * 0.52f, cell * 0.24f, 5), kInk);
        FillPolygon(Star(p, cell * 0.4f, cell * 0.17f, 5), kGold);
    }
}

// Item frames: the colour says the grade, and so does the border: bronze plain, silver with corner
// studs, gold with corner diamonds, red with studs along every side, black with cut corners.
void SpriteArt::Frame(const std::string& name, Box box) {
    struct Look {
        std::string_view name;
        Color color;
    };
    static constexpr Look kLooks[] = {{"bg_bronze", {0.72f, 0.45f, 0.25f, 1.0f}},
                                      {"bg_silver", {0.75f, 0.77f, 0.82f, 1.0f}},
                                      {"bg_gold", {0.95f, 0.78f, 0.2f, 1.0f}},
                                      {"bg_red", {0.8f, 0.2f, 0.22f, 1.0f}},
                                      {"bg_black", {0.2f, 0.2f, 0.24f, 1.0f}}};
    // The position in kLooks serves as the grade in the tests below, so the order of that table
    // matters. A name not found there keeps 0, bronze.
    int which = 0;
    for (int i = 0; i < 5; ++i)
        if (kLooks[i].name == name) which = i;
    Color color = kLooks[which].color;
    // 8% of the shorter side but at least 2 pixels; a box of 100 by 60 has a border of 4.8.
    const float border = std::max(2.0f, std::min(box.w, box.h) * 0.08f);
    const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    // Black takes a lighter grey edge, where the other grades use a darker shade of their own
    // colour.
    Color edge = which == 4 ? Color{0.55f, 0.55f, 0.6f, 1.0f} : Shade(color, 0.6f);
    if (which == 4) {
        float cut = border * 2.5f;
        FillPolygon({{x0 + cut, y0},
                     {x1 - cut, y0},
                     {x1, y0 + cut},
                     {x1, y1 - cut},
                     {x1 - cut, y1},
                     {x0 + cut, y1},
                     {x0, y1 - cut},
                     {x0, y0 + cut}},
                    edge);
        FillPolygon({{x0 + cut, y0 + border},
                     {x1 - cut, y0 + border},
                     {x1 - border, y0 + cut},
                     {x1 - border, y1 - cut},
                     {x1 - cut, y1 - border},
                     {x0 + cut, y1 - border},
                     {x0 + border, y1 - cut},
                     {x0 + border, y0 + cut}},
                    color);
        // The rectangles below would fill in the cut corners, so black ends here.
        return;
    }
    FillRect(x0, y0, box.w, box.h, edge);
    // In a very small box the borders can use up the whole side: 3 pixels less two borders of 2 is
    // negative, FillRect then adds nothing, and just the edge colour shows.
    FillRect(x0 + border, y0 + border, box.w - border * 2.0f, box.h - border * 2.0f, color);
    const Point corners[4] = {{x0 + border * 1.5f, y0 + border * 1.5f},
                              {x1 - border * 1.5f, y0 + border * 1.5f},
                              {x0 + border * 1.5f, y1 - border * 1.5f},
                              {x1 - border * 1.5f, y1 - border * 1.5f}};
    Color mark = Shade(color, 0.45f);
    if (which == 0) {
        FillRect(x0 + border * 2.0f, y0 + border * 2.0f, box.w - border * 4.0f, border * 0.5f, mark);
    } else if (which == 1) {
        for (Point p : corners) FillCircle(p, border * 0.9f, mark);
    } else if (which == 2) {
        // A four-sided polygon with turn 0 has its corners on the axes, so it comes out as a
        // diamond and not an upright square.
        for (Point p : corners) FillPolygon(RegularPolygon(p, border * 1.3f, 4, 0.0f), mark);
    } else {
        // Studs sit at a quarter, half and three quarters of each side, clear of the corners. They
        // are centred on the border band and, at radius 0.7 of its width, bulge a little past it
        // on both sides.
        for (int i = 1; i < 4; ++i) {
            float t = static_cast<float>(i) / 4.0f;
            FillCircle({x0 + box.w * t, y0 + border * 0.5f}, border * 0.7f, kWhite);
            FillCircle({x0 + box.w * t, y1 - border * 0.5f}, border * 0.7f, kWhite);
            FillCircle({x0 + border * 0.5f, y0 + box.h * t}, border * 0.7f, kWhite);
            FillCircle({x1 - border * 0.5f, y0 + box.h * t}, border * 0.7f, kWhite);
        }
    }
}

// Damage a sword, attack speed a double chevron, critical chance a crosshair, critical damage a
// burst, skill damage a diamond with an eye, boss damage a crown.
void SpriteArt::Option(int option, Point c, float s, Color ink) {
    const float line = std::max(1.5f, s * 0.16f);
    switch (option) {
        case 1:
            // The blade, and then the guard that crosses it at a right angle near the lower end.
            ThickLine({c.x - s * 0.6f, c.y + s * 0.6f}, {c.x + s * 0.7f, c.y - s * 0.7f}, line, ink);
            ThickLine({c.x - s * 0.55f, c.y + s * 0.05f}, {c.x - s * 0.05f, c.y + s * 0.55f}, line, ink);
            break;
        case 2:
            for (float dx : {-0.45f, 0.15f}) {
                ThickLine({c.x + s * dx, c.y - s * 0.6f}, {c.x + s * (dx + 0.4f), c.y}, line, ink);
                ThickLine({c.x + s * (dx + 0.4f), c.y}, {c.x + s * dx, c.y + s * 0.6f}, line, ink);
            }
            break;
        case 3:
            Ring(c, s * 0.6f, line, ink);
            ThickLine({c.x - s * 0.85f, c.y}, {c.x + s * 0.85f, c.y}, line * 0.7f, ink);
            ThickLine({c.x, c.y - s * 0.85f}, {c.x, c.y + s * 0.85f}, line * 0.7f, ink);
            break;
        case 4:
            FillPolygon(Star(c, s * 0.9f, s * 0.38f, 8), ink);
            break;
        case 5:
            FillPolygon(RegularPolygon(c, s * 0.85f, 4, 0.0f), ink);
            // The eye has the colour of the disc that Draw puts behind a plain option picture, so
            // there it looks like a hole.
            FillCircle(c, s * 0.25f, Shade(kNeutral, 0.45f));
            break;
        default:
            FillPolygon({{c.x - s * 0.75f, c.y + s * 0.5f},
                         {c.x - s * 0.75f, c.y - s * 0.5f},
                         {c.x - s * 0.35f, c.y - s * 0.05f},
                         {c.x, c.y - s * 0.7f},
                         {c.x + s * 0.35f, c.y - s * 0.05f},
                         {c.x + s * 0.75f, c.y - s * 0.5f},
                         {c.x + s * 0.75f, c.y + s * 0.5f}},
                        ink);
            break;
    }
}

// The unit's shape in its element's colour with the element's mark, tier pips under it and the
// option's symbol in the top right corner.
void SpriteArt::Penta(bool archer, int element, int tier, int option, Point c, float s) {
    // The unit the item is for, as the battle draws it.
    BattleArt figures(*this);
    figures.Unit(archer, element, 1, {c.x, c.y + s * 0.02f}, s * 0.56f, BattleArt::UnitPose{}, 1.0f);
    float pip = s * 0.16f;
    float gap = pip * 1.5f;
    // Shifts the row left by half its length to centre it. With s = 50 the gap is 12, so three
    // pips sit at -12, 0 and 12 from the centre and a single one exactly on it.
    float startX = c.x - gap * static_cast<float>(tier - 1) * 0.5f;
    for (int i = 0; i < tier; ++i) {
        Point p{startX + gap * static_cast<float>(i), c.y + s * 0.8f};
        FillRect(p.x - pip * 0.6f, p.y - pip * 0.6f, pip * 1.2f, pip * 1.2f, kInk);
        FillRect(p.x - pip * 0.4f, p.y - pip * 0.4f, pip * 0.8f, pip * 0.8f, kGold);
    }
    // An offset of 0.72 s plus the disc's radius of 0.27 s makes 0.99 s, so the badge just stays
    // inside the picture's square.
    Point corner{c.x + s * 0.72f, c.y - s * 0.72f};
    FillCircle(corner, s * 0.27f, kInk);
    Option(option, corner, s * 0.2f, kWhite);
}

// Six ranks to a metal (bronze, silver, gold), each metal its own outline (round, shield, star),
// and the rank within the metal as chevrons.
void SpriteArt::RankBadge(int rank, Point c, float s) {
    static constexpr Color kMetals[3] = {
        {0.72f, 0.45f, 0.25f, 1.0f}, {0.75f, 0.77f, 0.82f, 1.0f}, {0.95f, 0.78f, 0.2f, 1.0f}};
    // Ranks count from 1: rank 8 is metal 1 with step 2, and rank 18 is metal 2 with step 6. Parse
    // admits 1 to 18; rank 19 would index past kMetals.
    int metal = (rank - 1) / 6;
    int step = (rank - 1) % 6 + 1;
    Color color = kMetals[metal];
    if (metal == 0) {
        FillCircle(c, s * 0.95f, Shade(color, 0.55f));
        FillCircle(c, s * 0.82f, color);
    } else if (metal == 1) {
        // Scales the outline about the centre by k, so the same shape serves as the dark rim at 1
        // and the fill at 0.86.
        auto shield = [&](float k) {
            return std::vector<Point>{{c.x - s * 0.85f * k, c.y - s * 0.9f * k},
                                      {c.x + s * 0.85f * k, c.y - s * 0.9f * k},
                                      {c.x + s * 0.8f * k, c.y + s * 0.2f * k},
                                      {c.x, c.y + s * 0.95f * k},
                                      {c.x - s * 0.8f * k, c.y + s * 0.2f * k}};
        };
        FillPolygon(shield(1.0f), Shade(color, 0.55f));
        FillPolygon(shield(0.86f), color);
    } else {
        FillPolygon(Star(c, s, s * 0.72f, 8), Shade(color, 0.55f));
        FillPolygon(Star(c, s * 0.88f, s * 0.62f, 8), color);
    }
    // Chevrons in two columns of up to three, so that six still fit.
    const float line = std::max(1.5f, s * 0.1f);
    for (int i = 0; i < step; ++i) {
        // Up to three chevrons stand in one wide column; from four on they are narrower and the
        // left column fills first. Step 5 puts rows 0 to 2 on the left and rows 0 and 1 on the
        // right.
        int column = step > 3 ? i / 3 : 0;
        int row = step > 3 ? i % 3 : i;
        float cx = c.x + (step > 3 ? (column == 0 ? -s * 0.28f : s * 0.28f) : 0.0f);
        float w = step > 3 ? s * 0.22f : s * 0.4f;
        float y = c.y - s * 0.35f + static_cast<float>(row) * s * 0.28f;
        ThickLine({cx - w, y}, {cx, y + s * 0.16f}, line, kInk);
        ThickLine({cx, y + s * 0.16f}, {cx + w, y}, line, kInk);
    }
}

// Painters compute in pixels while the list stores virtual units: at 2 pixels per unit, 120 pixels
// become 60. The list's pixelsPerUnit must therefore be set and not zero before a shape is added.
Point SpriteArt::Units(Point pixels) const {
    return {pixels.x / list_.pixelsPerUnit, pixels.y / list_.pixelsPerUnit};
}

// A flat fill is a shaded one with the same colour at both ends. ThickLine and FillRect come
// through here as well.
void SpriteArt::FillPolygon(const std::vector<Point>& points, Color color) {
    FillShaded(points, color, color, 0.0f, 0.0f);
}

void SpriteArt::FillCircle(Point centre, float radius, Color color) {
    Rgba c = ToRgba(Tinted(color));
    // The tint has been applied by now, so a shape that the tint makes fully transparent is left
    // out of the list too.
    if (c.a == 0 || radius <= 0.0f) return;
    Point at = Units(centre);
    list_.items.push_back(
        {.kind = Kind::kCircle, .color = c, .bottom = c, .x = at.x, .y = at.y, .radius = Units(radius)});
}

void SpriteArt::Ring(Point centre, float radius, float thickness, Color color) {
    Rgba c = ToRgba(Tinted(color));
    if (c.a == 0 || radius <= 0.0f) return;
    Point at = Units(centre);
    list_.items.push_back({.kind = Kind::kRing,
                           .color = c,
                           .bottom = c,
                           .x = at.x,
                           .y = at.y,
                           .radius = Units(radius),
                           .thickness = Units(std::min(thickness, radius))});
}

// Builds a rectangle around the segment by stepping half the thickness to either side of it. From
// (0, 0) to (10, 0) with thickness 4 the corners are (0, 2), (10, 2), (10, -2) and (0, -2). The
// ends are square and stop exactly at a and b.
void SpriteArt::ThickLine(Point a, Point b, float thickness, Color color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    // Also keeps the division by len below away from zero; a segment this short adds nothing, not
    // even a dot.
    if (len < 1e-3f) return;
    float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                color);
}

// Takes the top left corner and the size. A width or height of zero or less adds nothing, so
// callers may subtract borders without checking the result.
void SpriteArt::FillRect(float x, float y, float w, float h, Color color) {
    if (w <= 0.0f || h <= 0.0f) return;
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

}  // namespace qm::draw
