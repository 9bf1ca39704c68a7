#include "platform/HostDevice.h"

#include <utility>

#include "platform/Application.h"
#include "platform/Debug.h"

namespace qm {

HostDevice::HostDevice(std::string languageName, std::string model,
                       std::function<bool(const std::string&)> openUrl)
    : languageName_(std::move(languageName)), model_(std::move(model)), openUrl_(std::move(openUrl)) {}

void HostDevice::OpenURL(const std::string& url) {
    // The link itself may carry the player's device details: the log names only its kind.
    const std::string scheme = url.substr(0, url.find(':'));
    if (!openUrl_) {
        Debug::LogWarning("No application can open a " + scheme + " link here");
        return;
    }
    if (!openUrl_(url)) Debug::LogWarning("The system could not open the " + scheme + " link");
}

void HostDevice::Quit() {
    Application::Quit();
}

}  // namespace qm
