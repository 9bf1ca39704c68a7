#include "session/DataFolderRecord.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace qm::session {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The kept replays are pruned to the last ones: a `replays` link to another folder must never make
// that pruning delete the files there. The link is kept aside and the game gets a folder of its own.
TEST(DataFolderRecordTest, TheReplaysFolderIsTheGamesOwnNeverALinkOutOfIt) {
    test::TempFolder data, outside;
    for (int i = 1; i <= 25; ++i)
        std::ofstream(outside / ("battle-0000" + std::to_string(10 + i) + ".json")) << "{}\n";
    fs::create_symlink(outside.path(), data / "replays");

    RecordLock lock;
    DataFolderRecord opened = DataFolderRecord::Open(data.path(), lock);
    ASSERT_NE(opened.record, nullptr) << opened.error;
    EXPECT_FALSE(fs::is_symlink(data / "replays"));
    EXPECT_TRUE(fs::is_directory(data / "replays"));
    EXPECT_EQ(ModeOf(data / "replays"), 0700u);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data.path())) {
        if (entry.path().filename().string().starts_with("replays.corrupt-")) {
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status()));
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    int there = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside.path())) ++there;
    EXPECT_EQ(there, 25);
}

TEST(DataFolderRecordTest, ANewReplaysFolderIsPrivateInAnExistingDataFolder) {
    test::TempFolder data;
    fs::permissions(data.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    RecordLock lock;
    DataFolderRecord opened = DataFolderRecord::Open(data.path(), lock);
    ASSERT_NE(opened.record, nullptr) << opened.error;
    EXPECT_EQ(ModeOf(data / "replays"), 0700u);
    EXPECT_EQ(ModeOf(data / "player.db"), 0600u);
}

}  // namespace
}  // namespace qm::session
