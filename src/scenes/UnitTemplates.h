#pragma once

#include "platform/GameObject.h"

// The 32 units a board can hold, one template per valid deck index.
namespace qm::UnitTemplates {

// The template of that deck index; empty for an index no unit has.
Template Make(int deckIndex);

}  // namespace qm::UnitTemplates
