#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "draw/DrawList.h"
#include "draw/FrameBuilder.h"
#include "draw/TextMeasure.h"
#include "platform/MathTypes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;

namespace qm::play {

// The desktop's drawing: turns each frame's draw list into pixels with SDL. The 720 x 1280 virtual
// screen is scaled into the target keeping its shape, with bars at the sides. Texts are drawn with
// SDL_ttf, each at whole pixels and its natural size, so that every renderer shows every letter.
class Renderer : public draw::TextMeasure {
public:
    // Draws into the window's own renderer.
    explicit Renderer(SDL_Window* window);
    // Draws into a picture in memory of that many pixels (tests, benchmarks, screenshots), through
    // the same window and renderer path.
    Renderer(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when no drawing target or no font could be made; Draw then does nothing.
    bool ok() const { return renderer_ != nullptr && fontPath_.size() > 0; }
    const std::string& error() const { return error_; }
    // SDL's name for the renderer it gave ("opengl", "software", ...).
    std::string driverName() const;

    void Draw();
    // Shows the last Draw in the window.
    void Present();
    // Writes what the last Draw made to a PNG file; false (with error()) when it cannot.
    bool SavePng(const std::string& path);
    // The list the last Draw drew.
    const draw::DrawList& list() const { return builder_.list(); }

    // The virtual screen point (origin bottom-left, y up) under a pixel of the target.
    Vector2 PixelToScreen(float x, float y) const;

    Size Measure(std::string_view text, int pixels) override;
    int LineSkip(int pixels) override;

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

    void Init(SDL_Window* window);
    void Layout();
    void Paint(const draw::DrawList& list);
    void FlushShapes();
    void PaintText(const draw::DrawList& list, const draw::Item& item);

    _TTF_Font* Font(int size);
    const TextImage* Text(const std::string& text, int size);
    void ForgetUnusedText();

    SDL_Window* ownWindow_ = nullptr;  ///< the hidden window of a picture in memory
    bool videoStarted_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::string fontPath_;
    std::string error_;
    bool ttfStarted_ = false;
    std::map<int, _TTF_Font*> fonts_;
    std::map<TextKey, TextImage> texts_;
    uint64_t frame_ = 0;
    draw::FrameBuilder builder_;
    std::vector<draw::Vertex> triangles_;  ///< shapes waiting to be drawn in one go

    // Where the virtual screen lies in the target.
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace qm::play
