#include "play/PlayCommand.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace qm::play {
namespace {

TEST(PlayCommandTest, AWindowNeedsADisplayUnlessDrawnOffscreen) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool mayOpen;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", nullptr, false},
        {":0", nullptr, nullptr, true},        {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "offscreen", true}, {nullptr, nullptr, "x11", false},
    };
    for (const Case& c : cases) {
        bool mayOpen = PlayCommand::NoDisplayReason(c.display, c.wayland, c.driver).empty();
        EXPECT_EQ(mayOpen, c.mayOpen) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-")
                                      << " " << (c.driver ? c.driver : "-");
    }
}

TEST(PlayCommandTest, TheNoDisplayHintNamesBothWaysOut) {
    std::string hint = PlayCommand::kNoDisplayHint;
    EXPECT_NE(hint.find("xvfb-run"), std::string::npos);
    EXPECT_NE(hint.find("quellmark sim"), std::string::npos);
}

// Everything played on a record that cannot be opened would be lost, so the game does not start.
TEST(PlayCommandTest, ARecordThatCannotBeOpenedStopsTheGameBeforeItStarts) {
    for (bool folderTaken : {true, false}) {
        SCOPED_TRACE(folderTaken ? "the data folder's place is a file" : "the record's place is a folder");
        test::TempFolder folder;
        const std::string dataDir = (folder / "data").string();
        if (folderTaken) {
            std::ofstream(dataDir) << "x";
        } else {
            std::filesystem::create_directories(folder / "data" / "player.db");
        }
        CLI::App app;
        PlayCommand play(app);
        const char* argv[] = {"quellmark", "play", "--data-dir", dataDir.c_str()};
        app.parse(4, argv);
        EXPECT_EQ(play.Run(), PlayCommand::kCannotOpenRecord);
    }
}

}  // namespace
}  // namespace qm::play
