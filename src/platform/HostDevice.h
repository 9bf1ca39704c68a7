#pragma once

#include <functional>
#include <string>

#include "platform/IDevice.h"

namespace qm {

// The device a player's game runs on (the window, the page): its language and model as the
// front-end reads them, and links handed to the system through the front-end.
class HostDevice : public IDevice {
public:
    // openUrl answers whether the system took the link; null: this front-end opens none.
    HostDevice(std::string languageName, std::string model, std::function<bool(const std::string&)> openUrl);

    std::string SystemLanguageName() const override { return languageName_; }
    std::string Model() const override { return model_; }
    std::string AppVersion() const override { return "1.0.1"; }
    // A link the system cannot open is logged; the game shows nothing.
    void OpenURL(const std::string& url) override;
    void Quit() override;

private:
    std::string languageName_;
    std::string model_;
    std::function<bool(const std::string&)> openUrl_;
};

}  // namespace qm
