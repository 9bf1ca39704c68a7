#pragma once

namespace qm {

class GameObject;

struct GameWideObjectSet {
    GameObject* music = nullptr;
    GameObject* effects = nullptr;
};

// The objects that live for the whole run: the music player with its two tracks, the
// sound-effect bank with its channels and every named clip, and the player record's notices.
// Kept across scene changes.
GameWideObjectSet BuildGameWideObjects();

}  // namespace qm
