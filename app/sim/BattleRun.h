#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/SimOptions.h"

namespace qm::sim {

// One headless battle from scene load to its result (or the time cap), played by a policy.
class BattleRun {
public:
    struct Outcome {
        nlohmann::ordered_json summary;  ///< the run's summary line
        std::string trace;               ///< JSON lines, when a trace was asked for
    };

    // The trace, when asked for, is kept in the outcome.
    static Outcome Run(const SimOptions& options, uint64_t seed, bool keepTrace);
    // The trace, when a stream is given, is written to it as the battle goes.
    static Outcome Run(const SimOptions& options, uint64_t seed, std::ostream* trace);
};

}  // namespace qm::sim
