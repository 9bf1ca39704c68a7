#include "platform/SqlitePrefs.h"

#include <sodium.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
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

constexpr const char* kWriteSql =
    "INSERT INTO prefs(key, kind, value, digest) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, digest = excluded.digest";

// Marks a file as this game's record ("Qmk1").
constexpr int kApplicationId = 0x516D6B31;

// A path as an SQLite URI, with the characters that mean something in a URI escaped.
std::string FileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool IsUnreadable(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePrefs::SqlitePrefs(Options options)
    : path_(options.dataDir / options.fileName), readOnly_(options.readOnly) {
    if (sodium_init() < 0) {
        Debug::LogError("Player record: libsodium could not start; values read as defaults");
        return;
    }
    if (!readOnly_ && !DataFolder::Create(options.dataDir)) return;
    if (OpenSoundFile()) SetUpKey(options.key, options.dataDir);
    if (options.key.has_value()) sodium_memzero(options.key->data(), options.key->size());
    // A new record, or one from a build before the mark, is marked as this game's once its key
    // has proved to read it: a record kept aside stays exactly as it was found.
    if (IsOpen() && !readOnly_ && QueryInt("PRAGMA application_id", 0) != kApplicationId &&
        !Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str())) {
        Debug::LogWarning("Player record: could not mark " + path_.string() +
                          " as this game's: " + sqlite3_errmsg(db_));
    }
    if (!IsOpen()) {
        Close();
        Debug::LogError("Player record: " + path_.string() + " stays closed; values read as defaults");
    } else if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1) {
        writeFailed_ = true;
        lastError_ = "the file is read-only";
        Debug::LogError("Player record: " + path_.string() + " is read-only; progress is not being saved");
    }
}

SqlitePrefs::~SqlitePrefs() {
    Close();
    sodium_memzero(key_.data(), key_.size());
}

// A file that is not this game's record is kept aside, never adopted or written over. A journal
// left by another database goes aside alone first, so the record it was put beside is kept.
bool SqlitePrefs::OpenSoundFile() {
    OpenResult result = TryOpen();
    if (readOnly_) {
        if (result == OpenResult::Unreadable || result == OpenResult::Foreign)
            Debug::LogError("Player record: " + path_.string() + " " + why_);
        return result == OpenResult::Ok;
    }
    std::error_code error;
    if (result == OpenResult::Foreign && fs::exists(path_.string() + "-wal", error)) {
        const std::string why = why_;
        Close();
        fs::path aside;
        for (const char* suffix : kSideSuffixes) {
            const fs::path side = path_.string() + suffix;
            if (!fs::exists(side, error)) continue;
            fs::path moved = DataFolder::MoveAside(side);
            if (moved.empty()) return false;
            if (aside.empty()) aside = moved;
        }
        result = TryOpen();
        Debug::LogWarning("Player record: " + path_.string() + " " + why +
                          " with its journal beside it; kept the " + "journal as " + aside.string() +
                          (result == OpenResult::Ok ? " and opened the record without it" : ""));
    }
    if (result == OpenResult::Unreadable || result == OpenResult::Foreign) {
        Close();
        result = MoveBadFileAside(why_) ? TryOpen() : OpenResult::Failed;
    }
    return result == OpenResult::Ok;
}

// The digest key, and whether it reads the rows: a record signed with another key (a key file
// lost, replaced or cut short, or the file copied alone to another machine) is kept aside with the
// rows intact, so that putting its key back next to it restores it. A new key is made only for a
// record that holds nothing.
void SqlitePrefs::SetUpKey(std::optional<DataFolder::Key> given, const fs::path& dataDir) {
    using KeyFile = DataFolder::KeyFile;
    KeyFile state = KeyFile::Found;
    if (given.has_value()) {
        key_ = *given;
        sodium_memzero(given->data(), given->size());
    } else {
        state = DataFolder::LoadKey(dataDir, key_);
    }
    const fs::path keyFile = dataDir / DataFolder::kKeyFileName;
    if (state == KeyFile::Unreadable) return Close();
    const bool fits = state == KeyFile::Found && KeyFits();
    if (readOnly_) {
        if (!fits)
            Debug::LogError("Player record: " + path_.string() +
                            (state == KeyFile::Found ? " was signed with another digest key than "
                                                     : " cannot be read without its digest key ") +
                            keyFile.string());
        if (!fits) Close();
        return;
    }
    if (state == KeyFile::WrongSize) {
        fs::path aside = DataFolder::MoveAside(keyFile);
        if (aside.empty()) return Close();
        Debug::LogWarning("Player record: the digest key file " + keyFile.string() +
                          " has the wrong size; kept it as " + aside.string());
    }
    if (!fits && HasRows()) {
        Close();
        const std::string why = state == KeyFile::Found
                                    ? "was signed with another digest key than " + keyFile.string() + " holds"
                                    : "has no digest key beside it";
        if (!MoveBadFileAside(why) || TryOpen() != OpenResult::Ok) return Close();
    }
    if (state != KeyFile::Found) {
        std::optional<DataFolder::Key> made = DataFolder::CreateKey(dataDir);
        if (!made.has_value()) {
            Debug::LogError("Player record: no digest key, so " + path_.string() + " stays closed");
            return Close();
        }
        key_ = *made;
        sodium_memzero(made->data(), made->size());
    }
}

