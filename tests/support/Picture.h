#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "draw/ArtPalette.h"

namespace qm::test {

// A saved picture read back from its file, so a test checks what a person would see.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    draw::Rgb At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    int Count(draw::Rgb colour) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += At(x, y) == colour ? 1 : 0;
        return n;
    }
    // Pixels that are near-white: drawn text.
    int Light() const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                draw::Rgb c = At(x, y);
                n += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
            }
        return n;
    }
    // Pixels of rows [top, bottom) that differ from the other picture's, which has the same size.
    int Differences(const Picture& other, int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width(); ++x) n += At(x, y) == other.At(x, y) ? 0 : 1;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace qm::test
