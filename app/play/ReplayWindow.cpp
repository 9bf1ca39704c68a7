#include "play/ReplayWindow.h"

#include <SDL.h>

#include <iostream>

#include "play/GameWindow.h"
#include "play/ReplayControls.h"
#include "session/GameSession.h"

namespace qm::play {

bool ReplayWindow::OnEvent(GameWindow& window, ReplayControls& controls, const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return false;
        if (key == SDLK_SPACE) controls.Press("space");
        if (key == SDLK_s) controls.Press("s");
    }
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
        return !controls.Tap(window.ToScreen(event.button.x, event.button.y));
    return true;
}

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
    session::GameSession session(std::move(options));
    session.StartReplay(replay);
    ReplayControls controls;
    controls.Show();
    window.Run(
        session, [&](const SDL_Event& event) { return OnEvent(window, controls, event); },
        [&] { return !(closeAtEnd && session.finished()); },
        // Played to be closed at its end, it checks what the window gives: no need to wait for it.
        closeAtEnd ? GameWindow::Pace::EveryTurn : GameWindow::Pace::Clock, [&] { return controls.rate(); });
    return 0;
}

}  // namespace qm::play
