#include "platform/SqlitePrefs.h"

#include <sodium.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Debug.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

static_assert(crypto_auth_KEYBYTES == DataFolder::kKeySize);

// Another copy of the game may hold the file for a moment; waiting longer would stall a frame.
constexpr int kBusyMillis = 250;

// A bad file's side files go with it: a journal left next to a fresh record would be replayed into it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

void AppendLittleEndian(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

uint32_t ReadLittleEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Leaves a shared statement ready for its next use, however the use ended.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsUnreadable(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePrefs::SqlitePrefs(Options options) : path_(options.dataDir / options.fileName) {
    if (sodium_init() < 0) {
        Debug::LogError("Player record: libsodium could not start; values read as defaults");
        return;
    }
    if (!DataFolder::Create(options.dataDir)) return;
    std::optional<DataFolder::Key> key =
        options.key.has_value() ? options.key : DataFolder::LoadOrCreateKey(options.dataDir);
    if (options.key.has_value()) sodium_memzero(options.key->data(), options.key->size());
    if (!key.has_value()) {
        Debug::LogError("Player record: no digest key, so " + path_.string() + " stays closed");
        return;
    }
    key_ = *key;
    sodium_memzero(key->data(), key->size());

    OpenResult result = TryOpen();
    if (result == OpenResult::Unreadable) {
        Close();
        result = MoveBadFileAside() ? TryOpen() : OpenResult::Failed;
    }
    if (result != OpenResult::Ok) {
        Close();
        Debug::LogError("Player record: " + path_.string() + " stays closed; values read as defaults");
    }
}

SqlitePrefs::~SqlitePrefs() {
    Close();
    sodium_memzero(key_.data(), key_.size());
}

SqlitePrefs::OpenResult SqlitePrefs::Fail(int code, const std::string& what) {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsUnreadable(code)) return OpenResult::Unreadable;
    Debug::LogError("Player record: could not " + what + " " + path_.string() + ": " + reason);
    return OpenResult::Failed;
}

bool SqlitePrefs::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen() {
    int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Fail(code, "open");
    sqlite3_busy_timeout(db_, kBusyMillis);
    // Until the file proves sound, closing must neither fold a journal into it nor delete one:
    // a bad file is kept aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Opening does not read the file; quick_check reads every page, so a file that is not a
    // database or was cut short shows here and not on some later read.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return Fail(code, "read");
    bool healthy = true;
    int rows = 0;
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        healthy = healthy && ++rows == 1 && text != nullptr &&
                  std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) return Fail(code, "read");
    if (!healthy) return OpenResult::Unreadable;

    // WAL with synchronous=FULL: each write is one short transaction that is on the disk when
    // SetInt returns, which a killed process (NORMAL would do for that) and a power cut (FULL is
    // needed for that) both keep. Writes come from player actions and the 17 s timer save, so the
    // cost of one sync per write does not matter; a bought gem pack must not be lost.
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(mode);
    const unsigned char* modeName = code == SQLITE_ROW ? sqlite3_column_text(mode, 0) : nullptr;
    bool wal = modeName != nullptr && std::strcmp(reinterpret_cast<const char*>(modeName), "wal") == 0;
    sqlite3_finalize(mode);
    if (!wal) {
        if (IsUnreadable(code)) return OpenResult::Unreadable;
        Debug::LogWarning("Player record: " + path_.string() +
                          " keeps its rollback journal: " + sqlite3_errmsg(db_));
    }
    if (!Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "value BLOB NOT NULL, digest BLOB NOT NULL)")) {
        return Fail(sqlite3_errcode(db_), "set up");
    }

    code = sqlite3_prepare_v3(db_,
                              "INSERT INTO prefs(key, kind, value, digest) VALUES(?1, ?2, ?3, ?4) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, "
                              "digest = excluded.digest",
                              -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(db_, "SELECT kind, value, digest FROM prefs WHERE key = ?1", -1,
                                  SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    }
    // A database whose prefs table has another shape is not a record this game wrote.
    if (code == SQLITE_ERROR) return OpenResult::Unreadable;
    if (code != SQLITE_OK) return Fail(code, "prepare");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

void SqlitePrefs::Close() {
    sqlite3_finalize(write_);
    sqlite3_finalize(read_);
    write_ = nullptr;
    read_ = nullptr;
    // The last connection to close folds the WAL back into the file.
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefs::MoveBadFileAside() {
    fs::path aside = DataFolder::MoveAside(path_);
    if (aside.empty()) return false;
    bool allMoved = true;
    for (const char* suffix : kSideSuffixes) {
        fs::path side = path_.string() + suffix;
        std::error_code error;
        if (!fs::exists(side, error)) continue;
        fs::rename(side, aside.string() + suffix, error);
        if (error) {
            Debug::LogError("Player record: could not move " + side.string() + " aside: " + error.message());
            allMoved = false;
        }
    }
    Debug::LogWarning("Player record: " + path_.string() + " could not be read as a database; kept it as " +
                      aside.string() + (allMoved ? " and started a fresh record" : ""));
    return allMoved;
}

SqlitePrefs::Encoded SqlitePrefs::Encode(const Value& value) {
    Encoded out{Kind::String, {}};
    if (const int* i = std::get_if<int>(&value)) {
        out.kind = Kind::Int;
        AppendLittleEndian(out.bytes, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        // The bit pattern, so every float (negative zero, infinities) comes back exactly.
        out.kind = Kind::Float;
        AppendLittleEndian(out.bytes, std::bit_cast<uint32_t>(*f));
    } else {
        out.bytes = std::get<std::string>(value);
    }
    return out;
}

std::optional<PrefsStore::Value> SqlitePrefs::Decode(int kind, std::string_view bytes) {
    switch (static_cast<Kind>(kind)) {
        case Kind::Int:
            if (bytes.size() != 4) return std::nullopt;
            return Value{static_cast<int>(static_cast<int32_t>(ReadLittleEndian(bytes)))};
        case Kind::Float:
            if (bytes.size() != 4) return std::nullopt;
            return Value{std::bit_cast<float>(ReadLittleEndian(bytes))};
        case Kind::String:
            return Value{std::string(bytes)};
    }
    return std::nullopt;
}

// HMAC over the key's length and text, the kind and the value bytes: a row cannot be given
// another key, kind or value, and a row from another install fails.
std::string SqlitePrefs::Digest(std::string_view key, Kind kind, std::string_view bytes) const {
    std::string message;
    message.reserve(4 + key.size() + 1 + bytes.size());
    AppendLittleEndian(message, static_cast<uint32_t>(key.size()));
    message.append(key);
    message.push_back(static_cast<char>(kind));
    message.append(bytes);
    std::string digest(crypto_auth_BYTES, '\0');
    crypto_auth(reinterpret_cast<unsigned char*>(digest.data()),
                reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_.data());
    return digest;
}

void SqlitePrefs::Set(std::string_view key, const Value& value) {
    if (write_ == nullptr) {
        Debug::LogError("Player record: could not store \"" + std::string(key) + "\": the record is closed");
        return;
    }
    if (transactionFailed_) {
        // SQLite may have rolled the transaction back already; storing the rest alone would
        // keep part of an action.
        Debug::LogError("Player record: did not store \"" + std::string(key) +
                        "\": an earlier write of the same action failed");
        return;
    }
    Encoded encoded = Encode(value);
    std::string digest = Digest(key, encoded.kind, encoded.bytes);
    ResetOnExit reset{write_};
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write_, 2, static_cast<int>(encoded.kind));
    sqlite3_bind_blob(write_, 3, encoded.bytes.data(), static_cast<int>(encoded.bytes.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(write_, 4, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(write_) != SQLITE_DONE) {
        Debug::LogError("Player record: could not store \"" + std::string(key) +
                        "\": " + sqlite3_errmsg(db_));
        if (inTransaction_) transactionFailed_ = true;
        return;
    }
    // A value written again is good again.
    auto found = reported_.find(key);
    if (found != reported_.end()) reported_.erase(found);
}

bool SqlitePrefs::Begin() {
    if (db_ == nullptr || inTransaction_) return false;
    // IMMEDIATE takes the write lock now, so a second copy of the game cannot make the commit fail.
    if (!Exec("BEGIN IMMEDIATE")) {
        Debug::LogError(std::string("Player record: could not begin an action: ") + sqlite3_errmsg(db_));
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    return true;
}

bool SqlitePrefs::Commit() {
    if (!inTransaction_) return false;
    bool stored = !transactionFailed_ && Exec("COMMIT");
    if (!stored) {
        Debug::LogError(std::string("Player record: an action was not stored: ") + sqlite3_errmsg(db_));
        Rollback();
        return false;
    }
    inTransaction_ = false;
    return true;
}

void SqlitePrefs::Rollback() {
    if (!inTransaction_) return;
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
    inTransaction_ = false;
    transactionFailed_ = false;
}

std::optional<PrefsStore::Value> SqlitePrefs::Get(std::string_view key) {
    if (read_ == nullptr) return std::nullopt;
    ResetOnExit reset{read_};
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(read_);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Debug::LogError("Player record: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    int kind = sqlite3_column_int(read_, 0);
    std::string bytes = ColumnBytes(read_, 1);
    std::string stored = ColumnBytes(read_, 2);
    std::optional<Value> value;
    if (kind >= 0 && kind <= 0xFF) {
        std::string expected = Digest(key, static_cast<Kind>(kind), bytes);
        if (stored.size() == expected.size() &&
            sodium_memcmp(stored.data(), expected.data(), expected.size()) == 0) {
            value = Decode(kind, bytes);
        }
    }
    if (!value.has_value()) ReportBadRow(key);
    return value;
}

SqlitePrefs::Listing SqlitePrefs::List() {
    Listing listing;
    if (db_ == nullptr) return listing;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value, digest FROM prefs ORDER BY key", -1, &rows,
                           nullptr) != SQLITE_OK) {
        Debug::LogError(std::string("Player record: could not list the keys: ") + sqlite3_errmsg(db_));
        return listing;
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string key = ColumnBytes(rows, 0);
        int kind = sqlite3_column_int(rows, 1);
        std::string bytes = ColumnBytes(rows, 2);
        std::string stored = ColumnBytes(rows, 3);
        bool good = false;
        if (kind >= 0 && kind <= 0xFF) {
            std::string expected = Digest(key, static_cast<Kind>(kind), bytes);
            good = stored.size() == expected.size() &&
                   sodium_memcmp(stored.data(), expected.data(), expected.size()) == 0 &&
                   Decode(kind, bytes).has_value();
        }
        listing.keys.push_back(key);
        if (!good) listing.damaged.push_back(std::move(key));
    }
    sqlite3_finalize(rows);
    return listing;
}

void SqlitePrefs::ReportBadRow(std::string_view key) {
    if (reported_.find(key) != reported_.end()) return;
    reported_.emplace(key);
    Debug::LogWarning("Player record: the stored value of \"" + std::string(key) +
                      "\" fails its check and reads as the default");
}

}  // namespace qm
