/*
 * Draws the current scene into memory on request and writes it to an image file; if the renderer
 * could not start, each capture fails with the reason kept at construction.
 */
#include "play/OffscreenCapture.h"

#include "play/Renderer.h"

namespace qm::play {

OffscreenCapture::OffscreenCapture(int width, int height)
    : renderer_(std::make_unique<Renderer>(width, height)) {
    if (!renderer_->ok()) error_ = renderer_->error();
}

OffscreenCapture::~OffscreenCapture() = default;

bool OffscreenCapture::ok() const {
    return renderer_->ok();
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
