#include "platform/SqlitePrefs.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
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

constexpr const char* kTableSql =
    "prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB NOT NULL, digest BLOB NOT NULL)";

// A database is at least one page long, and SQLite's smallest page is 512 bytes.
constexpr off_t kSmallestDatabase = 512;

// Whether anything is at the path, a dangling link too.
bool Present(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The size of a file of its own at the path; -1 for none (a link counts as none).
off_t FileSize(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

bool HasDatabaseHeader(const fs::path& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its final zero byte
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char bytes[sizeof kHeader] = {};
    ssize_t got = 0;
    do {
        got = ::pread(fd, bytes, sizeof bytes, 0);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof bytes) && std::memcmp(bytes, kHeader, sizeof bytes) == 0;
}

int QueryIntOn(sqlite3* db, const char* sql, int otherwise) {
    sqlite3_stmt* query = nullptr;
    int value = otherwise;
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
        value = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    return value;
}

// integrity_check over the whole file; SQLITE_DONE when it ran, with `whole` saying what it found.
int Integrity(sqlite3* db, bool& whole) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    whole = code == SQLITE_OK;
    int rows = 0;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(check);
        if (code != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(check, 0);
        whole = whole && ++rows == 1 && text != nullptr &&
                std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) whole = false;
    return code;
}

}  // namespace

SqlitePrefs::SqlitePrefs(Options options)
    : path_(options.dataDir / options.fileName), readOnly_(options.readOnly) {
    if (sodium_init() < 0) {
        Debug::LogError("Player record: libsodium could not start; values read as defaults");
        return;
    }
    if (!readOnly_ && !DataFolder::Create(options.dataDir)) return;
    const DataFolder::KeyFile keyState = LoadKey(options.key, options.dataDir);
    if (options.key.has_value()) sodium_memzero(options.key->data(), options.key->size());
    if (OpenSoundFile()) SetUpKey(keyState, options.dataDir);
    // A new record, or one from a build before the mark, is marked as this game's once its key
    // has proved to read it: a record kept aside stays exactly as it was found.
    if (IsOpen() && write_ != nullptr && QueryInt("PRAGMA application_id", 0) != kApplicationId &&
        !Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str())) {
        Debug::LogWarning("Player record: could not mark " + path_.string() +
                          " as this game's: " + sqlite3_errmsg(db_));
    }
    if (!IsOpen()) {
        Close();
        Debug::LogError("Player record: " + path_.string() + " stays closed; values read as defaults");
    } else if (!readOnly_ && !stuck_ && sqlite3_db_readonly(db_, "main") == 1) {
        writeFailed_ = true;
        lastError_ = "the file is read-only";
        Debug::LogError("Player record: " + path_.string() + " is read-only; progress is not being saved");
    }
    // The file and its key have proved sound: from now on the last close folds the journal in.
    if (IsOpen() && write_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

SqlitePrefs::~SqlitePrefs() {
    Close();
    sodium_memzero(key_.data(), key_.size());
}

// A file that is not this game's record is kept aside, never adopted or written over. A journal
// left by another database goes aside alone first, so the record it was put beside is kept.
bool SqlitePrefs::OpenSoundFile() {
    if (readOnly_) {
        ignoreJournal_ = JournalIsForeign();
        if (ignoreJournal_)
            Debug::LogWarning("Player record: " + path_.string() +
                              " has a journal beside it that is not its own; read the record without it");
        OpenResult result = TryOpen();
        if (result == OpenResult::Unreadable || result == OpenResult::Foreign)
            Debug::LogError("Player record: " + path_.string() + " " + why_);
        return result == OpenResult::Ok;
    }
    if (!SetForeignFilesAside()) return false;
    for (const char* suffix : kSideSuffixes) {
        if (!Present(path_.string() + suffix)) madeHere_.emplace_back(path_.string() + suffix);
    }
    if (JournalIsForeign() && !MoveJournalAside("has a journal beside it that is not its own")) return false;
    if (!Present(path_)) {
        if (!MakeRecordFile()) return StartReadOnly();
        madeHere_.push_back(path_);
    }
    OpenResult result = TryOpen();
    if (result == OpenResult::Foreign && FileSize(path_.string() + "-wal") > 0) {
        const std::string why = why_;
        Close();
        if (!MoveJournalAside(why + " with its journal beside it")) return false;
        result = TryOpen();
    }
    if (result == OpenResult::Unreadable || result == OpenResult::Foreign) {
        Close();
        result = MoveBadFileAside(why_) ? TryOpen() : OpenResult::Failed;
    }
    if (result == OpenResult::Failed) return StartReadOnly();
    return true;
}

// The folder's files are never followed out of it: a link in the record's place, or in a side
// file's, is kept aside and never written through; so is a file that cannot be a database (SQLite
// would take a file shorter than a page for a new one and write over it).
bool SqlitePrefs::SetForeignFilesAside() {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) == 0) {
        std::string why;
        if (S_ISLNK(info.st_mode)) {
            why = "is a link, not a file of its own";
        } else if (S_ISREG(info.st_mode) && info.st_size > 0 &&
                   (info.st_size < kSmallestDatabase || !HasDatabaseHeader(path_))) {
            why = "is not a database";
        }
        if (!why.empty() && !MoveBadFileAside(why)) return false;
    }
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = path_.string() + suffix;
        if (::lstat(side.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) continue;
        fs::path aside = DataFolder::MoveAside(side);
        if (aside.empty()) return false;
        Debug::LogWarning("Player record: " + side.string() + " is not a file of its own; kept it as " +
                          aside.string());
    }
    return true;
}

