/*
 * Replays a kept battle through a GameSession that a GameWindow drives, returning 1 with a hint to
 * play headless if the window reports an error, else 0.
 */
#include "play/ReplayWindow.h"

#include <SDL.h>

#include <iostream>

#include "play/GameWindow.h"
#include "session/GameSession.h"

namespace qm::play {

int ReplayWindow::Run(const session::BattleReplay& replay, const std::string& file, bool closeAtEnd,
                      std::ostream* trace) {
    GameWindow window("Quellmark replay", 405, 720);
    if (!window.error().empty()) {
        std::cerr << window.error() << "\nPlay it headless: quellmark replay " << file << " --trace -\n";
        return 1;
    }
    session::GameSession::Options options;
    options.trace = trace;
    options.scriptedServices = true;
    // The session takes its trace and scripted services from the options moved in here, so both
    // are set before StartReplay.
    session::GameSession session(std::move(options));
    session.StartReplay(replay);
    window.Run(
        session,
        [](const SDL_Event& event) {
            // False for SDL_QUIT or an Escape key press, true for every other event.
            return event.type != SDL_QUIT &&
                   !(event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
        },
        [&] { return !(closeAtEnd && session.finished()); },
        // Played to be closed at its end, it checks what the window gives: no need to wait for it.
        closeAtEnd ? GameWindow::Pace::EveryTurn : GameWindow::Pace::Clock);
    return 0;
}

}  // namespace qm::play
