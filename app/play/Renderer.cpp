#include "play/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/ArtPalette.h"
#include "draw/Tessellation.h"
#include "platform/UIRoot.h"

namespace qm::play {

namespace {

constexpr size_t kTextCacheLimit = 600;

}  // namespace

Renderer::Renderer(SDL_Window* window) {
    Init(window);
}

// A hidden window of SDL's offscreen video driver, drawn by the same renderer the game's window gets
// (accelerated where the system has it), so a picture shows what a player sees.
Renderer::Renderer(int width, int height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        error_ = std::string("cannot start offscreen drawing: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    ownWindow_ = SDL_CreateWindow("Quellmark", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (ownWindow_ == nullptr) {
        error_ = std::string("no offscreen window: ") + SDL_GetError();
        return;
    }
    Init(ownWindow_);
}

void Renderer::Init(SDL_Window* window) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (TTF_Init() != 0) {
        error_ = std::string("no text: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
    TTF_Font* probe = TTF_OpenFont(kFontPath, 12);
    if (probe == nullptr) {
        error_ = std::string("no font at ") + kFontPath + " (install fonts-nanum)";
        return;
    }
    TTF_CloseFont(probe);
    fontPath_ = kFontPath;
}

Renderer::~Renderer() {
    for (auto& [key, image] : texts_) SDL_DestroyTexture(image.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (ownWindow_ != nullptr) SDL_DestroyWindow(ownWindow_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (ttfStarted_) TTF_Quit();
}

std::string Renderer::driverName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

void Renderer::Layout() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scale_ = std::min(static_cast<float>(w) / UIRoot::kWidth, static_cast<float>(h) / UIRoot::kHeight);
    offsetX_ = (static_cast<float>(w) - UIRoot::kWidth * scale_) * 0.5f;
    offsetY_ = (static_cast<float>(h) - UIRoot::kHeight * scale_) * 0.5f;
}

Vector2 Renderer::PixelToScreen(float x, float y) const {
    return {(x - offsetX_) / scale_, UIRoot::kHeight - (y - offsetY_) / scale_};
}

void Renderer::Draw() {
    if (!ok()) return;
    ++frame_;
    Layout();
    SDL_SetRenderDrawColor(renderer_, draw::kBarColor.r, draw::kBarColor.g, draw::kBarColor.b, 255);
    SDL_RenderClear(renderer_);
    Paint(builder_.Build(*this, scale_));
    ForgetUnusedText();
}

// Shapes are gathered into one call until a text comes, so the order of the list holds.
void Renderer::Paint(const draw::DrawList& list) {
    const draw::Point origin{offsetX_, offsetY_};
    for (const draw::Item& item : list.items) {
        if (item.kind == draw::Kind::kText) {
            FlushShapes();
            PaintText(list, item);
        } else {
            draw::AddTriangles(list, item, origin, triangles_);
        }
    }
    FlushShapes();
}

void Renderer::FlushShapes() {
    if (triangles_.empty()) return;
    // The list's vertices as they are: positions and colours side by side, every 12 bytes.
    static_assert(sizeof(SDL_Color) == sizeof(draw::Rgba) && offsetof(draw::Vertex, color) == 8);
    const draw::Vertex* v = triangles_.data();
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->at.x, sizeof(draw::Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(draw::Vertex), nullptr, 0,
                          static_cast<int>(triangles_.size()), nullptr, 0, 0);
    triangles_.clear();
}

// The text's own image at whole pixels, copied without scaling: no renderer can drop a thin letter.
// The gradient as two bands: the top colour over the upper half, the bottom one below.
void Renderer::PaintText(const draw::DrawList& list, const draw::Item& item) {
    const int pixels = static_cast<int>(std::lround(item.radius * list.pixelsPerUnit));
    const TextImage* image = Text(std::string(list.TextOf(item)), pixels);
    if (image == nullptr) return;
    const int x = static_cast<int>(std::lround(offsetX_) + std::lround(item.x * list.pixelsPerUnit));
    const int y = static_cast<int>(std::lround(offsetY_) + std::lround(item.y * list.pixelsPerUnit));
    const int half = image->height / 2;
    for (int band = 0; band < 2; ++band) {
        SDL_Rect from{0, band == 0 ? 0 : half, image->width, band == 0 ? half : image->height - half};
        SDL_Rect to{x, y + from.y, from.w, from.h};
        const draw::Rgba c = band == 0 ? item.color : item.bottom;
        SDL_SetTextureColorMod(image->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(image->texture, c.a);
        SDL_RenderCopy(renderer_, image->texture, &from, &to);
    }
}

draw::TextMeasure::Size Renderer::Measure(std::string_view text, int pixels) {
    const TextImage* image = Text(std::string(text), pixels);
    if (image == nullptr) return {};
    return {image->width, image->height};
}

int Renderer::LineSkip(int pixels) {
    TTF_Font* font = Font(pixels);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

TTF_Font* Renderer::Font(int size) {
    auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
    fonts_[size] = font;
    return font;
}

// Text is drawn white once per (text, size) and tinted at each use, so colours and fades cost nothing.
const Renderer::TextImage* Renderer::Text(const std::string& text, int size) {
    TextKey key{text, size};
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = Font(size);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    TextImage image;
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    image.width = surface->w;
    image.height = surface->h;
    image.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (image.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
    return &texts_.emplace(std::move(key), image).first->second;
}

// Damage numbers make new texts all the time; what was not drawn this frame goes once there are many.
void Renderer::ForgetUnusedText() {
    if (texts_.size() <= kTextCacheLimit) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Present() {
    if (renderer_ != nullptr && ownWindow_ == nullptr) SDL_RenderPresent(renderer_);
}

bool Renderer::SavePng(const std::string& path) {
    if (renderer_ == nullptr) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    bool saved =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) error_ = SDL_GetError();
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace qm::play
