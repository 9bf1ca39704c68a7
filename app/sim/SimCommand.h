#pragma once

#include <CLI/CLI.hpp>

#include "sim/SimOptions.h"

namespace qm::sim {

// `quellmark sim`: headless battles with a bot player, a summary line per run, an optional trace.
class SimCommand {
public:
    explicit SimCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    int Run();

private:
    SimOptions options_;
    CLI::App* command_ = nullptr;
};

}  // namespace qm::sim
