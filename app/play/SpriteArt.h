#pragma once

#include <string>
#include <vector>

#include "platform/MathTypes.h"

struct SDL_Renderer;
struct SDL_FPoint;
struct SDL_Vertex;

namespace qm::play {

// Pictures for the game's sprite names, drawn from simple shapes: currencies, items, element marks,
// tiers, frames, option symbols, penta items and rank badges. Every family differs by shape and mark,
// not by colour alone. Names it does not know are left to the caller's plain panel.
class SpriteArt {
public:
    struct Box {
        float x, y, w, h;  ///< pixels, y down
    };

    explicit SpriteArt(SDL_Renderer* renderer) : renderer_(renderer) {}

    static bool Knows(const std::string& name);
    // Draws the name's picture into the box, every colour times the tint; false when it has none.
    bool Draw(const std::string& name, Box box, Color tint);

    // The battle's unit look, shared with the board so that an item looks like its unit.
    void UnitBody(bool archer, SDL_FPoint at, float r, Color body, Color edge);
    // ice a snowflake, poison three drops, fire a flame, light a bolt; m is the mark's half size.
    void ElementMark(int element, SDL_FPoint c, float m, float line, Color ink);

    void FillPolygon(const std::vector<SDL_FPoint>& points, Color color);
    void FillCircle(SDL_FPoint centre, float radius, Color color);
    void Ring(SDL_FPoint centre, float radius, float thickness, Color color);
    void ThickLine(SDL_FPoint a, SDL_FPoint b, float thickness, Color color);
    void FillRect(float x, float y, float w, float h, Color color);

private:
    void Icon(const std::string& name, SDL_FPoint c, float s);
    void Element(int element, SDL_FPoint c, float s);
    void Tier(int tier, Box box);
    void Frame(const std::string& name, Box box);
    void Option(int option, SDL_FPoint c, float s, Color ink);
    void Penta(bool archer, int element, int tier, int option, SDL_FPoint c, float s);
    void RankBadge(int rank, SDL_FPoint c, float s);

    Color Tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }

    SDL_Renderer* renderer_;
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace qm::play
