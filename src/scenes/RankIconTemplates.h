#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace qm {

// The icons of ranks 1 to 18, entry r - 1 for rank r, as CommonInfo::_rankIcon holds them.
std::vector<Template> RankIconTemplates();

}  // namespace qm
