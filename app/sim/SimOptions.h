#pragma once

#include <cstdint>
#include <string>

namespace qm::sim {

// What `quellmark sim` was asked to do.
struct SimOptions {
    std::string mode = "team";  ///< "team" or "pvp"
    uint64_t seed = 1;
    std::string policy = "idle";  ///< "idle" or "greedy"
    double maxSeconds = 3600.0;   ///< battle-time cap; a battle that reaches it ends with result 0
    std::string tracePath;        ///< empty: no trace; "-": standard output
    std::string recordPath;       ///< a player record whose runes and equipment the player brings
    int runs = 1;
    int jobs = 0;        ///< 0: one for each core, for several runs
    bool shown = false;  ///< also make what only a viewer sees (numbers, effects, sounds, animations)
};

}  // namespace qm::sim
