/*
 * Returns factories, not finished icons: running an entry creates a new root object with its own
 * RankIcon and child effects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ParticleRenderer.h"
#include "progression/RankIcon.h"

namespace qm::test {

// Icon templates for ranks 1 to 18, each named "Rank_<r>" with two particle effects.
inline std::vector<Template> RankIconTemplates() {
    std::vector<Template> icons;
    for (int rank = 1; rank <= 18; ++rank) {
        // Captures the rank by value, since the entry can run after the loop ends; index 0 makes
        // "Rank_1", index 17 "Rank_18".
        icons.push_back([rank] {
            GameObject* root = GameObject::Create("Rank_" + std::to_string(rank));
            auto* icon = root->AddComponent<RankIcon>();
            for (const char* part : {"glow", "badge"}) {
                icon->_particle.push_back(GameObject::Create(part, root)->AddComponent<ParticleRenderer>());
            }
            return root;
        });
    }
    return icons;
}

}  // namespace qm::test
