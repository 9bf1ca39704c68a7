/*
 * Keeps a short ranked board for each mode in PlayerPrefs, with one key per field and place. Add
 * reads the whole board, inserts the battle if it ranks and writes the board back. It also leaves
 * the mode and place in static fields, where NameReplay finds the entry to attach a file to, so
 * NameReplay has to come before the next Add.
 */
#include "services/BestBattles.h"

#include <algorithm>
#include <cstdio>

#include "platform/PlayerPrefs.h"

namespace qm {

// The stage of the third-best duel is under BEST_PVP_STAGE_3; another format would no longer find
// boards already stored.
std::string BestBattles::Key(Mode mode, const char* field, int place) {
    char key[40];
    std::snprintf(key, sizeof key, "BEST_%s_%s_%d", mode == PVP ? "PVP" : "TEAM", field, place);
    return key;
}

BestBattles::Board BestBattles::Of(Mode mode) {
    Board board;
    for (int place = 1; place <= kKept; ++place) {
        Entry& entry = board[static_cast<size_t>(place - 1)];
        // A stored value out of range reads as no battle.
        entry.stage = std::max(0, PlayerPrefs::GetInt(Key(mode, "STAGE", place)));
        entry.won = mode == PVP && PlayerPrefs::GetInt(Key(mode, "WON", place)) == 1;
        entry.replay = PlayerPrefs::GetString(Key(mode, "REPLAY", place));
    }
    return board;
}

void BestBattles::Store(Mode mode, const Board& board) {
    for (int place = 1; place <= kKept; ++place) {
        const Entry& entry = board[static_cast<size_t>(place - 1)];
        PlayerPrefs::SetInt(Key(mode, "STAGE", place), entry.stage);
        if (mode == PVP) PlayerPrefs::SetInt(Key(mode, "WON", place), entry.won ? 1 : 0);
        PlayerPrefs::SetString(Key(mode, "REPLAY", place), entry.replay);
    }
}

void BestBattles::Add(Mode mode, int stage, bool won) {
    // Cleared first, so the replay of a battle that does not rank cannot be attached to an earlier
    // one.
    pendingPlace_ = 0;
    if (stage <= 0) return;
    won = won && mode == PVP;
    Board board = Of(mode);
    auto beats = [won, stage](const Entry& other) {
        if (other.stage <= 0) return true;
        if (won != other.won) return won;
        return stage > other.stage;  // an equal battle stays behind the earlier one
    };
    // Team stages 20, 12, 8 and a new 15: the search stops at 12, the 8 drops out, and 20, 15, 12
    // remain with place 2 pending.
    const auto at = std::find_if(board.begin(), board.end(), beats);
    if (at == board.end()) return;
    std::move_backward(at, board.end() - 1, board.end());
    *at = Entry{stage, won, ""};
    Store(mode, board);
    pendingMode_ = mode;
    pendingPlace_ = static_cast<int>(at - board.begin()) + 1;
}

void BestBattles::NameReplay(const std::string& file) {
    if (pendingPlace_ == 0) return;
    PlayerPrefs::SetString(Key(pendingMode_, "REPLAY", pendingPlace_), file);
    pendingPlace_ = 0;
}

}  // namespace qm
