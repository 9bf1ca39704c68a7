#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PrefsStore.h"

namespace qm::session {

// The desktop's player record: player.db in the data folder (the one given, else the system's).
struct DataFolderRecord {
    std::filesystem::path folder;  ///< the folder resolved, where replays are kept too
    std::unique_ptr<PrefsStore> record;
    std::string error;  ///< when there is no record: why not

    // The game does not start on a record it cannot open: everything played would be lost.
    static DataFolderRecord Open(const std::filesystem::path& explicitDir);
};

}  // namespace qm::session
