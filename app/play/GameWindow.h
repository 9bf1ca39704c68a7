#pragma once

#include <functional>
#include <memory>
#include <string>

#include "play/AudioPlayer.h"
#include "play/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace qm::session {
class GameSession;
}

namespace qm::play {

// A desktop window showing one game session, with its renderer and its sound (made before the
// session's first scene, whose music starts as it opens). Its loop is the window's only one: each
// turn takes the window's events, runs the frames due on the session's clock and, when any ran,
// follows the sound and paints.
class GameWindow {
public:
    GameWindow(const char* title, int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Empty when the window opened and draws; else why not.
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    Renderer& renderer() { return *renderer_; }

    // How the frames follow each other: at the pace of the session's clock, as a player sees them,
    // or one due frame a turn, as fast as they are drawn (a replay played to check what it gives).
    enum class Pace { Clock, EveryTurn };

    // Turns until onEvent answers false for an event (closing) or keepGoing does between turns.
    void Run(session::GameSession& session, const std::function<bool(const SDL_Event&)>& onEvent,
             const std::function<bool()>& keepGoing, Pace pace = Pace::Clock);

    // The virtual screen point under a mouse position in window points (the renderer works in
    // pixels; they differ on HiDPI).
    Vector2 ToScreen(int x, int y) const;

    // Why a window cannot open here, or empty when it may: a display is needed unless SDL is told
    // to draw offscreen.
    static std::string NoDisplayReason(const char* display, const char* wayland, const char* videoDriver);

private:
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    // The renderer goes before its window: its textures live in the window's drawing context.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioPlayer> audio_;
    std::string error_;
};

}  // namespace qm::play
