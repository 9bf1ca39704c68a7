#include <CLI/CLI.hpp>

#include "drive/DriveCommand.h"
#include "record/RecordCommand.h"
#include "replay/ReplayCommand.h"
#include "sim/SimCommand.h"
#include "window/WindowFrontEnd.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    // Without a subcommand the game opens in its window.
    app.require_subcommand(0, 1);
    qm::sim::SimCommand sim(app);
    qm::drive::DriveCommand drive(app);
    qm::record::RecordCommand record(app);
    // The window's options, its help included, are read by the front-end itself once it is loaded.
    CLI::App* play =
        app.add_subcommand("play", "The game in a desktop window (also what no subcommand does)");
    play->prefix_command();
    play->set_help_flag();
    qm::replay::ReplayCommand replay(app);
    CLI11_PARSE(app, argc, argv);
    if (sim.chosen()) return sim.Run();
    if (drive.chosen()) return drive.Run();
    if (record.chosen()) return record.Run();
    if (replay.chosen()) return replay.Run();
    return qm::window::WindowFrontEnd::Play(argc, argv);
}
