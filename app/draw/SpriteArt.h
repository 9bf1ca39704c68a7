#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/DrawList.h"
#include "platform/MathTypes.h"

namespace qm::draw {

// Pictures for the game's sprite names, drawn from simple shapes: currencies, items, element marks,
// tiers, frames, option symbols, penta items, rank badges, and the screens' buttons, panels, gauges,
// shop cards, mode cards, runes and battle banners. Every family differs by shape and mark, not by
// colour alone. Names it does not know are left to the caller's plain panel; the empty name is known
// and draws nothing, as objects wait for their picture until their data arrives.
// It works in the target's pixels (the virtual screen times the list's pixelsPerUnit, y down), so
// that its thinnest lines keep a pixel or two, and adds the shapes to the list in virtual units.
class SpriteArt {
public:
    struct Box {
        float x, y, w, h;  ///< pixels, y down
    };

    explicit SpriteArt(DrawList& list) : list_(list) {}

    static bool Knows(const std::string& name);
    // Draws the name's picture into the box, every colour times the tint; false when it has none.
    // Gauges show the fill amount (0 to 1, filled from the left); any other picture is drawn only
    // whole, so a partly filled sprite of another name keeps the caller's plain bar.
    bool Draw(const std::string& name, Box box, Color tint, float fill = 1.0f);

    // The battle's unit look, shared with the board so that an item looks like its unit.
    void UnitBody(bool archer, Point at, float r, Color body, Color edge);
    // ice a snowflake, poison three drops, fire a flame, light a bolt; m is the mark's half size.
    void ElementMark(int element, Point c, float m, float line, Color ink);

    void FillPolygon(const std::vector<Point>& points, Color color);
    void FillCircle(Point centre, float radius, Color color);
    void Ring(Point centre, float radius, float thickness, Color color);
    void ThickLine(Point a, Point b, float thickness, Color color);
    void FillRect(float x, float y, float w, float h, Color color);
    void RoundRect(Box box, float radius, Color color);
    void FillEllipse(Point centre, float rx, float ry, Color color);

private:
    void Icon(const std::string& name, Point c, float s);
    void Element(int element, Point c, float s);
    void Tier(int tier, Box box);
    void Frame(const std::string& name, Box box);
    void Option(int option, Point c, float s, Color ink);
    void Penta(bool archer, int element, int tier, int option, Point c, float s);
    void RankBadge(int rank, Point c, float s);

    // The screens' pictures (SpriteArtScreens.cpp); names arrive in lower case.
    void Button(const std::string& name, Box box);
    void Panel(const std::string& name, Box box);
    void Gauge(const std::string& name, Box box, float fill);
    void Shop(const std::string& name, Box box);
    void Mode(bool duel, Box box);
    void Rune(int kind, int option, Box box);
    void Banner(const std::string& name, Box box);

    void Plate(Box box, Color base, bool raised);
    void Card(Box box, Color base);
    void DropShadow(Box box, float radius);
    void Chest(Point c, float s, Color wood, bool penta, bool open);
    void Figure(bool archer, int element, Point at, float r, float facing);
    void ElementBadge(int element, Point c, float r);
    void PlayBadge(Point c, float r);
    void Ribbon(Box box, Color color, bool drooping);
    void Letters(std::string_view text, Box box, Color fill, Color outline);
    void RoundRectShaded(Box box, float radius, Color top, Color bottom);
    void FillShaded(const std::vector<Point>& points, Color top, Color bottom, float y0, float y1);

    Color Tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }
    Point Units(Point pixels) const;
    float Units(float pixels) const { return pixels / list_.pixelsPerUnit; }

    DrawList& list_;
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace qm::draw
