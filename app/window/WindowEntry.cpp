/*
 * Gives the window front-end a C interface, so that dlsym finds each entry by its plain, unmangled
 * name. The entries take raw pointers and C strings and pass them on to the classes in qm::play.
 */
#include <algorithm>
#include <cstring>

#include <CLI/CLI.hpp>

#include "frontend/ScreenCapture.h"
#include "play/OffscreenCapture.h"
#include "play/PlayCommand.h"
#include "play/ReplayWindow.h"

// The module's entries, which WindowFrontEnd looks up by name.
extern "C" int qm_window_play(int argc, char** argv) {
    CLI::App app{"Quellmark: a random defence game"};
    app.require_subcommand(0, 1);
    qm::play::PlayCommand play(app);
    CLI11_PARSE(app, argc, argv);
    return play.Run();
}

extern "C" qm::frontend::ScreenCapture* qm_window_offscreen_capture(char* error, int errorSize) {
    auto capture = std::make_unique<qm::play::OffscreenCapture>();
    // Ownership passes to the caller, which must delete the capture.
    if (capture->ok()) return capture.release();
    if (errorSize > 0) {
        // One byte is kept for the terminator: a 512-byte buffer takes at most 511 characters of
        // the reason.
        size_t n = std::min(capture->error().size(), static_cast<size_t>(errorSize - 1));
        std::memcpy(error, capture->error().data(), n);
        error[n] = '\0';
    }
    return nullptr;
}

extern "C" int qm_window_replay(const qm::session::BattleReplay* replay, const char* file, int closeAtEnd,
                                std::ostream* trace) {
    return qm::play::ReplayWindow::Run(*replay, file, closeAtEnd != 0, trace);
}
