#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PrefsStore.h"
#include "platform/RecordLock.h"

namespace qm::session {

// The desktop's player record: player.db in the data folder (the one given, else the system's).
struct DataFolderRecord {
    std::filesystem::path folder;  ///< the folder resolved, where replays are kept too
    std::unique_ptr<PrefsStore> record;
    std::string error;  ///< when there is no record: why not

    // The game does not start on a record it cannot open (everything played would be lost), nor on
    // one another copy of the game is playing: the lock holds the folder for as long as it lives,
    // which is longer than the record.
    static DataFolderRecord Open(const std::filesystem::path& explicitDir, RecordLock& lock);
};

}  // namespace qm::session
