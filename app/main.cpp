#include <CLI/CLI.hpp>

#include "play/PlayCommand.h"
#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    app.require_subcommand(1, 1);
    qm::sim::SimCommand sim(app);
    qm::play::PlayCommand play(app);
    CLI11_PARSE(app, argc, argv);
    if (sim.chosen()) return sim.Run();
    if (play.chosen()) return play.Run();
    return 0;
}
