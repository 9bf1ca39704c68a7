#pragma once

#include <string>

namespace qm::frontend {

// Makes a picture of the current screen for a scripted session. The session knows nothing of how
// the picture is drawn, so it stays headless when no pictures are asked for.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Writes the current screen to a PNG file; false, with the reason in error, when it cannot.
    virtual bool Capture(const std::string& path, std::string& error) = 0;
};

}  // namespace qm::frontend
