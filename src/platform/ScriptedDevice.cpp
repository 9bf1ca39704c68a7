/*
 * Records each link instead of opening it, and counts quits before passing them on.
 */
#include "platform/ScriptedDevice.h"

#include "platform/Application.h"

namespace qm {

void ScriptedDevice::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
}

void ScriptedDevice::Quit() {
    ++quitCalls;
    Application::Quit();
}

}  // namespace qm
