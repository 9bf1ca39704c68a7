#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

// The player record on disk: one SQLite file in the data folder. Each row carries a keyed digest
// over its key, kind and value; a row that fails it reads as absent while every other row reads.
class SqlitePrefs : public PrefsStore {
public:
    static constexpr const char* kDefaultFileName = "player.db";

    struct Options {
        std::filesystem::path dataDir;                      // already resolved (DataFolder::Resolve)
        std::optional<DataFolder::Key> key = std::nullopt;  // from the settings; else the folder's key file
        std::string fileName = kDefaultFileName;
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
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    enum class OpenResult { Ok, Unreadable, Failed };
    struct Encoded {
        Kind kind;
        std::string bytes;
    };

    OpenResult TryOpen();
    OpenResult Fail(int code, const std::string& what);
    bool Exec(const char* sql);
    void Close();
    bool MoveBadFileAside();
    std::string Digest(std::string_view key, Kind kind, std::string_view bytes) const;
    void ReportBadRow(std::string_view key);

    static Encoded Encode(const Value& value);
    static std::optional<Value> Decode(int kind, std::string_view bytes);

    std::filesystem::path path_;
    DataFolder::Key key_{};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    std::set<std::string, std::less<>> reported_;  // keys whose bad row was logged already
    bool inTransaction_ = false;
    bool transactionFailed_ = false;  // a write of the open transaction was not stored
};

}  // namespace qm
