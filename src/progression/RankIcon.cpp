/*
 * Applies one drawing depth to a list of particle effects, skipping null entries.
 */
#include "progression/RankIcon.h"

#include "platform/ParticleRenderer.h"

namespace qm {

void RankIcon::SetDepth(int _depth) {
    for (ParticleRenderer* particle : _particle) {
        if (particle != nullptr) particle->sortingOrder = _depth;
    }
}

}  // namespace qm
