/*
 * Finds the front-end's entries and forwards each call to them. An entry linked into the program
 * is used straight away; otherwise the first call loads the shared library and the entry is looked
 * up by name. The outcome of the load, handle or reason, is kept for the rest of the process. A
 * failure reaches the caller as exit code 2 or a null capture.
 */
#include "window/WindowFrontEnd.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

// The module's entries (app/window/WindowEntry.cpp), linked in only where the front-end is part of
// the program itself, as in the tests; elsewhere they are looked up in the loaded module.
extern "C" int qm_window_play(int argc, char** argv) __attribute__((weak));
extern "C" qm::frontend::ScreenCapture* qm_window_offscreen_capture(char* error, int errorSize)
    __attribute__((weak));
extern "C" int qm_window_replay(const qm::session::BattleReplay* replay, const char* file, int closeAtEnd,
                                std::ostream* trace) __attribute__((weak));

namespace qm::window {

namespace {

constexpr const char* kModuleName = "libquellmark_window.so";

// The module beside the running program; null, with the reason, when it cannot be loaded.
void* Module(std::string& error) {
    static void* module = nullptr;
    static std::string failure;
    // Loading is tried once: after a failure, later calls get the same reason back.
    if (module != nullptr || !failure.empty()) {
        error = failure;
        return module;
    }
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the program's own path cannot be read, the bare name leaves dlopen to its usual library
    // search.
    std::filesystem::path path = ec ? std::filesystem::path(kModuleName) : self.parent_path() / kModuleName;
    // RTLD_NOW makes an unresolved function fail here, not in the middle of play. The handle is
    // never closed, so the code behind a returned capture stays mapped.
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        failure = "cannot load the window front-end " + path.string() + ": " + (why != nullptr ? why : "");
        error = failure;
    }
    return module;
}

template <class Fn>
Fn* Entry(Fn* linkedIn, const char* name, std::string& error) {
    // A weak function that was not linked in has a null address.
    if (linkedIn != nullptr) return linkedIn;
    void* module = Module(error);
    if (module == nullptr) return nullptr;
    // dlsym checks no types: Fn comes from the declarations above, which must match the
    // definitions in WindowEntry.cpp.
    auto* found = reinterpret_cast<Fn*>(dlsym(module, name));
    if (found == nullptr) error = std::string("the window front-end has no ") + name;
    return found;
}

}  // namespace

int WindowFrontEnd::Play(int argc, char** argv) {
    std::string error;
    auto* play = Entry(&qm_window_play, "qm_window_play", error);
    if (play == nullptr) {
        std::fprintf(stderr, "play: %s\n", error.c_str());
        return 2;
    }
    return play(argc, argv);
}

std::unique_ptr<frontend::ScreenCapture> WindowFrontEnd::OffscreenCapture(std::string& error) {
    auto* make = Entry(&qm_window_offscreen_capture, "qm_window_offscreen_capture", error);
    if (make == nullptr) return nullptr;
    char reason[512] = {};
    std::unique_ptr<frontend::ScreenCapture> capture(make(reason, sizeof reason));
    if (!capture) error = reason;
    return capture;
}

int WindowFrontEnd::Replay(const session::BattleReplay& replay, const std::string& file, bool closeAtEnd,
                           std::ostream* trace) {
    std::string error;
    auto* play = Entry(&qm_window_replay, "qm_window_replay", error);
    if (play == nullptr) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    return play(&replay, file.c_str(), closeAtEnd ? 1 : 0, trace);
}

}  // namespace qm::window
