#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "frontend/ScreenCapture.h"
#include "session/BattleReplay.h"

namespace qm::window {

// The desktop front-end (the window, its sound and the pictures it draws) lives in a module of its
// own, libquellmark_window.so beside the program, loaded only when a window or a picture is asked
// for: the headless subcommands start without SDL and its libraries.
class WindowFrontEnd {
public:
    // `quellmark play` with the whole command line; its options are the front-end's own.
    static int Play(int argc, char** argv);
    // Pictures for a scripted session; null, with the reason in error, when none can be drawn.
    static std::unique_ptr<frontend::ScreenCapture> OffscreenCapture(std::string& error);
    // `quellmark replay FILE` in a window; closeAtEnd closes it once the battle's last frame has run.
    // With a trace, every battle event goes there.
    static int Replay(const session::BattleReplay& replay, const std::string& file, bool closeAtEnd,
                      std::ostream* trace);
};

}  // namespace qm::window
