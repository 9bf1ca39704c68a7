#pragma once

#include <filesystem>
#include <string>

namespace qm::sim {

// Gives a simulated battle the player's own strength: the rune levels and equipped penta items of
// a player record, read from a copy so that the record itself is never opened for writing.
class RecordOptions {
public:
    // path: a data folder holding player.db (and its digest key), or the player.db file itself.
    // False, with a message in `error`, when there is no record there.
    static bool Apply(const std::filesystem::path& path, std::string& error);
};

}  // namespace qm::sim
