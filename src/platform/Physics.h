#pragma once

namespace qm {

// Ray casts, sphere overlaps and trigger volumes over the scene's colliders.
class Physics {
public:
    static void ProcessTriggers();
    static void Reset();
};

}  // namespace qm
