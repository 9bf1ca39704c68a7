#pragma once

#include <string>
#include <vector>

namespace qm {

// The host Android activity, called by method name with string arguments.
class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace qm
