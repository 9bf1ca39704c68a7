#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/MathTypes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_FPoint;
struct _TTF_Font;

namespace qm {
class GameObject;
class Label;
class MeshRenderer;
class Sprite;
}  // namespace qm

namespace qm::play {

class SpriteArt;

// Draws the current scene from its components alone: the battle's world seen from above through the
// main camera, then every active Layer::UI sprite and label in the order touches see them (the
// touch depth of its window, then creation order). The 720 x 1280 virtual
// screen is scaled into the target keeping its shape, with bars at the sides.
class Renderer {
public:
    struct Rgb {
        uint8_t r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    // Colours a test or a player can look for: units wear their element's colour, enemies one of
    // their own (times their tint), the board's cells another.
    static Rgb ElementColor(int element);  ///< ice, poison, fire, light
    static constexpr Rgb kEnemyColor{170, 60, 150};
    static constexpr Rgb kFloorColor{92, 104, 84};
    static constexpr Rgb kGroundColor{46, 58, 44};
    static constexpr Rgb kBarColor{12, 12, 16};
    static constexpr Rgb kScreenColor{24, 26, 34};  ///< behind the UI where no world is shown

    // Draws into the window's own renderer.
    explicit Renderer(SDL_Window* window);
    // Draws into a picture in memory of that many pixels (tests, benchmarks, screenshots).
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when no drawing target or no font could be made; Draw then does nothing.
    bool ok() const { return renderer_ != nullptr && fontPath_.size() > 0; }
    const std::string& error() const { return error_; }

    void Draw();
    // Shows the last Draw in the window.
    void Present();
    // Writes what the last Draw made to a PNG file; false (with error()) when it cannot.
    bool SavePng(const std::string& path);

    // The virtual screen point (origin bottom-left, y up) under a pixel of the target.
    Vector2 PixelToScreen(float x, float y) const;

    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

private:
    struct TextKey {
        std::string text;
        int size;
        bool operator<(const TextKey& o) const { return size != o.size ? size < o.size : text < o.text; }
    };
    struct TextImage {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    void Init();
    void Layout();
    SDL_FPoint ToPixel(Vector2 screen) const;
    float PixelsPerWorldUnit() const;

    std::vector<GameObject*> UiInDrawOrder(const std::vector<GameObject*>& objects);
    void DrawWorld(const std::vector<GameObject*>& objects);
    void DrawFloor(const GameObject& object);
    void DrawModel(const MeshRenderer& mesh);
    void DrawUnit(const std::string& model, SDL_FPoint at, float size, const Color& tint);
    void DrawEnemy(const std::string& model, SDL_FPoint at, float size, const Color& tint);
    void DrawEffect(const MeshRenderer& mesh, SDL_FPoint at, float unit);
    void DrawSprite(const Sprite& sprite, SDL_FPoint centre, float scale);
    void DrawLabel(const Label& label, SDL_FPoint centre, float scale);

    void FillRoundRect(float x, float y, float w, float h, float radius, Color color);

    _TTF_Font* Font(int size);
    const TextImage* Text(const std::string& text, int size);
    void ForgetUnusedText();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< the picture in memory, when there is no window
    SDL_Renderer* renderer_ = nullptr;
    std::string fontPath_;
    std::string error_;
    bool ttfStarted_ = false;
    std::map<int, _TTF_Font*> fonts_;
    std::map<TextKey, TextImage> texts_;
    uint64_t frame_ = 0;
    std::unique_ptr<SpriteArt> art_;  ///< pictures, and the shapes everything else is drawn with
    std::unordered_map<GameObject*, int> depthOf_;  ///< this frame's window depths

    // Where the virtual screen lies in the target.
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace qm::play
