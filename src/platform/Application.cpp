#include "platform/Application.h"

#include "platform/Debug.h"

namespace qm {

void Application::Quit() {
    quitRequested = true;
    Debug::Log("Application quit requested");
}

}  // namespace qm
