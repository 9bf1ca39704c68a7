#pragma once

namespace qm {

// Registers the start-up scene "Intro" with the scene manager.
void RegisterIntroScene();

}  // namespace qm
