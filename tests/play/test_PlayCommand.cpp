/*
 * Checks when the play command may start: which display settings allow a window, what the hint for
 * a missing display tells the player to run, and that an unopenable record ends the run with its
 * own exit code. The hint is tested by cutting the commands out of its text and parsing the second
 * with the real subcommands, so a renamed option shows up here.
 */
#include "play/GameWindow.h"
#include "play/PlayCommand.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/SimCommand.h"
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
    // An empty variable counts as unset, and a driver name alone does not help unless it is the
    // offscreen one.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", nullptr, false},
        {":0", nullptr, nullptr, true},        {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "offscreen", true}, {nullptr, nullptr, "x11", false},
    };
    for (const Case& c : cases) {
        bool mayOpen = GameWindow::NoDisplayReason(c.display, c.wayland, c.driver).empty();
        EXPECT_EQ(mayOpen, c.mayOpen) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-")
                                      << " " << (c.driver ? c.driver : "-");
    }
}

// Each way out is a command that runs as printed from the project folder: the program by its path
// there, with arguments its subcommand takes.
TEST(PlayCommandTest, TheNoDisplayHintNamesBothWaysOutAsCommandsThatRun) {
    const std::string hint = PlayCommand::kNoDisplayHint;
    std::vector<std::string> commands;
    for (size_t open = hint.find('`'); open != std::string::npos; open = hint.find('`', open + 1)) {
        const size_t close = hint.find('`', open + 1);
        ASSERT_NE(close, std::string::npos);
        commands.push_back(hint.substr(open + 1, close - open - 1));
        // Moving to the closing backtick makes the loop's next search start after it; otherwise
        // that backtick would be taken as the opening of another command.
        open = close;
    }
    ASSERT_EQ(commands.size(), 2u) << hint;
    EXPECT_EQ(commands[0], "xvfb-run build/quellmark play");
    const std::string program = "build/quellmark ";
    ASSERT_EQ(commands[1].rfind(program, 0), 0u) << commands[1];

    CLI::App app;
    sim::SimCommand sim(app);
    PlayCommand play(app);
    // The program path is cut off because this form of parse, given false, expects arguments only.
    EXPECT_NO_THROW(app.parse(commands[1].substr(program.size()), false)) << commands[1];
    EXPECT_TRUE(sim.chosen());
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
            // A folder already standing under the record's file name keeps a file from being
            // opened there.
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
