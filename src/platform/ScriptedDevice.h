#pragma once

#include <string>
#include <vector>

#include "platform/IDevice.h"

namespace qm {

// The device of desktop and headless runs: reports what it is told and records the links opened.
class ScriptedDevice : public IDevice {
public:
    std::string languageName = "English";
    std::string model = "Desktop";
    std::string appVersion = "1.0.1";

    std::vector<std::string> openedUrls;
    int quitCalls = 0;

    std::string SystemLanguageName() const override { return languageName; }
    std::string Model() const override { return model; }
    std::string AppVersion() const override { return appVersion; }
    void OpenURL(const std::string& url) override;
    // Raises the application's quit flag, which the front-end acts on.
    void Quit() override;
};

}  // namespace qm
