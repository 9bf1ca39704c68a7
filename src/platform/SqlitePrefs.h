#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/PrefsStore.h"
#include "platform/RecordRow.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

// The player record on disk: one SQLite file in the data folder, marked as this game's. Each row
// carries a keyed digest over its key, kind and value; a row that fails it reads as absent while
// every other row reads. A file that is not such a record, or whose rows the digest key cannot
// read, is never written over: it is moved aside, whole, and a fresh record starts.
class SqlitePrefs : public PrefsStore {
public:
    static constexpr const char* kDefaultFileName = "player.db";

    struct Options {
        std::filesystem::path dataDir;                      // already resolved (DataFolder::Resolve)
        std::optional<DataFolder::Key> key = std::nullopt;  // from the settings; else the folder's key file
        std::string fileName = kDefaultFileName;
        // Reads only, for a backup: nothing in the folder is made, moved or changed, and a record
        // that cannot be read as it stands stays closed.
        bool readOnly = false;
    };

    explicit SqlitePrefs(Options options);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    void Set(std::string_view key, const Value& value) override;
    std::optional<Value> Get(std::string_view key) override;
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;
    bool IsEmpty() override;
    bool IsSaving() const override { return write_ != nullptr && !readOnly_ && !writeFailed_; }
    std::string KeptAside() const override { return keptAside_.string(); }

    // Why the last write that failed was not stored.
    std::string LastError() const override { return lastError_; }

    // Deletes the key's row, so that it reads as the default; a restore's keys that the backup lacks.
    void Remove(std::string_view key) override;

    // What the record holds: every key with a row, in key order, and those of them whose row fails
    // its digest (they read as absent).
    struct Listing {
        std::vector<std::string> keys;
        std::vector<std::string> damaged;
    };
    Listing List();

    // False when the record could not be opened: reads give defaults and writes are logged.
    bool IsOpen() const { return read_ != nullptr; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    enum class OpenResult { Ok, Unreadable, Foreign, Failed };
    // What a file holds, as one connection sees it: whether SQLite finds it whole and this game's,
    // and how many of its rows this install's key reads.
    struct Census {
        bool read = false;  // the file could be opened and checked at all
        bool sound = false;
        int rows = 0;
        int failing = 0;
    };

    bool OpenSoundFile();
    bool SetForeignFilesAside();
    bool JournalIsForeign() const;
    bool MoveJournalAside(const std::string& why);
    bool MakeRecordFile();
    bool StartReadOnly();
    void RemoveMadeHere();
    OpenResult TryOpen();
    OpenResult CheckWhole();
    OpenResult RebuildIndex();
    bool RowsVerify();
    Census CensusOf(const char* query) const;
    OpenResult Recognise();
    OpenResult Bad(OpenResult result, std::string why);
    OpenResult Fail(int code, const std::string& what);
    bool Exec(const char* sql);
    int QueryInt(const char* sql, int otherwise);
    void Close();
    DataFolder::KeyFile LoadKey(std::optional<DataFolder::Key> given, const std::filesystem::path& dataDir);
    void SetUpKey(DataFolder::KeyFile state, const std::filesystem::path& dataDir);
    bool MoveBadFileAside(const std::string& why);
    bool MoveSideFilesAside(const std::filesystem::path& to);
    bool HasRows();
    bool KeyFits();
    std::string Digest(std::string_view message) const;
    std::optional<Value> Verified(std::string_view key, int kind, std::string_view bytes,
                                  std::string_view stored) const;

    std::filesystem::path path_;
    bool readOnly_ = false;
    bool stuck_ = false;          // opened read-only because nothing could be written (a full disk)
    bool keyKnown_ = false;       // key_ is this install's key, from the settings or the key file
    bool ignoreJournal_ = false;  // a backup reads the file without a journal that is not its own
    bool indexDamaged_ = false;   // a backup reads past a damaged key index straight from the rows
    std::vector<std::filesystem::path> madeHere_;  // files this start made, while it may still fail
    long long changesAtBegin_ = 0;     // the connection's count of changed rows when the action began
    std::string why_;                  // why the file last tried is not a record of this game
    std::filesystem::path keptAside_;  // where an unusable record was moved when this one opened
    bool writeFailed_ = false;         // the last write did not reach the disk
    std::string lastError_;
    DataFolder::Key key_{};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    BadRowReport badRows_;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;  // a write of the open transaction was not stored
};

}  // namespace qm
