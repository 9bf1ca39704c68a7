#pragma once

#include <memory>
#include <string>

#include "platform/IHostActivity.h"

namespace qm {

class ScriptedHostActivity;

// The host activity, when the game runs inside one; absent on desktop and headless runs.
class HostActivity {
public:
    // Null when there is no host activity.
    static IHostActivity* Current() { return current_.get(); }
    static void SetCurrent(std::unique_ptr<IHostActivity> activity) { current_ = std::move(activity); }
    // Installs a recording activity and returns it.
    static ScriptedHostActivity& UseScripted();
    // Back to no host activity.
    static void Reset() { current_.reset(); }

    // The activity calls method on the active object named objectName; delivered at the start of the
    // next frame. An unknown object or method is logged and dropped.
    static void SendMessage(const std::string& objectName, const std::string& method, const std::string& arg);

private:
    static inline std::unique_ptr<IHostActivity> current_;
};

}  // namespace qm
