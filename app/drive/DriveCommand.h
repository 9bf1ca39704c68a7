#pragma once

#include <CLI/CLI.hpp>

#include "drive/DriveOptions.h"

namespace qm::drive {

// `quellmark drive`: a headless scripted session of the whole game from the title scene.
class DriveCommand {
public:
    explicit DriveCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    int Run();

private:
    DriveOptions options_;
    CLI::App* command_ = nullptr;
};

}  // namespace qm::drive
