/*
 * Runs the record command on a temporary data folder and checks its exit code, its output and what
 * it leaves on disk. Run turns a list of words into a command line, parses it and captures what
 * the command prints. Tests fill the folder through SqlitePrefs first, then compare file bytes or
 * reopen the record afterwards. In the cases here exit 0 is success, 1 a failed import and 2 a
 * record that can't be opened.
 */
#include "record/RecordCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/SqlitePrefs.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

namespace qm::record {
namespace {

namespace fs = std::filesystem;

// `quellmark record export|import` as a player runs it on a data folder.
class RecordCommandTest : public ::testing::Test {
protected:
    struct Outcome {
        // No case expects -1, so an outcome that was never filled in can't pass for a real exit
        // code.
        int exit = -1;
        std::string out;
        std::string err;
    };

    Outcome Run(std::vector<std::string> words) {
        words.insert(words.begin(), "quellmark");
        words.insert(words.end(), {"--data-dir", folder.path().string()});
        // The pointers refer into words, which must not change from here until parsing is done.
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        CLI::App app;
        // The command receives the app before parsing, since its subcommands must be known by
        // then.
        RecordCommand command(app);
        app.parse(static_cast<int>(argv.size()), argv.data());
        Outcome outcome;
        // Capture starts after parsing, so out and err hold only what the command itself prints.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        outcome.exit = command.Run();
        outcome.out = testing::internal::GetCapturedStdout();
        outcome.err = testing::internal::GetCapturedStderr();
        return outcome;
    }

    // Every file of the data folder with its bytes.
    std::vector<std::pair<std::string, std::string>> Files() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(
                entry.path().filename().string(),
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        // A directory is listed in no fixed order; sorting makes two snapshots comparable with ==.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (scratch / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Backup files are written to scratch, which keeps them out of the data folder and its
    // snapshots.
    test::TempFolder folder, scratch;
};

TEST_F(RecordCommandTest, ABackupIsTakenWithoutChangingTheFolderEvenWhenItCannotBeRead) {
    {
        // The scope closes the store before the first snapshot is taken.
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        record.Set("MY_JEWEL", 330);
    }
    auto before = Files();
    Outcome backup = Run({"record", "export"});
    EXPECT_EQ(backup.exit, 0) << backup.err;
    EXPECT_EQ(nlohmann::json::parse(backup.out)["keys"]["MY_JEWEL"], 330);
    EXPECT_EQ(Files(), before);

    // Without its key the record cannot be read: the command says so and makes no key.
    fs::remove(folder / DataFolder::kKeyFileName);
    // Removing the key changed the folder, so the snapshot is taken again. A newly made key file
    // would then show up as a difference.
    before = Files();
    Outcome keyless = Run({"record", "export"});
    EXPECT_EQ(keyless.exit, 2);
    EXPECT_NE(keyless.err.find("cannot open the player record"), std::string::npos) << keyless.err;
    EXPECT_EQ(Files(), before);
}

TEST_F(RecordCommandTest, ARestoreThatIsRefusedOrCannotBeStoredExitsWithTheReason) {
    {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        record.Set("MY_JEWEL", 10);
    }
    const std::string good = Write("good.json", R"({"keys": {"MY_JEWEL": 5}})");
    // The jewel entry is valid by itself, so an import that stored entries as it went would leave
    // 5 instead of 10.
    const std::string bad = Write("bad.json", R"({"keys": {"MY_JEWEL": 5, "RUNE_LEVEL_11": 1000000}})");
    struct Case {
        const char* what;
        std::string file;
        bool fullDisk;
        int exit;
        const char* says;
    };
    const Case cases[] = {
        {"a rune level the game never reaches", bad, false, 1, "\"RUNE_LEVEL_11\" is out of the range"},
        {"a full disk", good, true, 1, "database or disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome run;
        {
            // The faulty disk lasts only for the command; the record is reopened on a working one
            // to see what was kept.
            test::FaultyDisk disk;
            disk.full = c.fullDisk;
            run = Run({"record", "import", c.file});
        }
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("the record is as it was"), std::string::npos) << run.err;
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        EXPECT_EQ(record.Get("MY_JEWEL"), PrefsStore::Value(10));
    }
    // The same file that failed on the full disk now goes in, which shows that the disk was the
    // cause.
    EXPECT_EQ(Run({"record", "import", good}).exit, 0);
    SqlitePrefs record(SqlitePrefs::Options{folder.path()});
    EXPECT_EQ(record.Get("MY_JEWEL"), PrefsStore::Value(5));
}

}  // namespace
}  // namespace qm::record
