#include "play/OffscreenCapture.h"

#include <SDL.h>

#include <cstdlib>

#include "play/Renderer.h"

namespace qm::play {

OffscreenCapture::OffscreenCapture(int width, int height) {
    // The driver is chosen when video starts, so it is named first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start offscreen drawing: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    renderer_ = std::make_unique<Renderer>(width, height);
    if (!renderer_->ok()) error_ = renderer_->error();
}

OffscreenCapture::~OffscreenCapture() {
    renderer_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenCapture::ok() const {
    return renderer_ != nullptr && renderer_->ok();
}

bool OffscreenCapture::Capture(const std::string& path, std::string& error) {
    if (!ok()) {
        error = error_;
        return false;
    }
    renderer_->Draw();
    if (renderer_->SavePng(path)) return true;
    error = renderer_->error();
    return false;
}

}  // namespace qm::play
