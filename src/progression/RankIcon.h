#pragma once

#include <vector>

#include "platform/Component.h"

namespace qm {

class ParticleRenderer;

// A rank's icon: a few particle effects drawn together.
class RankIcon : public Component {
public:
    std::vector<ParticleRenderer*> _particle;

    // Puts every effect of the icon at drawing depth _depth.
    void SetDepth(int _depth);
};

}  // namespace qm
