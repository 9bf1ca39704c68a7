#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

struct SDL_Window;

namespace qm::play {

class Renderer;

// `quellmark play`: the game in a desktop window, the mouse as the finger and Escape as the back key.
class PlayCommand {
public:
    explicit PlayCommand(CLI::App& app);
    bool chosen() const { return command_->parsed(); }
    int Run();

    // Why the window cannot open here, or empty when it may: a display is needed unless SDL is told
    // to draw offscreen.
    static std::string NoDisplayReason(const char* display, const char* wayland, const char* videoDriver);
    static constexpr const char* kNoDisplayHint =
        "quellmark play needs a display. Run it under a virtual one with `xvfb-run quellmark play`, "
        "or play headless battles with `quellmark sim`.";

private:
    int Loop(SDL_Window* window, Renderer& renderer);

    std::filesystem::path dataDir_;
    std::string language_;  ///< empty: the system's
    int width_ = 405;
    int height_ = 720;
    CLI::App* command_ = nullptr;
};

}  // namespace qm::play
