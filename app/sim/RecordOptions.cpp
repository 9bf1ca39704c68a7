/*
 * Loads the rune levels and pentagon items of a saved player record into the static arrays that
 * battles use. The record and its key are copied to a temporary folder, opened there as the
 * preferences backend, read into the arrays, and removed again.
 */
#include "sim/RecordOptions.h"

#include <unistd.h>

#include <memory>

#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "progression/PentagonData.h"
#include "progression/UIRuneManager.h"

namespace qm::sim {

namespace fs = std::filesystem;

bool RecordOptions::Apply(const fs::path& path, std::string& error) {
    std::error_code ec;
    // A bare file name has an empty parent path, and joining the two below still gives that file
    // in the working directory.
    fs::path folder = fs::is_directory(path, ec) ? path : path.parent_path();
    std::string fileName =
        fs::is_directory(path, ec) ? SqlitePrefs::kDefaultFileName : path.filename().string();
    fs::path record = folder / fileName;
    if (!fs::is_regular_file(record, ec)) {
        error = "no player record at " + record.string();
        return false;
    }
    if (!fs::is_regular_file(folder / DataFolder::kKeyFileName, ec)) {
        error = "the player record at " + record.string() + " has no digest key beside it";
        return false;
    }

    // The copy may be opened, checked and repaired like any record; the original stays untouched.
    fs::path copy = fs::temp_directory_path() / ("quellmark-record-" + std::to_string(getpid()));
    // The process id keeps processes running at the same time apart; a folder left under the same
    // id is cleared first.
    fs::remove_all(copy, ec);
    fs::create_directories(copy, ec);
    // SQLite's write-ahead log can hold committed changes that are not in the main file yet, so
    // the copy would miss them without it.
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = folder / (fileName + suffix);
        if (fs::exists(from, ec)) fs::copy_file(from, copy / (fileName + suffix), ec);
    }
    fs::copy_file(folder / DataFolder::kKeyFileName, copy / DataFolder::kKeyFileName, ec);
    fs::permissions(copy / DataFolder::kKeyFileName, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);

    {
        SqlitePrefs::Options options;
        options.dataDir = copy;
        options.fileName = fileName;
        PlayerPrefs::SetBackend(std::make_unique<SqlitePrefs>(options));
        for (int i = 0; i < static_cast<int>(std::size(UIRuneManager::m_iRuneLevel)); ++i) {
            UIRuneManager::m_iRuneLevel[i] = UIRuneManager::Temp_GetRuneLevel(i);
        }
        // An equipped item counts only where the inventory holds it.
        for (int n = 0; n < static_cast<int>(std::size(PentagonData::m_Pentagon_InvenData)); ++n) {
            PentagonData::m_Pentagon_InvenData[n] = PentagonData::Temp_GetPentagonData(n);
        }
        for (int slot = 0; slot < static_cast<int>(std::size(PentagonData::m_Pentagon_EquipData)); ++slot) {
            PentagonData::m_Pentagon_EquipData[slot] = PentagonData::Temp_GetPentagonEquipData(slot);
        }
        // Both setters run after the arrays are filled.
        UIRuneManager::SetRuneData();
        PentagonData::SetEquipData();
        // The backend works on the copied folder, so it is reset before that folder is removed.
        PlayerPrefs::Reset();
    }
    fs::remove_all(copy, ec);
    return true;
}

}  // namespace qm::sim
