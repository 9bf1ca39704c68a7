#pragma once

#include <memory>
#include <string>

#include "platform/IDevice.h"

namespace qm {

class ScriptedDevice;

// The device in use: a scripted stand-in unless a front-end sets a real one.
class Device {
public:
    static IDevice& Current();
    static void SetCurrent(std::unique_ptr<IDevice> device);
    // Back to a fresh stand-in, which is returned for scripting.
    static ScriptedDevice& Reset();

    static std::string SystemLanguageName() { return Current().SystemLanguageName(); }
    static std::string Model() { return Current().Model(); }
    static std::string AppVersion() { return Current().AppVersion(); }
    static void OpenURL(const std::string& url) { Current().OpenURL(url); }
    static void Quit() { Current().Quit(); }

private:
    static inline std::unique_ptr<IDevice> current_;
};

}  // namespace qm
