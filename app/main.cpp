#include <CLI/CLI.hpp>

#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    app.require_subcommand(1, 1);
    qm::sim::SimCommand sim(app);
    CLI11_PARSE(app, argc, argv);
    if (sim.chosen()) return sim.Run();
    return 0;
}
