#pragma once

#include <string>

namespace qm {

// What the game asks of the device it runs on.
class IDevice {
public:
    virtual ~IDevice() = default;

    // The system language's name as the engine gives it ("Korean", "English", ...).
    virtual std::string SystemLanguageName() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string AppVersion() const = 0;
    // Hands a link to the system (a mail application for "mailto:").
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
};

}  // namespace qm
