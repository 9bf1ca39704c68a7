/*
 * Reads a replay file, parses it, and then exports a copy, plays it headless or plays it in a
 * window. Run picks one of these from the options, and both ways of playing send their events
 * through Traced when a trace path is given. The exit status is 2 when the replay cannot be read
 * or parsed and 1 when an export or trace cannot be written.
 */
#include "replay/ReplayCommand.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "session/GameSession.h"
#include "session/ReplayRecorder.h"
#include "window/WindowFrontEnd.h"

namespace qm::replay {

ReplayCommand::ReplayCommand(CLI::App& app) {
    command_ = app.add_subcommand("replay", "Play a kept battle again, in a window or headless");
    command_->add_option("file", file_, "A replay file (the data folder's replays/battle-*.json)")
        ->required();
    command_->add_option("--trace", tracePath_,
                         "Headless: write every battle event here (JSON lines; - for stdout)");
    command_->add_flag("--headless", headless_, "Play without a window");
    command_->add_flag(
        "--window", window_,
        "With --trace: play in the window all the same, as fast as it draws, and close it once "
        "the battle has run");
    command_->add_option("--export", exportPath_,
                         "Write a checked copy of the replay to this file, and play nothing");
}

int ReplayCommand::Run() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        std::cerr << "replay: cannot read " << file_ << '\n';
        return 2;
    }
    // Read up to just past the largest replay, so that a huge file (or an endless one) is refused
    // without being read in whole.
    std::string text;
    char chunk[1 << 16];
    // The last chunk is usually short, which makes read fail, so gcount keeps its bytes; the next
    // read then yields 0 and ends the loop. The text can pass the limit by at most one chunk of
    // 65,536 bytes.
    while (text.size() <= session::BattleReplay::kLargestFile &&
           (in.read(chunk, sizeof chunk) || in.gcount() > 0))
        text.append(chunk, static_cast<size_t>(in.gcount()));
    // Reaching the end sets only eofbit and failbit, so badbit here means a real read error.
    if (in.bad()) {
        std::cerr << "replay: cannot read " << file_ << '\n';
        return 2;
    }
    session::BattleReplay replay;
    std::string error;
    if (!session::BattleReplay::Parse(text, replay, error)) {
        std::cerr << "replay: " << file_ << ": " << error << '\n';
        return 2;
    }
    // Comes before the choice of how to play, so an export ignores the trace and window options.
    if (!exportPath_.empty()) {
        // The copy is written whole or not at all, so a failed export leaves no unplayable file.
        if (session::ReplayRecorder::WriteWhole(
                exportPath_,
                replay.ToJson().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error))
            return 0;
        std::cerr << "replay: cannot write " << exportPath_ << ": " << error << '\n';
        return 1;
    }
    // --headless wins over --window, and --trace alone also means headless; with none of the three
    // the battle plays in a window.
    if (window_ && !headless_) return RunInWindow(replay);
    if (headless_ || !tracePath_.empty()) return RunHeadless(replay, tracePath_);
    return RunInWindow(replay);
}

int ReplayCommand::RunHeadless(const session::BattleReplay& replay, const std::string& tracePath) {
    return Traced(tracePath, [&replay](std::ostream* trace) {
        session::GameSession::Options options;
        options.trace = trace;
        options.scriptedServices = true;
        session::GameSession session(std::move(options));
        session.StartReplay(replay);
        // Each Step advances the session until it returns false; the trace is filled along the
        // way.
        while (session.Step()) {
        }
        return 0;
    });
}

// Hands play a stream for the path: null when it is empty, stdout for "-", else a file emptied
// first. A nonzero status from play is returned as it is, without checking the stream.
int ReplayCommand::Traced(const std::string& tracePath, const std::function<int(std::ostream* trace)>& play) {
    std::ofstream file;
    std::ostream* out = nullptr;
    if (tracePath == "-") {
        out = &std::cout;
    } else if (!tracePath.empty()) {
        file.open(tracePath, std::ios::binary | std::ios::trunc);
        out = &file;
    }
    const int status = play(out);
    if (out == nullptr || status != 0) return status;
    out->flush();
    // Checked after the flush, so buffered writes count too. A file that failed to open also shows
    // up here, since its failbit stays set while the battle plays.
    if (!out->good()) {
        std::cerr << "replay: cannot write " << tracePath << '\n';
        return 1;
    }
    return 0;
}

int ReplayCommand::RunInWindow(const session::BattleReplay& replay) {
    // Without a trace the window is told not to close at the end, so the viewer closes it.
    if (tracePath_.empty()) return window::WindowFrontEnd::Replay(replay, file_, false, nullptr);
    // The window's events, to set beside the headless ones: it closes once the battle has run.
    return Traced(tracePath_, [&](std::ostream* trace) {
        return window::WindowFrontEnd::Replay(replay, file_, true, trace);
    });
}

}  // namespace qm::replay
