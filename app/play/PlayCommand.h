#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

namespace qm::play {

// `quellmark play`: the game in a desktop window, the mouse as the finger and Escape as the back key.
class PlayCommand {
public:
    explicit PlayCommand(CLI::App& app);
    static constexpr int kCannotOpenRecord = 2;  ///< as `drive` answers

    bool chosen() const { return command_->parsed(); }
    int Run();

    // Both commands run as printed from the project folder, where `make run` is typed.
    static constexpr const char* kNoDisplayHint =
        "quellmark play needs a display. Run it under a virtual one with `xvfb-run build/quellmark play`, "
        "or play a headless battle with `build/quellmark sim --mode team --policy greedy --seed 1`.";

private:
    std::filesystem::path dataDir_;
    std::string language_;  ///< empty: the system's
    int width_ = 405;
    int height_ = 720;
    CLI::App* command_ = nullptr;
};

}  // namespace qm::play
