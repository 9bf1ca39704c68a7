#include "replay/ReplayCommand.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "battle/BattleLog.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "play/AudioPlayer.h"
#include "play/FrameClock.h"
#include "play/PlayCommand.h"
#include "play/Renderer.h"
#include "replay/ReplayPlayer.h"
#include "sim/TraceRecorder.h"

namespace qm::replay {

ReplayCommand::ReplayCommand(CLI::App& app) {
    command_ = app.add_subcommand("replay", "Play a kept battle again, in a window or headless");
    command_->add_option("file", file_, "A replay file (the data folder's replays/battle-*.json)")
        ->required();
    command_->add_option("--trace", tracePath_,
                         "Headless: write every battle event here (JSON lines; - for stdout)");
    command_->add_flag("--headless", headless_, "Play without a window");
    command_->add_option("--export", exportPath_,
                         "Write a checked copy of the replay to this file, and play nothing");
}

int ReplayCommand::Run() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::cerr << "replay: cannot read " << file_ << '\n';
        return 2;
    }
    BattleReplay replay;
    std::string error;
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!BattleReplay::FromJson(document, replay, error)) {
        std::cerr << "replay: " << file_ << ": " << error << '\n';
        return 2;
    }
    if (!exportPath_.empty()) {
        std::ofstream out(exportPath_, std::ios::binary | std::ios::trunc);
        out << replay.ToJson().dump(1) << '\n';
        if (out.good()) return 0;
        std::cerr << "replay: cannot write " << exportPath_ << '\n';
        return 1;
    }
    if (headless_ || !tracePath_.empty()) return RunHeadless(replay, tracePath_);
    return RunInWindow(replay);
}

int ReplayCommand::RunHeadless(const BattleReplay& replay, const std::string& tracePath) {
    ReplayPlayer player(replay);
    // Frames and times as the session that played it counted them, from its start.
    sim::TraceRecorder trace(!tracePath.empty(), 0, 0.0);
    BattleLog::listener = &trace;
    player.Start();
    while (player.StepOnce()) {
    }
    BattleLog::listener = nullptr;
    Engine::Reset();
    PlayerPrefs::Reset();
    if (tracePath.empty()) return 0;
    if (tracePath == "-") {
        std::cout << trace.trace();
        return 0;
    }
    std::ofstream out(tracePath, std::ios::binary | std::ios::trunc);
    out << trace.trace();
    if (!out.good()) {
        std::cerr << "replay: cannot write " << tracePath << '\n';
        return 1;
    }
    return 0;
}

int ReplayCommand::RunInWindow(const BattleReplay& replay) {
    const std::string reason = play::PlayCommand::NoDisplayReason(
        std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
    if (!reason.empty() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << (reason.empty() ? SDL_GetError() : reason) << "\nPlay it headless: quellmark replay "
                  << file_ << " --trace -\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Quellmark replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          405, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int status = 0;
    if (window == nullptr) {
        std::cerr << "No window: " << SDL_GetError() << '\n';
        status = 1;
    } else {
        play::Renderer renderer(window);
        if (!renderer.ok()) {
            std::cerr << "Cannot draw: " << renderer.error() << '\n';
            status = 1;
        } else {
            play::AudioPlayer audio;
            ReplayPlayer player(replay);
            player.Start();
            play::FrameClock clock;
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            uint64_t last = SDL_GetPerformanceCounter();
            bool running = true;
            while (running) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                    if (event.type == SDL_QUIT ||
                        (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
                        running = false;
                }
                const uint64_t now = SDL_GetPerformanceCounter();
                const int steps = clock.Advance(static_cast<double>(now - last) / frequency, 1);
                last = now;
                for (int i = 0; i < steps; ++i) player.StepOnce();
                if (steps > 0) {
                    audio.Update();
                    renderer.Draw();
                    renderer.Present();
                } else {
                    SDL_Delay(1);
                }
            }
        }
        Engine::Reset();
        PlayerPrefs::Reset();
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

}  // namespace qm::replay
