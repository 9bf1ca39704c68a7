#pragma once

#include <string>

#include "platform/Component.h"

namespace qm {

// A particle effect the front-end draws by name, in drawing order sortingOrder among the UI.
class ParticleRenderer : public Component {
public:
    std::string effectName;
    int sortingOrder = 0;
};

}  // namespace qm
