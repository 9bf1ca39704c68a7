#pragma once

#include <string>

namespace qm {

// A component that the host activity can call back by method name, with one string argument
// (empty for entry points without one).
class IHostMessageReceiver {
public:
    virtual ~IHostMessageReceiver() = default;
    // False when the component has no entry point of that name.
    virtual bool ReceiveHostMessage(const std::string& method, const std::string& arg) = 0;
};

}  // namespace qm