// A journal that another database left beside the record (another install's, copied in with a
// backup) must never be read into it. A file with no pages has no journal of its own; otherwise
// the journal is the record's unless the record reads better without it: whole where with it it is
// not, or with fewer rows that this install's key does not read.
bool SqlitePrefs::JournalIsForeign() const {
    if (FileSize(path_.string() + "-wal") <= 0) return false;
    if (FileSize(path_) <= 0) return true;
    if (!keyKnown_) return false;  // without the key the record goes aside with its journal
    const Census with = CensusOf("mode=ro");
    const Census without = CensusOf("immutable=1");
    return with.read && without.sound && (!with.sound || with.failing > without.failing);
}

bool SqlitePrefs::MoveJournalAside(const std::string& why) {
    RemoveMadeHere();
    fs::path aside;
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = path_.string() + suffix;
        if (!Present(side)) continue;
        fs::path moved = DataFolder::MoveAside(side);
        if (moved.empty()) return false;
        if (aside.empty()) aside = moved;
    }
    Debug::LogWarning("Player record: " + path_.string() + " " + why + "; kept the journal as " +
                      aside.string() + " and opened the record without it");
    return true;
}

// Made here rather than by SQLite, so that it is private to the player (its journal takes its
// mode) and a link put in its place is never followed.
bool SqlitePrefs::MakeRecordFile() {
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        lastError_ = std::strerror(errno);
        Debug::LogError("Player record: could not make " + path_.string() + ": " + lastError_);
        return false;
    }
    ::close(fd);
    return true;
}

// Nothing can be written (a full disk): the game starts on the record as it is, read-only, and
// says that nothing is saved; what this start made goes again, so that nothing it leaves behind
// stops a backup or the next start.
bool SqlitePrefs::StartReadOnly() {
    Close();
    RemoveMadeHere();
    stuck_ = true;
    writeFailed_ = true;
    if (lastError_.empty()) lastError_ = "the record could not be opened for writing";
    Debug::LogError("Player record: " + path_.string() + " cannot be written (" + lastError_ +
                    "); it is read as it is and progress is not being saved");
    if (TryOpen() == OpenResult::Ok) return true;
    Close();
    RemoveMadeHere();
    return false;
}

