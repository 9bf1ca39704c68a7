#pragma once

#include <memory>
#include <string>

#include "frontend/ScreenCapture.h"

namespace qm::play {

class Renderer;

// Pictures of a scripted session drawn by the window's own Renderer into memory, through SDL's
// offscreen video driver so that no display is needed.
class OffscreenCapture : public frontend::ScreenCapture {
public:
    static constexpr int kWidth = 405;
    static constexpr int kHeight = 720;

    OffscreenCapture(int width = kWidth, int height = kHeight);
    ~OffscreenCapture() override;
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    // False when SDL or the font could not start; error() says why.
    bool ok() const;
    const std::string& error() const { return error_; }

    bool Capture(const std::string& path, std::string& error) override;

private:
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace qm::play
