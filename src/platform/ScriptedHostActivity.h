#pragma once

#include <string>
#include <vector>

#include "platform/IHostActivity.h"

namespace qm {

// A host activity for tests and the drive tool: records every call.
class ScriptedHostActivity : public IHostActivity {
public:
    struct Request {
        std::string method;
        std::vector<std::string> args;
    };
    std::vector<Request> calls;

    void Call(const std::string& method, const std::vector<std::string>& args) override {
        calls.push_back({method, args});
    }
};

}  // namespace qm
