/*
 * Checks how DataFolder picks the data path, creates the folder and renames a file out of the way.
 * The first test depends on environment variables, which the whole process shares, so ScopedEnv
 * sets them for a scope and then restores them. The other two work on real files under a
 * TempFolder and read modes, names and contents back from disk.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Sets an environment variable (or clears it, for nothing) and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // getenv points into the environment, which the setenv in Apply may overwrite, so the old
        // value is copied first. A variable that was not set leaves old_ empty, and the destructor
        // then unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value.has_value()) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(DataFolderTest, ResolveTakesTheOptionThenXdgThenHome) {
    struct Case {
        const char* explicitDir;
        std::optional<std::string> xdg;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so the last two cases end at the same
    // HOME path as the third.
    const Case cases[] = {
        {"/games/mine", "/xdg", "/games/mine"},
        {"", "/xdg", "/xdg/quellmark"},
        {"", std::nullopt, "/home/player/.local/share/quellmark"},
        {"", "", "/home/player/.local/share/quellmark"},
        {"", "relative/xdg", "/home/player/.local/share/quellmark"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve(c.explicitDir), fs::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

TEST(DataFolderTest, CreateMakesAPrivateFolderWithItsParents) {
    TempFolder root;
    fs::path dir = root / "share/deep/quellmark";
    ASSERT_TRUE(DataFolder::Create(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);

    // A folder the player already has keeps the rights the player gave it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(DataFolder::Create(dir));
    EXPECT_EQ(ModeOf(dir), 0750u);
}

TEST(DataFolderTest, MoveAsideStampsTheNameAndNeverReplacesAnEarlierOne) {
    TempFolder root;
    fs::path file = root / "player.db";
    // The optional last number tells apart files moved within the same second, which these three
    // quick moves can be.
    const std::regex stamped(R"(player\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> moved;
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(file) << text;
        fs::path aside = DataFolder::MoveAside(file);
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(std::regex_match(aside.filename().string(), stamped)) << aside;
        EXPECT_FALSE(fs::exists(file));
        moved.push_back(aside);
    }
    std::string contents;
    // Reading the files in the order they were moved shows that none was replaced: a second move
    // onto the first name would give "second second third".
    for (const fs::path& aside : moved) {
        std::ifstream in(aside);
        std::string text;
        in >> text;
        contents += text + " ";
    }
    EXPECT_EQ(contents, "first second third ");
}

}  // namespace
}  // namespace qm
