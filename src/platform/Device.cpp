/*
 * Owns the device in use; Current makes a scripted one on demand, and SetCurrent ignores null, so
 * there is always one to return.
 */
#include "platform/Device.h"

#include "platform/ScriptedDevice.h"

namespace qm {

IDevice& Device::Current() {
    if (!current_) Reset();
    return *current_;
}

void Device::SetCurrent(std::unique_ptr<IDevice> device) {
    if (device) current_ = std::move(device);
}

ScriptedDevice& Device::Reset() {
    auto made = std::make_unique<ScriptedDevice>();
    // Taken before the move empties made; it dangles once the device is replaced.
    ScriptedDevice& scripted = *made;
    current_ = std::move(made);
    return scripted;
}

}  // namespace qm
