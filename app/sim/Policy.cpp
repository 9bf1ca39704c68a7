#include "sim/Policy.h"

namespace qm::sim {

std::unique_ptr<Policy> Policy::Make(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePolicy>();
    return nullptr;
}

}  // namespace qm::sim