SqlitePrefs::OpenResult SqlitePrefs::Bad(OpenResult result, std::string why) {
    why_ = std::move(why);
    return result;
}

SqlitePrefs::OpenResult SqlitePrefs::Fail(int code, const std::string& what) {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsUnreadable(code)) return Bad(OpenResult::Unreadable, "could not be read as a database");
    Debug::LogError("Player record: could not " + what + " " + path_.string() + ": " + reason);
    return OpenResult::Failed;
}

bool SqlitePrefs::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqlitePrefs::QueryInt(const char* sql, int otherwise) {
    sqlite3_stmt* query = nullptr;
    int value = otherwise;
    if (sqlite3_prepare_v2(db_, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
        value = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    return value;
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen() {
    std::error_code error;
    const bool exists = fs::exists(path_, error);
    // SQLite takes an empty file for a new database, and would replay any journal beside it.
    if (exists && fs::is_regular_file(path_, error) && fs::file_size(path_, error) == 0 && !error)
        return Bad(OpenResult::Foreign, "is an empty file");
    int code = SQLITE_OK;
    if (readOnly_) {
        if (!exists) {
            Debug::LogError("Player record: there is no " + path_.string());
            return OpenResult::Failed;
        }
        // Without a journal the file is all there is, and reading it as immutable needs no lock
        // file, so a read-only folder serves too.
        const bool journal = fs::exists(path_.string() + "-wal", error);
        code = sqlite3_open_v2(FileUri(path_, journal ? "mode=ro" : "immutable=1").c_str(), &db_,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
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
    if (!healthy) return Bad(OpenResult::Unreadable, "could not be read as a database");
    if (OpenResult known = Recognise(); known != OpenResult::Ok) return known;

    code = SQLITE_OK;
    if (!readOnly_) {
        // WAL with synchronous=FULL: each write is one short transaction that is on the disk when
        // SetInt returns, which a killed process (NORMAL would do for that) and a power cut (FULL is
        // needed for that) both keep. Writes come from player actions and the 17 s timer save, so
        // the cost of one sync per write does not matter; a bought gem pack must not be lost.
        sqlite3_stmt* mode = nullptr;
        code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(mode);
        const unsigned char* modeName = code == SQLITE_ROW ? sqlite3_column_text(mode, 0) : nullptr;
        bool wal = modeName != nullptr && std::strcmp(reinterpret_cast<const char*>(modeName), "wal") == 0;
        sqlite3_finalize(mode);
        if (!wal) {
            if (IsUnreadable(code)) return Bad(OpenResult::Unreadable, "could not be read as a database");
            Debug::LogWarning("Player record: " + path_.string() +
                              " keeps its rollback journal: " + sqlite3_errmsg(db_));
        }
        if (!Exec("PRAGMA synchronous=FULL") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                  "value BLOB NOT NULL, digest BLOB NOT NULL)")) {
            return Fail(sqlite3_errcode(db_), "set up");
        }
        code = sqlite3_prepare_v3(db_, kWriteSql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(db_, "SELECT kind, value, digest FROM prefs WHERE key = ?1", -1,
                                  SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    }
    // A database whose prefs table has another shape is not a record this game wrote.
    if (code == SQLITE_ERROR) return Bad(OpenResult::Foreign, "has a table of another shape than the game's");
    if (code != SQLITE_OK) return Fail(code, "prepare");
    if (!readOnly_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// This game's record carries its mark; a record from a build before the mark has the prefs table
// and no mark; a new database has nothing in it yet. Anything else belongs to someone else.
SqlitePrefs::OpenResult SqlitePrefs::Recognise() {
    const int mark = QueryInt("PRAGMA application_id", 0);
    if (mark != 0 && mark != kApplicationId) return Bad(OpenResult::Foreign, "belongs to another program");
    const bool hasTable =
        QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", 0) > 0;
    const bool hasAnything = QueryInt("SELECT count(*) FROM sqlite_schema", 0) > 0;
    if (!hasTable && hasAnything) return Bad(OpenResult::Foreign, "is a database without the game's table");
    if (!hasTable && readOnly_) return Bad(OpenResult::Foreign, "holds no record yet");
    if (hasTable) {
        // Tried before anything is written, so a table of another shape is kept aside as found.
        sqlite3_stmt* shape = nullptr;
        const int code = sqlite3_prepare_v2(db_, kWriteSql, -1, &shape, nullptr);
        sqlite3_finalize(shape);
        if (code == SQLITE_ERROR)
            return Bad(OpenResult::Foreign, "has a table of another shape than the game's");
    }
    return OpenResult::Ok;
}

bool SqlitePrefs::HasRows() {
    return db_ != nullptr && QueryInt("SELECT EXISTS(SELECT 1 FROM prefs)", 0) == 1;
}

bool SqlitePrefs::IsEmpty() {
    return !HasRows();
}

// Another key passes no row's digest (that is what the digest is for), while this install's key
// passes every row not damaged since: one passing row is enough to tell.
bool SqlitePrefs::KeyFits() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value, digest FROM prefs", -1, &rows, nullptr) !=
        SQLITE_OK)
        return false;
    bool any = false;
    bool fits = false;
    while (!fits && sqlite3_step(rows) == SQLITE_ROW) {
        any = true;
        fits = Verified(ColumnBytes(rows, 0), sqlite3_column_int(rows, 1), ColumnBytes(rows, 2),
                        ColumnBytes(rows, 3))
                   .has_value();
    }
    sqlite3_finalize(rows);
    return fits || !any;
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

bool SqlitePrefs::MoveSideFilesAside(const fs::path& to) {
    bool allMoved = true;
    for (const char* suffix : kSideSuffixes) {
        fs::path side = path_.string() + suffix;
        std::error_code error;
        if (!fs::exists(side, error)) continue;
        fs::rename(side, to.string() + suffix, error);
        if (error) {
            Debug::LogError("Player record: could not move " + side.string() + " aside: " + error.message());
            allMoved = false;
        }
    }
    return allMoved;
}

bool SqlitePrefs::MoveBadFileAside(const std::string& why) {
    fs::path aside = DataFolder::MoveAside(path_);
    if (aside.empty()) return false;
    bool allMoved = MoveSideFilesAside(aside);
    keptAside_ = aside;
    Debug::LogWarning("Player record: " + path_.string() + " " + why + "; kept it as " + aside.string() +
                      (allMoved ? " and started a fresh record" : ""));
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

std::optional<PrefsStore::Value> SqlitePrefs::Verified(std::string_view key, int kind, std::string_view bytes,
                                                       std::string_view stored) const {
    if (kind < 0 || kind > 0xFF) return std::nullopt;
    std::string expected = Digest(key, static_cast<Kind>(kind), bytes);
    if (stored.size() != expected.size() ||
        sodium_memcmp(stored.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    return Decode(kind, bytes);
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
        lastError_ = sqlite3_errmsg(db_);
        Debug::LogError("Player record: could not store \"" + std::string(key) + "\": " + lastError_);
        if (inTransaction_) transactionFailed_ = true;
        writeFailed_ = true;
        return;
    }
    if (!inTransaction_) writeFailed_ = false;
    // A value written again is good again.
    auto found = reported_.find(key);
    if (found != reported_.end()) reported_.erase(found);
}

void SqlitePrefs::Remove(std::string_view key) {
    if (write_ == nullptr || transactionFailed_) {
        Debug::LogError("Player record: could not remove \"" + std::string(key) + "\"");
        if (inTransaction_) transactionFailed_ = true;
        return;
    }
    sqlite3_stmt* remove = nullptr;
    bool done =
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
            SQLITE_OK &&
        sqlite3_step(remove) == SQLITE_DONE;
    sqlite3_finalize(remove);
    if (!done) {
        lastError_ = sqlite3_errmsg(db_);
        Debug::LogError("Player record: could not remove \"" + std::string(key) + "\": " + lastError_);
        if (inTransaction_) transactionFailed_ = true;
        writeFailed_ = true;
    }
}

bool SqlitePrefs::Begin() {
    if (db_ == nullptr || inTransaction_) return false;
    // IMMEDIATE takes the write lock now, so a second copy of the game cannot make the commit fail.
    if (!Exec("BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        Debug::LogError("Player record: could not begin an action: " + lastError_);
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    return true;
}

bool SqlitePrefs::Commit() {
    if (!inTransaction_) return false;
    bool stored = !transactionFailed_ && Exec("COMMIT");
    writeFailed_ = !stored;
    if (!stored) {
        if (!transactionFailed_) lastError_ = sqlite3_errmsg(db_);
        Debug::LogError("Player record: an action was not stored: " + lastError_);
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
    std::optional<Value> value =
        Verified(key, sqlite3_column_int(read_, 0), ColumnBytes(read_, 1), ColumnBytes(read_, 2));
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
        bool good = Verified(key, sqlite3_column_int(rows, 1), ColumnBytes(rows, 2), ColumnBytes(rows, 3))
                        .has_value();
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
