#pragma once

namespace qm::web {

// One fixed 1/45 s frame of the page's game session, then what follows it: the running battle's
// replay so far kept, the sound.
void StepOneFrame();

}  // namespace qm::web
