#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/PrefsStore.h"
#include "session/FrameClock.h"

namespace qm::sim {
class TraceRecorder;
}

namespace qm::session {

struct BattleReplay;
class ReplayPlayer;
class ReplayRecorder;

// One run of the game, whichever front-end shows it (the window, the page, a scripted session, a
// replay). It owns what they share: a fresh world, the record store, the platform services, the
// scenes (registered once), the replay recorder and the trace, and the stepping of fixed frames from
// one clock. A front-end keeps only what is its own: how input arrives, how a frame is painted, how
// sound is played. One session lives at a time.
class GameSession {
public:
    struct Options {
        std::unique_ptr<PrefsStore> record;  ///< null: a fresh record in memory
        std::string language = "English";    ///< the device's language
        uint64_t seed = 0;                   ///< of the game's one random generator
        // Where each battle's replay is kept: files in a folder, or handed over (the page); with
        // neither, battles are not kept.
        std::filesystem::path replayFolder;
        std::function<void(const std::string& json)> keepReplay;
        std::ostream* trace = nullptr;  ///< every battle event as JSON lines, frames counted from here
        // The stand-ins a script answers for (drive, replays); else no store and no ad network
        // stand behind the game, and the shop says so.
        bool scriptedServices = false;
        // How the front-end hands a link (the contact mail) to the system, and the device's model
        // for the mail; without scripted services only.
        std::function<bool(const std::string& url)> openUrl;
        std::string deviceModel = "Desktop";
    };

    explicit GameSession(Options options);
    ~GameSession();  ///< keeps a battle still running, then leaves a fresh world and record
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The game from its title scene, which makes the game-wide objects.
    void StartAtTitle();
    // A kept battle played again: the game as the battle found it, its scene built, and each of its
    // inputs given back at its frame.
    void StartReplay(const BattleReplay& battle);

    // A battle left running (a page the browser dropped), played again over the live record from
    // the title's first frame: its inputs are given back at their frames for replayFramesLeft()
    // more frames, then HandBack() makes it the player's. `battle` must outlive the replaying.
    void ResumeBattle(const BattleReplay& battle);
    int replayFramesLeft() const;
    void HandBack();

    // One fixed 1/45 s frame; false, running nothing, once a replay's last frame has run.
    bool Step();
    // The frames due at a display frame at `nowSeconds` on the session's clock, each due frame
    // being the battle's speed in fixed frames, for as long as mayStep allows (the page holds them
    // while a write of the record is being stored). How many fixed frames ran.
    int RunDue(double nowSeconds, const std::function<bool()>& mayStep = nullptr);
    // One due frame at once, whatever the time: the battle's speed in fixed frames. How many ran.
    int RunFrame(const std::function<bool()>& mayStep = nullptr);

    // A replay whose every frame has run.
    bool finished() const { return finished_; }
    ReplayRecorder* replays() { return replays_.get(); }
    sim::TraceRecorder* trace() { return trace_.get(); }

private:
    FrameClock clock_;
    std::unique_ptr<ReplayRecorder> replays_;
    std::unique_ptr<sim::TraceRecorder> trace_;
    std::unique_ptr<ReplayPlayer> player_;
    bool finished_ = false;
};

}  // namespace qm::session
