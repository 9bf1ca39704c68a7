/*
 * Instantiates the device's service locator here, where ScriptedDevice's header is included.
 */
#include "platform/Device.h"

#include "platform/ScriptedDevice.h"
#include "platform/ServiceLocatorImpl.h"

namespace qm {

template class ServiceLocator<IDevice, ScriptedDevice>;

}  // namespace qm
