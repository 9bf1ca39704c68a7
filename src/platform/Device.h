#pragma once

#include <string>

#include "platform/IDevice.h"
#include "platform/ServiceLocator.h"

namespace qm {

class ScriptedDevice;

// The device in use, and its questions asked of it directly.
class Device : public ServiceLocator<IDevice, ScriptedDevice> {
public:
    static std::string SystemLanguageName() { return Current().SystemLanguageName(); }
    static std::string Model() { return Current().Model(); }
    static std::string AppVersion() { return Current().AppVersion(); }
    static void OpenURL(const std::string& url) { Current().OpenURL(url); }
    static void Quit() { Current().Quit(); }
};

}  // namespace qm
