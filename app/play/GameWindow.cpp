/*
 * Opens a window with drawing and sound, then loops over events, session frames and painting until
 * told to stop. The constructor goes step by step; the first failure fills error_ and leaves the
 * later members null, so Run and ToScreen need an empty error() first.
 */
#include "play/GameWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "session/GameSession.h"

namespace qm::play {

GameWindow::GameWindow(const char* title, int width, int height) {
    const std::string reason = NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                               std::getenv("SDL_VIDEODRIVER"));
    if (!reason.empty()) {
        error_ = reason;
        return;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("No display: ") + SDL_GetError();
        return;
    }
    // Set before the window is made, so the destructor still shuts SDL down when a later step
    // fails.
    sdlStarted_ = true;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = std::string("No window: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(window_);
    if (!renderer_->ok()) {
        error_ = "Cannot draw: " + renderer_->error();
        return;
    }
    audio_ = std::make_unique<AudioPlayer>();
}

GameWindow::~GameWindow() {
    // Left to themselves, these members would be destroyed after this body, and so after SDL_Quit.
    audio_.reset();
    renderer_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

std::string GameWindow::NoDisplayReason(const char* display, const char* wayland, const char* videoDriver) {
    // A variable set to an empty string counts as unset.
    auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (set(videoDriver) && std::string(videoDriver) == "offscreen") return "";
    if (set(display) || set(wayland)) return "";
    return "No display: neither DISPLAY nor WAYLAND_DISPLAY is set.";
}

Vector2 GameWindow::ToScreen(int x, int y) const {
    // Starting at 1 keeps the divisions defined if a size query writes nothing. In a window 405
    // points and 810 pixels wide, x = 100 becomes pixel 200.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    return renderer_->PixelToScreen(static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(ww),
                                    static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(wh));
}

void GameWindow::Run(session::GameSession& session, const std::function<bool(const SDL_Event&)>& onEvent,
                     const std::function<bool()>& keepGoing, Pace pace) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Draw computes the scale and offset that ToScreen relies on, so it comes before the first
    // event.
    renderer_->Draw();
    renderer_->Present();
    bool running = true;
    while (running && keepGoing()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!onEvent(event)) running = false;
        }
        if (!running) break;
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        const int ran = pace == Pace::Clock ? session.RunDue(now) : session.RunFrame();
        if (ran > 0) {
            audio_->Update();
            renderer_->Draw();
            renderer_->Present();
        } else {
            // No frame ran, so a short sleep keeps the loop from spinning.
            SDL_Delay(1);
        }
    }
}

}  // namespace qm::play
