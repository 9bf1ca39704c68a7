#include "platform/Physics.h"

namespace qm {

void Physics::ProcessTriggers() {}
void Physics::Reset() {}

}  // namespace qm