// What this start made holds nothing of the player's yet (a journal opened, its index, a record
// file not yet written): it goes, rather than travel with a file kept aside or stay behind a start
// that could not write.
void SqlitePrefs::RemoveMadeHere() {
    for (const fs::path& file : madeHere_) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            (file != path_ || info.st_size == 0))
            ::unlink(file.c_str());
    }
}

DataFolder::KeyFile SqlitePrefs::LoadKey(std::optional<DataFolder::Key> given, const fs::path& dataDir) {
    DataFolder::KeyFile state = DataFolder::KeyFile::Found;
    if (given.has_value()) {
        key_ = *given;
        sodium_memzero(given->data(), given->size());
    } else {
        state = DataFolder::LoadKey(dataDir, key_);
    }
    keyKnown_ = state == DataFolder::KeyFile::Found;
    return state;
}

// Whether the digest key reads the rows: a record signed with another key (a key file lost,
// replaced or cut short, or the file copied alone to another machine) is kept aside with the rows
// intact, so that putting its key back next to it restores it. A new key is made only for a
// record that holds nothing.
void SqlitePrefs::SetUpKey(DataFolder::KeyFile state, const fs::path& dataDir) {
    using KeyFile = DataFolder::KeyFile;
    const fs::path keyFile = dataDir / DataFolder::kKeyFileName;
    if (state == KeyFile::Unreadable) return Close();
    const bool fits = state == KeyFile::Found && KeyFits();
    if (readOnly_ || stuck_) {
        // A record that cannot be written and holds nothing is simply empty.
        if (fits || (stuck_ && !HasRows())) return;
        Debug::LogError("Player record: " + path_.string() +
                        (state == KeyFile::Found ? " was signed with another digest key than "
                                                 : " cannot be read without its digest key ") +
                        keyFile.string());
        return Close();
    }
    if (state == KeyFile::WrongSize || state == KeyFile::NotAFile) {
        fs::path aside = DataFolder::MoveAside(keyFile);
        if (aside.empty()) return Close();
        Debug::LogWarning(
            "Player record: the digest key file " + keyFile.string() +
            (state == KeyFile::WrongSize ? " has the wrong size" : " is not a file of its own") +
            "; kept it as " + aside.string());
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
        keyKnown_ = true;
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
    // The journal's shared index could not grow: what a full disk does to a record being opened.
    if (db_ != nullptr && sqlite3_extended_errcode(db_) == SQLITE_IOERR_SHMSIZE)
        reason = sqlite3_errstr(SQLITE_FULL);
    lastError_ = reason;
    Debug::LogError("Player record: could not " + what + " " + path_.string() + ": " + reason);
    return OpenResult::Failed;
}

bool SqlitePrefs::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqlitePrefs::QueryInt(const char* sql, int otherwise) {
    return QueryIntOn(db_, sql, otherwise);
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen() {
    const bool reading = readOnly_ || stuck_;
    int code = SQLITE_OK;
    if (reading) {
        const off_t size = FileSize(path_);
        if (stuck_ && (size == 0 || !Present(path_))) {
            // A record that never held a row, and cannot be made: an empty one in memory.
            code = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr);
        } else if (size < 0) {
            Debug::LogError("Player record: " + path_.string() +
                            (Present(path_) ? " is not a file of its own" : " does not exist"));
            return OpenResult::Failed;
        } else {
            // Without a journal the file is all there is, and reading it as immutable needs no lock
            // file, so a read-only folder and a full disk serve too.
            const bool journal = !ignoreJournal_ && FileSize(path_.string() + "-wal") > 0;
            code = sqlite3_open_v2(FileUri(path_, journal ? "mode=ro" : "immutable=1").c_str(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        }
    } else {
        code = sqlite3_open_v2(path_.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    }
    if (code != SQLITE_OK) return Fail(code, "open");
    sqlite3_busy_timeout(db_, kBusyMillis);
    // Until the file and its key prove sound, closing must neither fold a journal into it nor
    // delete one: a bad file is kept aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (OpenResult whole = CheckWhole(); whole != OpenResult::Ok) return whole;
    if (OpenResult known = Recognise(); known != OpenResult::Ok) return known;

    code = SQLITE_OK;
    if (!reading) {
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
            !Exec((std::string("CREATE TABLE IF NOT EXISTS ") + kTableSql).c_str()))
            return Fail(sqlite3_errcode(db_), "set up");
        code = sqlite3_prepare_v3(db_, kWriteSql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(db_,
                                  indexDamaged_
                                      ? "SELECT kind, value, digest FROM prefs NOT INDEXED WHERE key = ?1"
                                      : "SELECT kind, value, digest FROM prefs WHERE key = ?1",
                                  -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr);
    }
    // A database whose prefs table has another shape is not a record this game wrote.
    if (code == SQLITE_ERROR) return Bad(OpenResult::Foreign, "has a table of another shape than the game's");
    if (code != SQLITE_OK) return Fail(code, "prepare");
    return OpenResult::Ok;
}

// Opening does not read the file; integrity_check reads every page and compares the key index
// with the rows, so a file that is not a database, was cut short or was damaged since shows here
// and not on some later read.
SqlitePrefs::OpenResult SqlitePrefs::CheckWhole() {
    bool whole = false;
    const int code = Integrity(db_, whole);
    if (code != SQLITE_DONE) return Fail(code, "read");
    if (whole) return OpenResult::Ok;
    return RebuildIndex();
}

// A damaged key index hides rows that are whole (a key reads as absent, and the next write adds a
// second row for it). When every row is whole and passes its digest, the index is rebuilt from
// them; any other damage keeps the file aside.
SqlitePrefs::OpenResult SqlitePrefs::RebuildIndex() {
    const OpenResult damaged = Bad(OpenResult::Unreadable, "is damaged");
    if (!keyKnown_ || !RowsVerify()) return damaged;
    if (readOnly_ || stuck_) {
        indexDamaged_ = true;
        Debug::LogWarning("Player record: " + path_.string() +
                          " has a damaged key index; read it from its rows");
        return OpenResult::Ok;
    }
    if (!Exec("BEGIN IMMEDIATE")) return Fail(sqlite3_errcode(db_), "repair");
    bool whole = false;
    int code = Exec("REINDEX prefs") ? Integrity(db_, whole) : sqlite3_errcode(db_);
    if (code == SQLITE_DONE && whole) code = Exec("COMMIT") ? SQLITE_OK : sqlite3_errcode(db_);
    if (code != SQLITE_OK) {
        const int failed = code;
        if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
        return failed == SQLITE_DONE || IsUnreadable(failed) || (failed & 0xFF) == SQLITE_CONSTRAINT
                   ? damaged
                   : Fail(failed, "repair");
    }
    Debug::LogWarning("Player record: " + path_.string() +
                      " had a damaged key index; rebuilt it from its rows, which are all whole");
    return OpenResult::Ok;
}

// Every row read straight from the table, past the index: whole, one per key, and passing its digest.
bool SqlitePrefs::RowsVerify() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value, digest FROM prefs NOT INDEXED", -1, &rows,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(rows);
        return false;
    }
    std::set<std::string> keys;
    bool good = true;
    int code = SQLITE_OK;
    while (good && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = ColumnBytes(rows, 0);
        good = Verified(key, sqlite3_column_int(rows, 1), ColumnBytes(rows, 2), ColumnBytes(rows, 3))
                   .has_value() &&
               keys.insert(std::move(key)).second;
    }
    sqlite3_finalize(rows);
    return good && code == SQLITE_DONE;
}

// The file as a connection of its own sees it (with its journal or, immutable, without), read
// only and leaving every file as it was.
SqlitePrefs::Census SqlitePrefs::CensusOf(const char* query) const {
    Census census;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(FileUri(path_, query).c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return census;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool whole = false;
    const int code = Integrity(db, whole);
    census.read = code == SQLITE_DONE || IsUnreadable(code);
    const int mark = QueryIntOn(db, "PRAGMA application_id", 0);
    census.sound = whole && (mark == 0 || mark == kApplicationId);
    sqlite3_stmt* rows = nullptr;
    if (census.sound && sqlite3_prepare_v2(db, "SELECT key, kind, value, digest FROM prefs", -1, &rows,
                                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            ++census.rows;
            if (!Verified(ColumnBytes(rows, 0), sqlite3_column_int(rows, 1), ColumnBytes(rows, 2),
                          ColumnBytes(rows, 3))
                     .has_value())
                ++census.failing;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(db);
    return census;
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
    // A record that cannot be written and has no table yet reads as empty.
    if (!hasTable && stuck_ &&
        !(Exec("PRAGMA temp_store=MEMORY") && Exec((std::string("CREATE TEMP TABLE ") + kTableSql).c_str())))
        return Fail(sqlite3_errcode(db_), "set up");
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
        if (!Present(side)) continue;
        fs::rename(side, to.string() + suffix, error);
        if (error) {
            Debug::LogError("Player record: could not move " + side.string() + " aside: " + error.message());
            allMoved = false;
        }
    }
    return allMoved;
}

bool SqlitePrefs::MoveBadFileAside(const std::string& why) {
    RemoveMadeHere();
    fs::path aside = DataFolder::MoveAside(path_);
    if (aside.empty()) return false;
    bool allMoved = MoveSideFilesAside(aside);
    keptAside_ = aside;
    Debug::LogWarning("Player record: " + path_.string() + " " + why + "; kept it as " + aside.string() +
                      (allMoved ? " and started a fresh record" : ""));
    return allMoved;
}

// libsodium's crypto_auth (HMAC-SHA-512-256) with this install's key.
std::string SqlitePrefs::Digest(std::string_view message) const {
    std::string digest(crypto_auth_BYTES, '\0');
    crypto_auth(reinterpret_cast<unsigned char*>(digest.data()),
                reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_.data());
    return digest;
}

std::optional<PrefsStore::Value> SqlitePrefs::Verified(std::string_view key, int kind, std::string_view bytes,
                                                       std::string_view stored) const {
    return RecordRow::Verified([this](std::string_view message) { return Digest(message); }, key, kind, bytes,
                               stored);
}

void SqlitePrefs::Set(std::string_view key, const Value& value) {
    if (write_ == nullptr) {
        Debug::LogError("Player record: could not store \"" + std::string(key) + "\": the record is closed");
        if (inTransaction_) transactionFailed_ = true;
        return;
    }
    if (transactionFailed_) {
        // SQLite may have rolled the transaction back already; storing the rest alone would
        // keep part of an action.
        Debug::LogError("Player record: did not store \"" + std::string(key) +
                        "\": an earlier write of the same action failed");
        return;
    }
    const RecordRow::Encoded encoded = RecordRow::Encode(value);
    const std::string digest = Digest(RecordRow::Message(key, static_cast<int>(encoded.kind), encoded.bytes));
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
    badRows_.Forget(key);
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
    // A record read as it is (a full disk at start) stores no action: none may seem to be stored.
    if (write_ == nullptr) {
        Debug::LogError("Player record: could not begin an action: " + lastError_);
        return false;
    }
    // IMMEDIATE takes the write lock now, so a second copy of the game cannot make the commit fail.
    if (!Exec("BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        Debug::LogError("Player record: could not begin an action: " + lastError_);
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    changesAtBegin_ = sqlite3_total_changes64(db_);
    return true;
}

bool SqlitePrefs::Commit() {
    if (!inTransaction_) return false;
    bool stored = !transactionFailed_ && Exec("COMMIT");
    // Only a commit that wrote something shows that writes reach the disk again.
    if (!stored || sqlite3_total_changes64(db_) != changesAtBegin_) writeFailed_ = !stored;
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
    if (!value.has_value()) badRows_.Report(key);
    return value;
}

SqlitePrefs::Listing SqlitePrefs::List() {
    Listing listing;
    if (db_ == nullptr) return listing;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value, digest FROM prefs NOT INDEXED ORDER BY key", -1,
                           &rows, nullptr) != SQLITE_OK) {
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

}  // namespace qm
