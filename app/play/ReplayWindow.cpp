/*
 * Plays a kept battle in an SDL window and returns an exit status, 0 after a normal run and 1 when
 * there is no display, window or renderer. Each turn of the loop handles events, asks the clock
 * how many battle steps the elapsed time is worth, advances the player by that many, and then
 * updates sound and picture. Nothing is handed from the player to the renderer or the audio here.
 */
#include "play/ReplayWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include "battle/BattlePause.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "play/AudioPlayer.h"
#include "play/FrameClock.h"
#include "play/PlayCommand.h"
#include "play/Renderer.h"
#include "replay/ReplayPlayer.h"

namespace qm::play {

int ReplayWindow::Run(const replay::BattleReplay& replay, const std::string& file, bool closeAtEnd) {
    const std::string reason = PlayCommand::NoDisplayReason(
        std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
    // A known reason skips SDL_Init, so an empty reason inside the branch means SDL itself failed
    // and its own error is printed.
    if (!reason.empty() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << (reason.empty() ? SDL_GetError() : reason) << "\nPlay it headless: quellmark replay "
                  << file << " --trace -\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Quellmark replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          405, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int status = 0;
    if (window == nullptr) {
        std::cerr << "No window: " << SDL_GetError() << '\n';
        status = 1;
    } else {
        // The renderer goes before its window: its textures live in the window's drawing context.
        {
            Renderer renderer(window);
            if (!renderer.ok()) {
                std::cerr << "Cannot draw: " << renderer.error() << '\n';
                status = 1;
            } else {
                AudioPlayer audio;
                replay::ReplayPlayer player(replay);
                player.Start();
                FrameClock clock;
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
                    // Ticks divided by ticks per second give seconds: 16,000,000 at 1,000,000,000
                    // a second are 0.016.
                    const int steps = clock.Advance(static_cast<double>(now - last) / frequency,
                                                    BattlePause::StepsPerFrame());
                    last = now;
                    // Once StepOnce returns false, the loop goes on only if closeAtEnd is unset,
                    // which leaves the window open until the player quits.
                    for (int i = 0; i < steps && running; ++i) running = player.StepOnce() || !closeAtEnd;
                    if (steps > 0) {
                        audio.Update();
                        renderer.Draw();
                        renderer.Present();
                    } else {
                        // With no step due there is nothing new to show; the short sleep keeps the
                        // loop from spinning.
                        SDL_Delay(1);
                    }
                }
            }
        }
        // By now the inner block has destroyed player, audio and renderer, so none of them
        // outlives this shared state.
        Engine::Reset();
        PlayerPrefs::Reset();
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

}  // namespace qm::play
