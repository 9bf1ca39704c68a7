/*
 * Makes one template per rank, each building a fresh icon whose RankIcon component holds its badge
 * and glow particles, in that order.
 */
#include "scenes/RankIconTemplates.h"

#include <cstdio>
#include <string>

#include "platform/ParticleRenderer.h"
#include "progression/CommonInfo.h"
#include "progression/RankIcon.h"

namespace qm {

std::vector<Template> RankIconTemplates() {
    std::vector<Template> icons;
    for (int rank = 1; rank <= CommonInfo::kTopRank; ++rank) {
        // The rank is captured by value because the template runs after the loop has ended. Object
        // names are padded but effect names are not: rank 3 gives RankIcon_03 with rank_badge_3.
        icons.push_back([rank] {
            char name[32];
            std::snprintf(name, sizeof name, "RankIcon_%02d", rank);
            GameObject* root = GameObject::Create(name);
            root->layer = Layer::UI;
            auto* icon = root->AddComponent<RankIcon>();
            for (const char* part : {"_badge", "_glow"}) {
                GameObject* effect = GameObject::Create(std::string(name) + part, root);
                effect->layer = Layer::UI;
                auto* particle = effect->AddComponent<ParticleRenderer>();
                particle->effectName = std::string("rank") + part + "_" + std::to_string(rank);
                icon->_particle.push_back(particle);
            }
            return root;
        });
    }
    return icons;
}

}  // namespace qm
