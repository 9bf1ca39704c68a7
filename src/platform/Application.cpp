/*
 * Holds the application-wide flags; Reset repeats the header's initial values, so a changed
 * default must be changed in both.
 */
#include "platform/Application.h"

#include "platform/Debug.h"

namespace qm {

void Application::Quit() {
    quitRequested = true;
    Debug::Log("Application quit requested");
}

void Application::Reset() {
    quitRequested = false;
    targetFrameRate = -1;
    vSyncCount = 1;
    screenNeverSleeps = false;
    multiTouchEnabled = false;
    presentationShown = true;
}

}  // namespace qm
