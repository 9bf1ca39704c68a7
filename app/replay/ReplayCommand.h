#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "session/BattleReplay.h"

namespace qm::replay {

// `quellmark replay FILE`: a kept battle played again, in a window, or headless with --trace (every
// event as JSON lines, as `sim` and `drive` write them) or --headless; --window --trace writes the
// window's events and closes it at the battle's end. --export DEST writes a checked copy for the
// player to keep or share; nothing is ever sent anywhere.
class ReplayCommand {
public:
    explicit ReplayCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    int Run();

    // Plays the replay headless; its events go to tracePath when given ("-": standard output).
    static int RunHeadless(const session::BattleReplay& replay, const std::string& tracePath);

private:
    int RunInWindow(const session::BattleReplay& replay);
    // Runs play with the stream for the battle's events at tracePath (null when empty); play's
    // status, or 1 when the trace could not be written.
    static int Traced(const std::string& tracePath, const std::function<int(std::ostream* trace)>& play);

    std::string file_;
    std::string tracePath_;
    std::string exportPath_;
    bool headless_ = false;
    bool window_ = false;
    CLI::App* command_ = nullptr;
};

}  // namespace qm::replay
