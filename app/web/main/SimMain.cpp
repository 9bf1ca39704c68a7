#include <CLI/CLI.hpp>

#include "sim/RecordOptions.h"
#include "sim/SimCommand.h"

namespace qm::sim {

// The browser build keeps no desktop record to read runes and items from.
bool RecordOptions::Apply(const std::filesystem::path& path, std::string& error) {
    error = "--record " + path.string() + ": the WebAssembly build reads no desktop record";
    return false;
}

}  // namespace qm::sim

// `quellmark sim` alone, for node: the same battles as the desktop's, to compare them.
int main(int argc, char** argv) {
    CLI::App app{"Quellmark battle simulator (WebAssembly)"};
    app.require_subcommand(1, 1);
    qm::sim::SimCommand sim(app);
    CLI11_PARSE(app, argc, argv);
    return sim.Run();
}
