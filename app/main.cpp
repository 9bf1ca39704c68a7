#include <CLI/CLI.hpp>

#include "drive/DriveCommand.h"
#include "play/PlayCommand.h"
#include "record/RecordCommand.h"
#include "replay/ReplayCommand.h"
#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    // Without a subcommand the game opens in its window.
    app.require_subcommand(0, 1);
    qm::sim::SimCommand sim(app);
    qm::play::PlayCommand play(app);
    qm::drive::DriveCommand drive(app);
    qm::record::RecordCommand record(app);
    qm::replay::ReplayCommand replay(app);
    CLI11_PARSE(app, argc, argv);
    if (sim.chosen()) return sim.Run();
    if (play.chosen()) return play.Run();
    if (drive.chosen()) return drive.Run();
    if (record.chosen()) return record.Run();
    if (replay.chosen()) return replay.Run();
    return play.Run();
}
