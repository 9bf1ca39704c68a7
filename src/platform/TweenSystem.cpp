#include "platform/TweenSystem.h"

namespace qm {

void TweenSystem::Step() {}
void TweenSystem::Reset() {}

}  // namespace qm
