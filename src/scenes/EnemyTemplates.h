#pragma once

#include "platform/GameObject.h"

namespace qm::EnemyTemplates {

// The enemy template of a manager slot: 1 is the ordinary enemy, 11, 21, 31, 41 and 51 the five
// bosses, each bigger than the last. Any other slot has no template (an empty one).
Template Make(int slot);

}  // namespace qm::EnemyTemplates
