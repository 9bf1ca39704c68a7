#include "play/PlayCommand.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qm::play
