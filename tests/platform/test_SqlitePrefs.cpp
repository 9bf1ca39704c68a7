/*
 * Tests a preferences store kept in one SQLite file, largely by what is found on disk afterwards.
 * A typical test writes a small record through one SqlitePrefs, closes it, spoils a file in the
 * folder from outside, opens the folder again and checks the values, the files kept aside, the log
 * and whether saving works. Rows carry a digest made with a key, which comes from a file in the
 * folder or from the test. Tests that edit the database file as bytes close the store first, since
 * the last writes may still be in the -wal journal.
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

const std::string kNickname = "플레이어#1234567";

// A file that cannot be opened reads as an empty string, with no error; the tests that plant a
// journal therefore assert that it is not empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes have been handed to the
// system before the caller opens the file. A link in the file's place would be followed, and trunc
// drops whatever the file held.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the game's back, as someone editing the record would.
void ExecOnFile(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    // Closing the last connection of a WAL database copies the journal into the main file and
    // removes it, so the change is in the file's own bytes when this returns.
    sqlite3_close(db);
}

// The files in a folder whose names start with a prefix, sorted; SQLite's side files left out.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // A record kept aside together with its journal counts as one file: beside
        // player.db.corrupt-N the companion player.db.corrupt-N-wal is skipped. A journal kept
        // aside alone is named player.db-wal.corrupt-N, which does not end in -wal, and so is
        // found.
        bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with(prefix) && !side) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Two calls with the same fill give equal keys, which lets a test reopen its record; a different
// fill stands for another install.
DataFolder::Key KeyOf(unsigned char fill) {
    DataFolder::Key key;
    key.fill(fill);
    return key;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    // With no key given the store works with the key file in the folder and creates it when it is
    // missing, which the tests about that file rely on. Tests that pass KeyOf keep the key fixed
    // whatever happens to the folder.
    std::unique_ptr<SqlitePrefs> Open(const fs::path& dir,
                                      std::optional<DataFolder::Key> key = std::nullopt) {
        return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = dir, .key = key});
    }
    std::unique_ptr<SqlitePrefs> Open() { return Open(folder_.path()); }

    // A small record as the game leaves it.
    static void WriteRecord(SqlitePrefs& prefs) {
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

    TempFolder folder_;
};

TEST_F(SqlitePrefsTest, ReopeningGivesBackEveryValue) {
    {
        // The inner scope destroys the store, so the second Open reads what reached the disk and
        // not anything held in memory.
        auto prefs = Open();
        ASSERT_TRUE(prefs->IsOpen());
        WriteRecord(*prefs);
    }
    auto prefs = Open();
    ExpectRecord(*prefs);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    // WAL mode is stored in the database file, so a new connection that sets nothing still reports
    // it.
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
    // The first statement writes 999 as a little-endian 32-bit integer (0x03E7). The last one
    // brings a digest that was right for the same kind and value under MY_RUNESTONE, so it can be
    // refused only because the key's name is part of what is signed.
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

        LogCapture log;
        auto prefs = Open(dir.path());
        EXPECT_EQ(prefs->Get("MY_JEWEL"), std::nullopt);
        // The second read of the bad row must give the same answer without a second log line; the
        // count below would be 2 otherwise.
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
            // 200 rows of 100 characters come to at least 20000 bytes, so the file spans several
            // pages, and half of it is still more than one page of the usual 4096 bytes.
            for (int i = 0; i < 200; ++i)
                prefs->Set("PENTAGON_SLOT_" + std::to_string(i), std::string(100, 'p'));
        }
        // Read after the store's scope has ended and while scratch still exists, so the rows have
        // moved from the journal into the file.
        realRecord = ReadBytes(scratch / SqlitePrefs::kDefaultFileName);
        ASSERT_GT(realRecord.size(), 8192u);
    }
    std::string garbage;
    // 131 is odd, so the sequence 7, 138, 13 and so on passes through all 256 byte values before
    // it repeats, and it comes out the same in each run.
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));

    struct Case {
        const char* what;
        std::string bytes;
        std::string wal;  // a side file left next to it, if any
    };
    // "This is no file" has 15 characters and replaces the first 15 of the 16 header bytes, so the
    // length and everything behind the header stay as in the real record, and the header alone
    // makes it unreadable.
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
        ASSERT_TRUE(prefs->IsOpen());

        std::vector<fs::path> aside = FilesStartingWith(dir.path(), "player.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The bytes must be the ones planted, so whatever the store does to examine the file may
        // not write to it before the move.
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        if (!c.wal.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), c.wal);
        }
        bool warned = false;
        // A single warning line has to name both the old path and the new one, or a reader of the
        // log could not tell where the file went.
        for (const auto& line : log.Lines()) {
            warned = warned || (line.level == LogCapture::Level::Warning &&
                                line.text.find(db.string()) != std::string::npos &&
                                line.text.find(aside[0].string()) != std::string::npos);
        }
        EXPECT_TRUE(warned);

        ExpectEmpty(*prefs);
        WriteRecord(*prefs);
        // The right side runs before the assignment frees the old store, so for a moment two
        // stores have the file open, and the new one must see rows the old one may still have in
        // the journal.
        prefs = Open(dir.path(), KeyOf(1));
        ExpectRecord(*prefs);
    }
}

TEST_F(SqlitePrefsTest, ASecondBadFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteBytes(DbFile(), std::string(3000, 'a'));
    // The temporary store is destroyed at the end of the statement, so the fresh player.db is
    // closed before the next line overwrites it.
    Open();
    WriteBytes(DbFile(), std::string(3000, 'b'));
    Open();

    std::vector<fs::path> aside = FilesStartingWith(folder_.path(), "player.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(3000, 'a'), std::string(3000, 'b')}));
}

TEST_F(SqlitePrefsTest, AWriteThatIsRefusedIsLoggedAndTheGameGoesOn) {
    auto prefs = Open();
    prefs->Set("MY_JEWEL", 50);

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without writing. In WAL mode readers are still
    // let through, which is why the Get below works while the Set fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        prefs->Set("MY_JEWEL", 60);
        EXPECT_TRUE(log.Contains("could not store \"MY_JEWEL\""));
        // Get gives the stored 50 and not the refused 60, so the game does not show a value that
        // would be gone after a restart.
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{50});
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    prefs->Set("MY_JEWEL", 60);
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{60});
    // A locked database is a passing state and must not be treated as a corrupt one.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "player.db.corrupt-").empty());
}

TEST_F(SqlitePrefsTest, ARecordThatCannotBeOpenedReadsDefaultsAndLogsWrites) {
    // The data folder's place is taken by a file.
    fs::path notAFolder = folder_ / "taken";
    WriteBytes(notAFolder, "x");
    LogCapture log;
    auto prefs = Open(notAFolder);
    EXPECT_FALSE(prefs->IsOpen());
    prefs->Set("MY_JEWEL", 50);
    EXPECT_EQ(prefs->Get("MY_JEWEL"), std::nullopt);
    EXPECT_TRUE(log.Contains("could not store \"MY_JEWEL\""));
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST_F(SqlitePrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // The pipe tells the parent when both writes have returned; without it the kill could come
    // before them.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        {
            SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = folder_.path(), .key = KeyOf(7)});
            prefs.Set("MY_JEWEL", 4321);
            prefs.Set("PLAYER_NICKNAME", kNickname);
            char done = 'w';
            // _exit leaves without running the exit handlers the child inherited from the test
            // program.
            if (::write(ready[1], &done, 1) != 1) ::_exit(2);
            // pause returns after a handled signal, so it is looped; leaving the scope would
            // destroy the store and close the record in order, which this test must avoid.
            for (;;) ::pause();  // killed here, with the record still open
        }
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies early the read returns 0 and
    // the test fails here instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string key = ReadBytes(keyFile);
    EXPECT_EQ(key.size(), DataFolder::kKeySize);
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "digest.key.tmp").empty());

    auto prefs = Open();
    ExpectRecord(*prefs);
    // A second start must take over the existing key byte for byte, as a new one would make the
    // digests already stored fail.
    EXPECT_EQ(ReadBytes(keyFile), key);
}

// A record the key does not read is never signed over: it is kept aside as it was, with its
// journal, and a fresh record starts; putting its key and the file back restores everything.
TEST_F(SqlitePrefsTest, ARecordTheKeyCannotReadIsKeptAsideWholeAndComesBackWithItsKey) {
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
        // 0 is SQLite's default application_id, so this takes the mark off again and leaves the
        // rows as they are.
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
            EXPECT_EQ(ReadBytes(aside[0]), oldRecord);
            EXPECT_TRUE(log.Contains("kept it as " + aside[0].string()));
            prefs->Set("MY_JEWEL", 1);  // the fresh record's first run

            // The way back: the old key and the old file in their places.
            prefs.reset();
            WriteBytes(keyFile, oldKey);
            fs::rename(aside[0], db);
            // A journal or index left from the fresh record would sit beside the restored file and
            // not belong to it. fs::remove just returns false when there is none.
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
    // Zeroes three of the four digests. One row that still passes shows that the key is the right
    // one, so the file stays in place and just the bad rows are lost.
    ExecOnFile(DbFile(), "UPDATE prefs SET digest = zeroblob(32) WHERE key != 'MY_JEWEL'");
    auto prefs = Open();
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{50});
    EXPECT_EQ(prefs->KeptAside(), "");
    EXPECT_FALSE(prefs->IsEmpty());
}

TEST_F(SqlitePrefsTest, AFileOfAnotherProgramIsKeptAsideAndNeverAdopted) {
    struct Case {
        const char* what;
        const char* sql;  // makes the file
    };
    // The second file has the table the game expects and is told apart by its mark; the third has
    // the expected table name but not the columns.
    const Case cases[] = {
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
        ExecOnFile(db, c.sql);
        const std::string before = ReadBytes(db);

        LogCapture log;
        auto prefs = Open(dir.path(), KeyOf(1));
        ASSERT_TRUE(prefs->IsOpen());
        std::vector<fs::path> aside = FilesStartingWith(dir.path(), "player.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), before);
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
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* db = nullptr;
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
        // Killing the child is what preserves the journal: an orderly close would have removed it.
        journal = ReadBytes(file.string() + "-wal");
        ASSERT_FALSE(journal.empty());
    }
    // The record was closed in order and has no journal of its own, so the planted one stands
    // where SQLite would look for it.
    WriteBytes(DbFile().string() + "-wal", journal);

    LogCapture log;
    auto prefs = Open(folder_.path(), KeyOf(1));
    ExpectRecord(*prefs);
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
    EXPECT_NE(sqlite3_column_int(mark, 0), 0);
    sqlite3_finalize(mark);
    sqlite3_close(db);
}

// A backup is taken from the folder as it stands: nothing is made, moved or changed there, even
// when the record cannot be read.
TEST_F(SqlitePrefsTest, ReadingForABackupChangesNothingInTheFolder) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> prepare;
        bool readable;
    };
    // The store is closed when this returns, so prepare hands over files at rest; a null prepare
    // in the table stands for the opposite, a game still running.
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
        // Declared after dir, so it is closed before the folder object goes away, and outside the
        // branch, so it stays open during the backup.
        std::unique_ptr<SqlitePrefs> running;  // the game, still playing
        if (c.prepare) {
            c.prepare(dir);
        } else {
            running = Open(dir.path());
            WriteRecord(*running);
        }
        // Pairs names with contents, so a file that was made, moved or changed in place shows up
        // as a difference.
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
            EXPECT_FALSE(backup.IsSaving());
        }
        // With the game running, two connections share the side files, and a reader may touch the
        // -shm index, so the listing is compared just for folders at rest.
        if (!running) {
            EXPECT_EQ(listing(), before);
        }
    }
}

TEST_F(SqlitePrefsTest, SavingStopsWithAFailedWriteAndComesBackWithTheNextStoredOne) {
    auto prefs = Open();
    EXPECT_TRUE(prefs->IsSaving());
    {
        test::FaultyDisk disk;
        auto full = Open();
        disk.full = true;
        full->Set("MY_JEWEL", 5);
        EXPECT_FALSE(full->IsSaving());
        ASSERT_TRUE(full->Begin());
        // The failed Set inside the transaction makes Commit return false, so the caller learns
        // that the group was not stored.
        full->Set("MY_RUNESTONE", 1);
        EXPECT_FALSE(full->Commit());
        EXPECT_FALSE(full->IsSaving());
        disk.full = false;
        full->Set("MY_JEWEL", 6);
        EXPECT_TRUE(full->IsSaving());
    }
    {
        test::FaultyDisk disk;
        disk.readOnly = true;
        LogCapture log;
        auto readOnly = Open();
        ASSERT_TRUE(readOnly->IsOpen());
        EXPECT_FALSE(readOnly->IsSaving()) << "known before the first write";
        EXPECT_TRUE(log.Contains("is read-only"));
        // 6 is the value from the block above, which shows that the write made once the disk had
        // room again was really stored.
        EXPECT_EQ(readOnly->Get("MY_JEWEL"), PrefsStore::Value{6});
    }
    fs::path notAFolder = folder_ / "taken";
    WriteBytes(notAFolder, "x");
    EXPECT_FALSE(Open(notAFolder)->IsSaving());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The data folder's files are never followed out of it and never written over blindly: a link in
// a file's place is kept aside (as a link) and the file it names elsewhere stays as it was; a file
// that cannot be a database is kept aside too.
TEST_F(SqlitePrefsTest, NoFileIsFollowedOutOfTheFolderOrWrittenOverBlindly) {
    struct Case {
        const char* what;
        const char* name;          // the folder's file that is spoilt
        std::string elsewhere;     // the bytes of the file a link names ("" for a dangling link)
        std::string bytes;         // without a link: what the file itself holds
        bool recordStays = false;  // the record beside it is the player's still
    };
    // The explicit length 16 keeps the zero byte that ends SQLite's header and would otherwise be
    // cut off. With 200 more bytes the file has 216, below the smallest SQLite page of 512, so it
    // cannot hold even a first page.
    const Case cases[] = {
        {"the record a link to a file of one byte", "player.db", "x", ""},
        {"the record a link to nothing", "player.db", "", ""},
        {"a record of one byte", "player.db", "", "x"},
        {"a record shorter than a page, with a database's header", "player.db", "",
         std::string("SQLite format 3\0", 16) + std::string(200, '\0')},
        {"the journal a link to a file elsewhere", "player.db-wal", "other data", "", true},
        {"the index a link to a file elsewhere", "player.db-shm", "other data", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir, outside;
        // The journal and index cases need a sound record beside the link; the other cases start
        // without one.
        if (std::string(c.name) != "player.db" || c.recordStays) {
            auto prefs = Open(dir.path(), KeyOf(1));
            WriteRecord(*prefs);
        }
        const fs::path spoilt = dir / c.name;
        const fs::path target = outside / "target";
        // An empty bytes field marks a link case, and there an empty elsewhere field means that
        // the target does not exist.
        const bool link = c.bytes.empty();
        if (link) {
            if (!c.elsewhere.empty()) WriteBytes(target, c.elsewhere);
            // create_symlink does not need the target to exist, but it throws if the name is
            // taken; the store closed above has left no -wal or -shm behind.
            fs::create_symlink(target, spoilt);
        } else {
            WriteBytes(spoilt, c.bytes);
        }

        LogCapture log;
        {
            auto prefs = Open(dir.path(), KeyOf(1));
            ASSERT_TRUE(prefs->IsOpen());
            if (c.recordStays) {
                ExpectRecord(*prefs);
                EXPECT_EQ(prefs->KeptAside(), "");
            } else {
                EXPECT_TRUE(prefs->IsEmpty());
                EXPECT_NE(prefs->KeptAside(), "") << "the player is told";
            }
            WriteRecord(*prefs);
        }
        std::vector<fs::path> aside = FilesStartingWith(dir.path(), std::string(c.name) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        if (link) {
            EXPECT_TRUE(fs::is_symlink(aside[0]));
            EXPECT_EQ(fs::read_symlink(aside[0]), target);
            // Opening a database through a dangling link could create its target, so a target that
            // was missing must still be missing.
            EXPECT_EQ(fs::exists(target), !c.elsewhere.empty()) << "nothing is made outside the folder";
            if (!c.elsewhere.empty()) {
                EXPECT_EQ(ReadBytes(target), c.elsewhere);
            }
        } else {
            EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        }
        EXPECT_TRUE(log.Contains("kept it as " + aside[0].string()));
        // symlink_status looks at the entry itself; following it would hide a link that was still
        // in place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "player.db")));
        auto prefs = Open(dir.path(), KeyOf(1));
        ExpectRecord(*prefs);
    }
}

// A key file that is a link is never read through: kept aside as a key lost, with the record it
// no longer reads.
TEST_F(SqlitePrefsTest, AKeyFileThatIsALinkIsNeverReadThrough) {
    TempFolder outside;
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    const fs::path keyFile = folder_ / DataFolder::kKeyFileName;
    // The key is moved, not lost: the link leads to the very bytes that would read the record, so
    // an empty store below shows that the link was not followed.
    fs::rename(keyFile, outside / "key");
    fs::create_symlink(outside / "key", keyFile);
    const std::string key = ReadBytes(outside / "key");

    auto prefs = Open();
    ASSERT_TRUE(prefs->IsOpen());
    EXPECT_TRUE(prefs->IsEmpty());
    EXPECT_FALSE(fs::is_symlink(keyFile));
    EXPECT_NE(ReadBytes(keyFile), key);
    EXPECT_EQ(ReadBytes(outside / "key"), key);
    EXPECT_EQ(FilesStartingWith(folder_.path(), "digest.key.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(folder_.path(), "player.db.corrupt-").size(), 1u);
}

// The record and the files SQLite makes beside it are the player's alone, whatever the folder's
// own rights.
TEST_F(SqlitePrefsTest, ANewRecordAndItsSideFilesArePrivate) {
    // This is mode 0755, so other users can enter and list the folder and the files' own modes
    // have to keep them out.
    fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    auto prefs = Open();
    WriteRecord(*prefs);
    // Checked while the store is open, since the -wal and -shm files go away when it closes.
    for (const char* name : {"player.db", "player.db-wal", "player.db-shm", "digest.key"}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder_ / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

// A first start killed before its first row was stored leaves files that hold nothing: the next
// start takes them for the empty record they are, and tells the player nothing.
TEST_F(SqlitePrefsTest, ARecordThatNeverHeldARowIsSimplyEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& db)> leave;
    };
    // The last case has the table but neither a row nor the game's mark, so there is no digest to
    // try the key against and the empty table has to be accepted as it is.
    const Case cases[] = {
        {"a record file of no bytes", [](const fs::path& db) { WriteBytes(db, ""); }},
        {"a record file of no bytes, with empty side files",
         [](const fs::path& db) {
             WriteBytes(db, "");
             WriteBytes(db.string() + "-wal", "");
             WriteBytes(db.string() + "-shm", "");
         }},
        {"the game's table and no row",
         [](const fs::path& db) {
             ExecOnFile(
                 db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                 "NOT NULL, value BLOB NOT NULL, digest BLOB NOT NULL)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.leave(dir / SqlitePrefs::kDefaultFileName);
        LogCapture log;
        {
            auto prefs = Open(dir.path());
            ASSERT_TRUE(prefs->IsOpen());
            EXPECT_TRUE(prefs->IsEmpty());
            EXPECT_EQ(prefs->KeptAside(), "");
            EXPECT_TRUE(prefs->IsSaving());
            WriteRecord(*prefs);
        }
        EXPECT_FALSE(log.Contains("kept it as"));
        EXPECT_TRUE(FilesStartingWith(dir.path(), "player.db.corrupt-").empty());
        auto prefs = Open(dir.path());
        ExpectRecord(*prefs);
    }
}

// A record's last writes wait in its journal when the game was killed. A journal of another
// install (another key's rows) put beside it is never read into it: it goes aside alone, the
// record stays as it was, and a backup reads the record without it.
TEST_F(SqlitePrefsTest, AJournalOfAnotherInstallNeverReplacesTheRecord) {
    {
        auto prefs = Open(folder_.path(), KeyOf(1));
        WriteRecord(*prefs);
    }
    std::string journal;
    {
        TempFolder other;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // These rows are signed with another key. Were the journal replayed, its pages would
            // take the place of the record's, and MY_JEWEL would fail its digest instead of
            // reading 50.
            SqlitePrefs prefs(SqlitePrefs::Options{.dataDir = other.path(), .key = KeyOf(2)});
            for (int i = 0; i < 30; ++i)
                prefs.Set("PENTAGON_SLOT_" + std::to_string(i), std::string(40, 'o'));
            prefs.Set("MY_JEWEL", 9999);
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
        journal = ReadBytes(other / "player.db-wal");
        ASSERT_FALSE(journal.empty());
    }
    const std::string record = ReadBytes(DbFile());
    WriteBytes(DbFile().string() + "-wal", journal);

    {
        // The backup comes first, because the normal Open further down moves the journal aside and
        // would leave the backup nothing to ignore.
        SqlitePrefs backup(
            SqlitePrefs::Options{.dataDir = folder_.path(), .key = KeyOf(1), .readOnly = true});
        ASSERT_TRUE(backup.IsOpen());
        ExpectRecord(backup);
        EXPECT_TRUE(backup.List().damaged.empty());
    }
    EXPECT_EQ(ReadBytes(DbFile()), record);

    LogCapture log;
    {
        auto prefs = Open(folder_.path(), KeyOf(1));
        ExpectRecord(*prefs);
        EXPECT_EQ(prefs->KeptAside(), "");
        EXPECT_TRUE(prefs->List().damaged.empty());
    }
    std::vector<fs::path> aside = FilesStartingWith(folder_.path(), "player.db-wal.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), journal);
    EXPECT_TRUE(log.Contains("kept the journal as " + aside[0].string()));
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "player.db.corrupt-").empty());
    ExpectRecord(*Open(folder_.path(), KeyOf(1)));
}

// The byte offset of `text` within the key index's page, which a single flipped bit then damages
// where the quick check does not look.
long IndexOffsetOf(const fs::path& db, const std::string& text) {
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_stmt* query = nullptr;
    // sqlite_autoindex_prefs_1 is the index SQLite makes by itself for the text primary key of
    // prefs; rootpage is the number of its first page in the file.
    sqlite3_prepare_v2(handle,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE name = 'sqlite_autoindex_prefs_1'",
                       -1, &query, nullptr);
    long page = 0;
    long size = 0;
    if (sqlite3_step(query) == SQLITE_ROW) {
        page = sqlite3_column_int(query, 0);
        size = sqlite3_column_int(query, 1);
    }
    sqlite3_finalize(query);
    sqlite3_close(handle);
    const std::string bytes = ReadBytes(db);
    // Pages count from 1: page 3 of 4096 bytes covers offsets 8192 to 12287. The search begins at
    // the index page because the same key text also stands in the table's rows, and a hit past the
    // page's end is refused and gives -1.
    const std::size_t at = bytes.find(text, static_cast<std::size_t>((page - 1) * size));
    return page > 0 && at != std::string::npos && at < static_cast<std::size_t>(page * size)
               ? static_cast<long>(at)
               : -1;
}

// The offset must lie inside the file; callers first assert that IndexOffsetOf did not give -1.
void FlipBit(const fs::path& file, long offset) {
    std::string bytes = ReadBytes(file);
    bytes[static_cast<std::size_t>(offset)] =
        static_cast<char>(bytes[static_cast<std::size_t>(offset)] ^ 0x01);
    WriteBytes(file, bytes);
}

// One flipped bit in the key index hides a whole row from the key that reads it. The whole check at
// open sees it: with every row whole and signed the index is rebuilt, the value reads again and
// the next write updates its row instead of adding a second one; with other damage the file is
// kept aside.
TEST_F(SqlitePrefsTest, ADamagedKeyIndexIsRebuiltFromItsRowsWhenEveryRowIsWhole) {
    {
        auto prefs = Open();
        WriteRecord(*prefs);
        prefs->Set("MY_JEWEL", 4321);
    }
    const long at = IndexOffsetOf(DbFile(), "MY_JEWEL");
    ASSERT_GE(at, 0);
    // Offset 3 in MY_JEWEL is the J (0x4A), which becomes K (0x4B). MY_KEWEL still sorts between
    // FREE_KEY_TIME and MY_RUNESTONE, so the index looks in order, yet a lookup of MY_JEWEL in it
    // finds nothing.
    FlipBit(DbFile(), at + 3);
    const std::string damaged = ReadBytes(DbFile());
    {
        SqlitePrefs backup(SqlitePrefs::Options{.dataDir = folder_.path(), .readOnly = true});
        ASSERT_TRUE(backup.IsOpen());
        // A read-only store may not rebuild the index in the file, so it has to reach the row
        // without relying on it and still list all four keys.
        EXPECT_EQ(backup.Get("MY_JEWEL"), PrefsStore::Value{4321});
        EXPECT_EQ(backup.List().keys.size(), 4u);
    }
    EXPECT_EQ(ReadBytes(DbFile()), damaged) << "a backup changes nothing";

    LogCapture log;
    {
        auto prefs = Open();
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{4321});
        EXPECT_EQ(prefs->KeptAside(), "");
        EXPECT_TRUE(log.Contains("rebuilt it"));
        // With the index still damaged this write would find no MY_JEWEL there and could add a
        // second row.
        prefs->Set("MY_JEWEL", 4000);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // NOT INDEXED makes SQLite walk the table itself, so a duplicate row cannot hide behind the
    // index.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs NOT INDEXED WHERE key = 'MY_JEWEL'", -1,
                                 &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
    EXPECT_EQ(Open()->Get("MY_JEWEL"), PrefsStore::Value{4000});
}

TEST_F(SqlitePrefsTest, ADamagedKeyIndexBesideARowThatFailsItsDigestKeepsTheFileAside) {
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    // The SQL runs first and the bit is flipped last, so the statement works on a sound index and
    // the offset is taken from the file as it finally stands.
    ExecOnFile(DbFile(), "UPDATE prefs SET digest = zeroblob(32) WHERE key = 'MY_RUNESTONE'");
    const long at = IndexOffsetOf(DbFile(), "MY_JEWEL");
    ASSERT_GE(at, 0);
    FlipBit(DbFile(), at + 3);
    const std::string damaged = ReadBytes(DbFile());

    auto prefs = Open();
    ASSERT_TRUE(prefs->IsOpen());
    // A failing row alone leaves the file in place, and so does a damaged index over sound rows;
    // with both, the rows cannot vouch for a rebuilt index.
    EXPECT_TRUE(prefs->IsEmpty());
    std::vector<fs::path> aside = FilesStartingWith(folder_.path(), "player.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    EXPECT_EQ(prefs->KeptAside(), aside[0].string());
}

// The notice that nothing is saved stays until a write reaches the disk: a commit that wrote
// nothing proves nothing.
TEST_F(SqlitePrefsTest, ACommitThatWroteNothingDoesNotEndTheNotice) {
    test::FaultyDisk disk;
    auto prefs = Open();
    disk.full = true;
    prefs->Set("MY_JEWEL", 5);
    ASSERT_FALSE(prefs->IsSaving());
    ASSERT_TRUE(prefs->Begin());
    // An empty transaction commits even on the full disk, since there is nothing to write, so its
    // success must not set IsSaving back.
    EXPECT_TRUE(prefs->Commit());
    EXPECT_FALSE(prefs->IsSaving());
    disk.full = false;
    ASSERT_TRUE(prefs->Begin());
    prefs->Set("MY_JEWEL", 6);
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->IsSaving());
}

// A disk full at start: the record is read as it is, nothing is saved (and the player is told),
// and nothing is left behind that would stop a backup taken on the same full disk.
TEST_F(SqlitePrefsTest, AFullDiskAtStartReadsTheRecordAsItIsAndLeavesNothingBehind) {
    auto listing = [](const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        auto prefs = Open();
        WriteRecord(*prefs);
    }
    const std::vector<std::string> before = listing(folder_.path());
    TempFolder empty;
    test::FaultyDisk disk;
    disk.full = true;
    {
        LogCapture log;
        auto prefs = Open();
        ASSERT_TRUE(prefs->IsOpen());
        EXPECT_FALSE(prefs->IsSaving());
        EXPECT_EQ(prefs->LastError(), "database or disk is full");
        ExpectRecord(*prefs);
        prefs->Set("MY_JEWEL", 1);
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{50});
        // Begin refuses here, whereas it succeeds on a store that was opened with room and lost it
        // later, where the failure shows at Set and Commit.
        EXPECT_FALSE(prefs->Begin()) << "no action seems stored";
        EXPECT_TRUE(log.Contains("progress is not being saved"));
    }
    EXPECT_EQ(listing(folder_.path()), before);
    {
        SqlitePrefs backup(SqlitePrefs::Options{.dataDir = folder_.path(), .readOnly = true});
        ASSERT_TRUE(backup.IsOpen());
        ExpectRecord(backup);
    }
    {
        // A first start: an empty record, kept nowhere.
        auto prefs = Open(empty.path());
        ASSERT_TRUE(prefs->IsOpen());
        EXPECT_FALSE(prefs->IsSaving());
        EXPECT_TRUE(prefs->IsEmpty());
    }
    // Not even a key file may remain from a start that could store nothing.
    EXPECT_TRUE(listing(empty.path()).empty());
}

}  // namespace
}  // namespace qm
