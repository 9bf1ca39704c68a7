/*
 * Tests a settings store kept in an SQLite file: a small known record is written through the
 * store, the files are then spoiled, locked or left behind from outside, and the store is opened
 * again. The helpers read raw bytes and run plain SQL, so a check on the files does not rest on
 * the store's own view of them. Results are judged by the values read back, the files found in the
 * folder and the captured log lines. Where a test spoils a record's files, the store that wrote
 * them is closed first, since SQLite folds its journal into the main file on a clean close.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/SqlitePrefs.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Text outside ASCII, so the round trip also covers characters of several UTF-8 bytes.
const std::string kNickname = "플레이어#1234567";

// A file that is missing or cannot be opened reads as an empty string, the same as a file of no
// bytes.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary, so the file is flushed and closed by the
// end of the statement and the next open sees all the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the game's back, as someone editing the record would.
void ExecOnFile(const fs::path& file, const std::string& sql) {
    // Opening creates the file if it does not exist, which some tests use to build a foreign
    // database. A failed ASSERT in here leaves only this helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Runs every statement in the string in order and stops at the first that fails, so one call
    // can delete a row and then insert its replacement.
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    // As the last connection to close, this brings the change into the main file, so the file's
    // bytes can be read or copied right after the call.
    sqlite3_close(db);
}

// The files in a folder whose names start with a prefix, sorted; SQLite's side files left out.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // A file set aside may have its journal next to it under the same name plus "-wal".
        // Leaving such files out lets the tests count one entry for each record set aside.
        bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with(prefix) && !side) found.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting is what makes indexing the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// A key with the same byte throughout: equal fills give equal keys, so a record can be reopened
// without relying on a key file.
DataFolder::Key KeyOf(unsigned char fill) {
    DataFolder::Key key;
    key.fill(fill);
    return key;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    // Without a key the store works with the key file in the folder, so what happens to that file
    // matters. A test that passes a key takes the key file out of the picture.
    std::unique_ptr<SqlitePrefs> Open(const fs::path& dir,
                                      std::optional<DataFolder::Key> key = std::nullopt) {
        return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = dir, .key = key});
    }
    std::unique_ptr<SqlitePrefs> Open() { return Open(folder_.path()); }

    // A small record as the game leaves it.
    static void WriteRecord(SqlitePrefs& prefs) {
        // Integers, a float and text are mixed so that more than one kind of value goes through
        // storage. ExpectRecord and ExpectEmpty name the same four keys and must change along with
        // this list.
        prefs.Set("MY_JEWEL", 50);
        prefs.Set("MY_RUNESTONE", 7);
        prefs.Set("FREE_KEY_TIME", 600.0f);
        prefs.Set("PLAYER_NICKNAME", kNickname);
    }
    static void ExpectRecord(SqlitePrefs& prefs) {
        EXPECT_EQ(prefs.Get("MY_JEWEL"), PrefsStore::Value{50});
        EXPECT_EQ(prefs.Get("MY_RUNESTONE"), PrefsStore::Value{7});
        EXPECT_EQ(prefs.Get("FREE_KEY_TIME"), PrefsStore::Value{600.0f});
        EXPECT_EQ(prefs.Get("PLAYER_NICKNAME"), PrefsStore::Value{kNickname});
    }
    static void ExpectEmpty(SqlitePrefs& prefs) {
        for (const char* key : {"MY_JEWEL", "MY_RUNESTONE", "FREE_KEY_TIME", "PLAYER_NICKNAME"}) {
            EXPECT_EQ(prefs.Get(key), std::nullopt) << key;
        }
    }

    fs::path DbFile() const { return folder_ / SqlitePrefs::kDefaultFileName; }

    // GoogleTest builds a new fixture object for each test, so no files carry over from one test
    // to the next.
    TempFolder folder_;
};

TEST_F(SqlitePrefsTest, ReopeningGivesBackEveryValue) {
    {
        // The inner scope closes the first store before the second opens, so the values below come
        // from the file and not from memory.
        auto prefs = Open();
        ASSERT_TRUE(prefs->IsOpen());
        WriteRecord(*prefs);
    }
    auto prefs = Open();
    ExpectRecord(*prefs);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST_F(SqlitePrefsTest, AnAlteredRowReadsAsDefaultWhileTheOthersStillRead) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // In the first case X'E7030000' is 999 with the low byte first: 0xE7 is 231 and 0x03 stands
    // for 3 * 256 = 768. The digest there is still the one made for 50. The last case moves a row
    // whose value and digest match each other under another key, so it is caught only if the
    // digest also depends on the key's name.
    const Case cases[] = {
        {"value raised to 999", "UPDATE prefs SET value = X'E7030000' WHERE key = 'MY_JEWEL'"},
        {"digest zeroed", "UPDATE prefs SET digest = zeroblob(32) WHERE key = 'MY_JEWEL'"},
        {"digest cut short", "UPDATE prefs SET digest = substr(digest, 1, 16) WHERE key = 'MY_JEWEL'"},
        {"kind changed to float", "UPDATE prefs SET kind = 2 WHERE key = 'MY_JEWEL'"},
        {"another key's signed row copied in",
         "DELETE FROM prefs WHERE key = 'MY_JEWEL'; "
         "INSERT INTO prefs SELECT 'MY_JEWEL', kind, value, digest FROM prefs WHERE key = 'MY_RUNESTONE'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        {
            auto prefs = Open(dir.path());
            WriteRecord(*prefs);
        }
        ExecOnFile(dir / SqlitePrefs::kDefaultFileName, c.sql);

        // Capturing starts before the store opens, so a warning given during opening would be
        // counted as well.
        LogCapture log;
        auto prefs = Open(dir.path());
        EXPECT_EQ(prefs->Get("MY_JEWEL"), std::nullopt);
        // The second read is there for the count below: the bad row is reported once, not on each
        // read.
        EXPECT_EQ(prefs->Get("MY_JEWEL"), std::nullopt);
        EXPECT_EQ(prefs->Get("MY_RUNESTONE"), PrefsStore::Value{7});
        EXPECT_EQ(prefs->Get("FREE_KEY_TIME"), PrefsStore::Value{600.0f});
        EXPECT_EQ(prefs->Get("PLAYER_NICKNAME"), PrefsStore::Value{kNickname});
        EXPECT_EQ(log.Count("\"MY_JEWEL\" fails its check"), 1);

        // The game writing the key again makes it good.
        prefs->Set("MY_JEWEL", 3);
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{3});
    }
}

TEST_F(SqlitePrefsTest, AFileThatIsNoDatabaseIsKeptAsideAndAFreshRecordStarts) {
    // A real record with many pages, to cut short or damage.
    std::string realRecord;
    {
        TempFolder scratch;
        {
            auto prefs = Open(scratch.path(), KeyOf(1));
            // 200 values of 100 bytes are at least 20,000 bytes, well over the 8192 checked below,
            // so half the file is still a sizeable piece.
            for (int i = 0; i < 200; ++i)
                prefs->Set("PENTAGON_SLOT_" + std::to_string(i), std::string(100, 'p'));
        }
        realRecord = ReadBytes(scratch / SqlitePrefs::kDefaultFileName);
        ASSERT_GT(realRecord.size(), 8192u);
    }
    std::string garbage;
    // A fixed pattern rather than random bytes, so a failure repeats: it starts 7, 138, 13. As 131
    // is odd, every byte value turns up once in each run of 256.
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));

    struct Case {
        const char* what;
        std::string bytes;
        std::string wal;  // a side file left next to it, if any
    };
    // The truncated case keeps a valid SQLite header and loses the pages behind it. The wrong
    // header case does the reverse: its text is 15 characters long and replaces exactly the first
    // 15 bytes, so the size and the rest stay the same.
    const Case cases[] = {
        {"truncated", realRecord.substr(0, realRecord.size() / 2), ""},
        {"garbage", garbage, ""},
        {"wrong header", "This is no file" + realRecord.substr(15), ""},
        {"garbage with a journal beside it", garbage, garbage.substr(0, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::path db = dir / SqlitePrefs::kDefaultFileName;
        WriteBytes(db, c.bytes);
        if (!c.wal.empty()) WriteBytes(db.string() + "-wal", c.wal);

        LogCapture log;
        auto prefs = Open(dir.path(), KeyOf(1));
        // A bad file must not leave the game without a store: the open succeeds on a fresh record.
        ASSERT_TRUE(prefs->IsOpen());

        std::vector<fs::path> aside = FilesStartingWith(dir.path(), "player.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        // The journal has to follow its database under the matching name, or SQLite could not pair
        // the two again.
        if (!c.wal.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), c.wal);
        }
        // One single warning has to name both the old path and the new one, so that a reader of
        // the log can find the file.
        bool warned = false;
        for (const auto& line : log.Lines()) {
            warned = warned || (line.level == LogCapture::Level::Warning &&
                                line.text.find(db.string()) != std::string::npos &&
                                line.text.find(aside[0].string()) != std::string::npos);
        }
        EXPECT_TRUE(warned);

        ExpectEmpty(*prefs);
        WriteRecord(*prefs);
        // The new store is built before the assignment destroys the old one, so for a moment both
        // have the same file open.
        prefs = Open(dir.path(), KeyOf(1));
        ExpectRecord(*prefs);
    }
}

TEST_F(SqlitePrefsTest, ASecondBadFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteBytes(DbFile(), std::string(3000, 'a'));
    // The returned store is a temporary and closes at the end of the statement, so the file can be
    // overwritten on the next line.
    Open();
    WriteBytes(DbFile(), std::string(3000, 'b'));
    Open();

    std::vector<fs::path> aside = FilesStartingWith(folder_.path(), "player.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Sorted by content, because the names given to files set aside are not assumed to follow the
    // order in which they were made.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(3000, 'a'), std::string(3000, 'b')}));
}

TEST_F(SqlitePrefsTest, AWriteThatIsRefusedIsLoggedAndTheGameGoesOn) {
    auto prefs = Open();
    prefs->Set("MY_JEWEL", 50);

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once instead of at the first write. In WAL mode readers
    // are not blocked by it, so the store can still read below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        prefs->Set("MY_JEWEL", 60);
        EXPECT_TRUE(log.Contains("could not store \"MY_JEWEL\""));
        // A refused write leaves the old value readable: the store does not answer 60 when the
        // file still holds 50.
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{50});
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    prefs->Set("MY_JEWEL", 60);
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{60});
    // A lock held by someone else is no damage, so the record stays in place.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "player.db.corrupt-").empty());
}

TEST_F(SqlitePrefsTest, ARecordThatCannotBeOpenedReadsDefaultsAndLogsWrites) {
    // The data folder's place is taken by a file.
    fs::path notAFolder = folder_ / "taken";
    WriteBytes(notAFolder, "x");
    // Started before the open so that the messages of the failing store are all captured.
    LogCapture log;
    auto prefs = Open(notAFolder);
    EXPECT_FALSE(prefs->IsOpen());
    prefs->Set("MY_JEWEL", 50);
    EXPECT_EQ(prefs->Get("MY_JEWEL"), std::nullopt);
    EXPECT_TRUE(log.Contains("could not store \"MY_JEWEL\""));
    // The file in the folder's place is neither replaced nor removed by the failed open.
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST_F(SqlitePrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // The pipe tells the parent when both writes have returned. Killing the child on a timer
    // instead could hit it before the writes were done.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        {
            // The store is opened after the fork because an SQLite connection must not be carried
            // across one.
            SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = folder_.path(), .key = KeyOf(7)});
            prefs.Set("MY_JEWEL", 4321);
            prefs.Set("PLAYER_NICKNAME", kNickname);
            char done = 'w';
            // _exit leaves at once, without running the parent's test cleanup in the child.
            if (::write(ready[1], &done, 1) != 1) ::_exit(2);
            for (;;) ::pause();  // killed here, with the record still open
        }
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure its file locks are gone before the record is opened again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by signal shows that the child did not leave through _exit, so no destructor closed
    // its store and the values were stored by Set alone.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = Open(folder_.path(), KeyOf(7));
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{4321});
    EXPECT_EQ(prefs->Get("PLAYER_NICKNAME"), PrefsStore::Value{kNickname});
}

TEST_F(SqlitePrefsTest, TheKeyFileIsPrivateAndReused) {
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    fs::path keyFile = folder_ / DataFolder::kKeyFileName;
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string key = ReadBytes(keyFile);
    EXPECT_EQ(key.size(), DataFolder::kKeySize);
    // The temporary name must be gone once the key file is in place.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "digest.key.tmp").empty());

    auto prefs = Open();
    ExpectRecord(*prefs);
    // Reopening must leave the key's bytes alone, as a new key would make the stored digests fail.
    EXPECT_EQ(ReadBytes(keyFile), key);
}

// A record the key does not read is never signed over: it is kept aside as it was, with its
// journal, and a fresh record starts; putting its key and the file back restores everything.
TEST_F(SqlitePrefsTest, ARecordTheKeyCannotReadIsKeptAsideWholeAndComesBackWithItsKey) {
    // spoil changes only the key file. previousBuild also clears the record's mark before the
    // bytes are remembered.
    struct Case {
        const char* what;
        std::function<void(const fs::path& keyFile)> spoil;
        bool previousBuild = false;
    };
    const Case cases[] = {
        {"key file lost (the record copied alone to another machine)",
         [](const fs::path& keyFile) { fs::remove(keyFile); }},
        {"key file replaced", [](const fs::path& keyFile) { WriteBytes(keyFile, std::string(32, 'k')); }},
        {"key file cut short", [](const fs::path& keyFile) { WriteBytes(keyFile, "short"); }},
        {"a record of the previous build, without the mark, copied alone",
         [](const fs::path& keyFile) { fs::remove(keyFile); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::path keyFile = dir / DataFolder::kKeyFileName;
        fs::path db = dir / SqlitePrefs::kDefaultFileName;
        {
            auto prefs = Open(dir.path());
            WriteRecord(*prefs);
        }
        // Zero is SQLite's default application id, so this makes the record look as if it had
        // never been marked. It has to come before oldRecord is read, as it changes the file.
        if (c.previousBuild) ExecOnFile(db, "PRAGMA application_id = 0");
        const std::string oldKey = ReadBytes(keyFile);
        const std::string oldRecord = ReadBytes(db);
        c.spoil(keyFile);

        LogCapture log;
        {
            auto prefs = Open(dir.path());
            ASSERT_TRUE(prefs->IsOpen());
            ExpectEmpty(*prefs);
            EXPECT_TRUE(prefs->IsEmpty()) << "the next start is a first run on the fresh record";
            std::vector<fs::path> aside = FilesStartingWith(dir.path(), "player.db.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(prefs->KeptAside(), aside[0].string());
            // Byte for byte the same, so the store wrote nothing into the record before moving it.
            EXPECT_EQ(ReadBytes(aside[0]), oldRecord);
            EXPECT_TRUE(log.Contains("kept it as " + aside[0].string()));
            prefs->Set("MY_JEWEL", 1);  // the fresh record's first run

            // The way back: the old key and the old file in their places.
            prefs.reset();
            WriteBytes(keyFile, oldKey);
            fs::rename(aside[0], db);
            // A journal left from the fresh record does not belong to the restored file. Removing
            // a file that is not there is no error here.
            fs::remove(db.string() + "-wal");
            fs::remove(db.string() + "-shm");
        }
        auto prefs = Open(dir.path());
        ExpectRecord(*prefs);
        EXPECT_EQ(prefs->KeptAside(), "");
    }
}

TEST_F(SqlitePrefsTest, ASingleDamagedRowDoesNotSetTheRecordAside) {
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    // This spoils three of the four rows and leaves only MY_JEWEL with a good digest. One row that
    // still passes shows the key is right, so the record stays where it is.
    ExecOnFile(DbFile(), "UPDATE prefs SET digest = zeroblob(32) WHERE key != 'MY_JEWEL'");
    auto prefs = Open();
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{50});
    EXPECT_EQ(prefs->KeptAside(), "");
    EXPECT_FALSE(prefs->IsEmpty());
}

TEST_F(SqlitePrefsTest, AFileOfAnotherProgramIsKeptAsideAndNeverAdopted) {
    struct Case {
        const char* what;
        const char* sql;  // makes the file; empty for a file of no bytes
    };
    // SQLite itself can open all four, so an open that succeeds is not enough to accept a file.
    // The third has the table's columns and differs by its mark, the fourth has a table of the
    // right name with other columns.
    const Case cases[] = {
        {"a file of no bytes", ""},
        {"a database without the game's table",
         "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('x')"},
        {"another program's mark",
         "PRAGMA application_id = 7; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
         "kind INTEGER NOT NULL, value BLOB NOT NULL, digest BLOB NOT NULL)"},
        {"a prefs table of another shape", "CREATE TABLE prefs(name TEXT, score INTEGER)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::path db = dir / SqlitePrefs::kDefaultFileName;
        if (*c.sql == '\0') {
            WriteBytes(db, "");
        } else {
            ExecOnFile(db, c.sql);
        }
        // Taken before the store opens the folder, to compare with the file set aside.
        const std::string before = ReadBytes(db);

        LogCapture log;
        auto prefs = Open(dir.path(), KeyOf(1));
        ASSERT_TRUE(prefs->IsOpen());
        std::vector<fs::path> aside = FilesStartingWith(dir.path(), "player.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), before);
        // The move is reported once, not again by later steps of the same open.
        EXPECT_EQ(log.Count("kept it as " + aside[0].string()), 1);
        EXPECT_TRUE(prefs->IsEmpty());
        WriteRecord(*prefs);
        prefs = Open(dir.path(), KeyOf(1));
        ExpectRecord(*prefs);
    }
}

TEST_F(SqlitePrefsTest, AJournalLeftByAnotherDatabaseIsKeptAsideAndTheRecordStays) {
    {
        auto prefs = Open(folder_.path(), KeyOf(1));
        WriteRecord(*prefs);
    }
    // Another database's journal, left behind by a program killed while it wrote.
    std::string journal;
    {
        TempFolder other;
        fs::path file = other / "other.db";
        // The same handshake as in the kill test: the byte is sent after the SQL has run, so the
        // journal is complete when the child is killed.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* db = nullptr;
            // The connection is left open on purpose. A clean close would fold the journal into
            // other.db and delete it, leaving nothing to copy.
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(
                db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('x')",
                nullptr, nullptr, nullptr);
            char done = 'w';
            if (::write(ready[1], &done, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        }
        char done = 0;
        ASSERT_EQ(::read(ready[0], &done, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        // The bytes are taken while the other folder is still in scope.
        journal = ReadBytes(file.string() + "-wal");
        ASSERT_FALSE(journal.empty());
    }
    // The record was closed above and has no journal of its own, so this puts a foreign one where
    // SQLite looks for it.
    WriteBytes(DbFile().string() + "-wal", journal);

    LogCapture log;
    auto prefs = Open(folder_.path(), KeyOf(1));
    ExpectRecord(*prefs);
    // Here the mark of a file set aside follows "-wal", so the name does not end in "-wal" and the
    // helper does not leave it out.
    std::vector<fs::path> aside = FilesStartingWith(folder_.path(), "player.db-wal.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), journal);
    EXPECT_TRUE(log.Contains("kept the journal as " + aside[0].string()));
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "player.db.corrupt-").empty());
}

TEST_F(SqlitePrefsTest, ARecordOfThePreviousBuildIsAdoptedAndMarked) {
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    // Rows and key file are untouched; only the mark is gone. With its key at hand such a record
    // is taken over, while the same record without its key is set aside.
    ExecOnFile(DbFile(), "PRAGMA application_id = 0");
    auto prefs = Open();
    ExpectRecord(*prefs);
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "player.db.corrupt-").empty());
    prefs.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mark = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &mark, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mark), SQLITE_ROW);
    // Only a mark other than zero is asked for, so the test does not depend on the number chosen.
    EXPECT_NE(sqlite3_column_int(mark, 0), 0);
    sqlite3_finalize(mark);
    sqlite3_close(db);
}

// A backup is taken from the folder as it stands: nothing is made, moved or changed there, even
// when the record cannot be read.
TEST_F(SqlitePrefsTest, ReadingForABackupChangesNothingInTheFolder) {
    // A case without a prepare function leaves the writing store open during the backup. readable
    // says whether the read-only store is expected to open.
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> prepare;
        bool readable;
    };
    const auto record = [this](const TempFolder& dir) {
        auto prefs = Open(dir.path());
        WriteRecord(*prefs);
    };
    const Case cases[] = {
        {"a sound record", record, true},
        {"a record with its journal still open", nullptr, true},
        {"no key file",
         [&](const TempFolder& dir) {
             record(dir);
             fs::remove(dir / DataFolder::kKeyFileName);
         },
         false},
        {"a key file cut short",
         [&](const TempFolder& dir) {
             record(dir);
             WriteBytes(dir / DataFolder::kKeyFileName, "short");
         },
         false},
        {"a file that is no database",
         [](const TempFolder& dir) { WriteBytes(dir / "player.db", "garbage"); }, false},
        {"no record at all", [](const TempFolder&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        // Declared after dir, so it is destroyed first and the store closes before its folder
        // goes.
        std::unique_ptr<SqlitePrefs> running;  // the game, still playing
        if (c.prepare) {
            c.prepare(dir);
        } else {
            running = Open(dir.path());
            WriteRecord(*running);
        }
        // Names and contents together, sorted, so a file added, removed, renamed or rewritten
        // shows as a difference.
        auto listing = [&] {
            std::vector<std::pair<std::string, std::string>> files;
            for (const auto& entry : fs::directory_iterator(dir.path()))
                files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
            std::sort(files.begin(), files.end());
            return files;
        };
        const auto before = listing();
        {
            SqlitePrefs backup(SqlitePrefs::Options{.dataDir = dir.path(), .readOnly = true});
            EXPECT_EQ(backup.IsOpen(), c.readable);
            if (c.readable) ExpectRecord(backup);
            // A read-only store does not count as saving, even when it opened and reads well.
            EXPECT_FALSE(backup.IsSaving());
        }
        // The comparison is left out while the game's store is open: connections to a WAL database
        // share its "-shm" file, and a mere reader may change bytes in it.
        if (!running) {
            EXPECT_EQ(listing(), before);
        }
    }
}

TEST_F(SqlitePrefsTest, SavingStopsWithAFailedWriteAndComesBackWithTheNextStoredOne) {
    auto prefs = Open();
    EXPECT_TRUE(prefs->IsSaving());
    {
        // Declared before the store, so the store closes while this object is still alive.
        test::FaultyDisk disk;
        auto full = Open();
        disk.full = true;
        full->Set("MY_JEWEL", 5);
        EXPECT_FALSE(full->IsSaving());
        // Begin succeeds even on the full disk. The loss shows in what Commit returns, so callers
        // have to check it.
        ASSERT_TRUE(full->Begin());
        full->Set("MY_RUNESTONE", 1);
        EXPECT_FALSE(full->Commit());
        EXPECT_FALSE(full->IsSaving());
        disk.full = false;
        // Room on the disk alone does not turn saving back on; the next write that is stored does.
        full->Set("MY_JEWEL", 6);
        EXPECT_TRUE(full->IsSaving());
    }
    {
        test::FaultyDisk disk;
        // Set before the store opens, as the point is that the open itself finds out.
        disk.readOnly = true;
        LogCapture log;
        auto readOnly = Open();
        ASSERT_TRUE(readOnly->IsOpen());
        EXPECT_FALSE(readOnly->IsSaving()) << "known before the first write";
        EXPECT_TRUE(log.Contains("is read-only"));
        // The 6 comes from the write after the disk had room again; the refused 5 was not kept.
        EXPECT_EQ(readOnly->Get("MY_JEWEL"), PrefsStore::Value{6});
    }
    fs::path notAFolder = folder_ / "taken";
    WriteBytes(notAFolder, "x");
    EXPECT_FALSE(Open(notAFolder)->IsSaving());
}

}  // namespace
}  // namespace qm
