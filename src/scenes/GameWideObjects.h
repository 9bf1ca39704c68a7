#pragma once

namespace qm {

// The objects that live for the whole run: the music player with its two tracks and the
// sound-effect bank with its channels and every named clip. Kept across scene changes.
void BuildGameWideObjects();

}  // namespace qm
