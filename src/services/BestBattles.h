#pragma once

#include <array>
#include <string>

namespace qm {

// The player's best battles of each mode, kept in the record: the co-operative battles by the stage
// reached, the duels won before those lost, then by stage. Each names the file its replay was kept
// in, when one was.
class BestBattles {
public:
    static constexpr int kKept = 3;  ///< of each mode
    // The replay's name when the page keeps it among the browser's replays, not in a file.
    static constexpr const char* kKeptByPage = "@page";
    enum Mode { TEAM = 0, PVP = 1 };

    struct Entry {
        int stage = 0;  ///< 0: no battle here yet
        bool won = false;
        std::string replay;
    };
    using Board = std::array<Entry, kKept>;

    static Board Of(Mode mode);
    // Takes the battle into its mode's board when it ranks there; the next kept replay is named for
    // it. Writes only the record (a caller's transaction holds it together with the payout).
    static void Add(Mode mode, int stage, bool won);
    // The last added battle's replay file, once kept.
    static void NameReplay(const std::string& file);

private:
    static void Store(Mode mode, const Board& board);
    static std::string Key(Mode mode, const char* field, int place);
    static inline Mode pendingMode_ = TEAM;
    static inline int pendingPlace_ = 0;  ///< 1..kKept; 0: no battle waits for its replay
};

}  // namespace qm
