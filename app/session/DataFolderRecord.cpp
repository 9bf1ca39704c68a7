/*
 * Resolves the data folder, locks it and opens the record inside; the first step to fail returns
 * at once with its reason in error and record still null.
 */
#include "session/DataFolderRecord.h"

#include "platform/DataFolder.h"
#include "platform/SqlitePrefs.h"

namespace qm::session {

DataFolderRecord DataFolderRecord::Open(const std::filesystem::path& explicitDir, RecordLock& lock) {
    DataFolderRecord opened;
    opened.folder = DataFolder::Resolve(explicitDir);
    if (opened.folder.empty() || !DataFolder::Create(opened.folder)) {
        opened.error = "cannot use the data folder " + opened.folder.string();
        return opened;
    }
    // Locked before the database is opened, so a copy that is refused returns without opening it.
    if (RecordLock::Result held = lock.Take(opened.folder); held != RecordLock::Result::Held) {
        opened.error = RecordLock::RefusalText(held, opened.folder);
        return opened;
    }
    auto record = std::make_unique<SqlitePrefs>(SqlitePrefs::Options{opened.folder});
    if (!record->IsOpen()) {
        opened.error = "cannot open the player record in " + opened.folder.string();
        return opened;
    }
    // Pruning the kept replays must never delete files in a folder a link names.
    DataFolder::MakeSubfolder(opened.folder, "replays");
    // Handed over last, so a non-null record means every check above passed.
    opened.record = std::move(record);
    return opened;
}

}  // namespace qm::session
