#include "platform/Input.h"

namespace qm {

void Input::ProcessEvents() {}
void Input::Reset() {}

}  // namespace qm
