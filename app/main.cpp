#include <cstdio>

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    std::puts("quellmark: there is no main job yet; the battle simulator comes next. Run `make test` for the tests.");
    return 0;
}
