#include <CLI/CLI.hpp>

#include "drive/DriveCommand.h"
#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    app.require_subcommand(1, 1);
    qm::sim::SimCommand sim(app);
    qm::drive::DriveCommand drive(app);
    CLI11_PARSE(app, argc, argv);
    if (sim.chosen()) return sim.Run();
    if (drive.chosen()) return drive.Run();
    return 0;
}
