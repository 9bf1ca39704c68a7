#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "platform/SqlitePrefs.h"
#include "progression/RecordKeys.h"
#include "support/TempFolder.h"

namespace qm::drive {
namespace {

// A record with every key at one of its edge values, played through a whole session: the title,
// the lobby and each of its tabs with their offers, a co-operative battle to its result, and the
// co-operative reward's claim. Under the sanitizers any overflow or bad conversion ends the run.
struct Edge {
    const char* name;
    int number;
    float seconds;
    std::string text;
};

void PrintTo(const Edge& edge, std::ostream* out) {
    *out << edge.name;
}

const std::vector<Edge>& Edges() {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr float kHuge = std::numeric_limits<float>::max();
    static const std::vector<Edge> edges = {
        {"zero", 0, 0.0f, ""},  // a started record, not a fresh one: no first run, both offers due
        {"minus one", -1, -1.0f, "123,5,x"},
        {"int max", kMax, kHuge, "%s%n%x{X}"},
        {"int min", kMin, -kHuge, std::string("\xff\xfe\0z", 4)},
        {"int max, no number", kMax, std::nanf(""), std::string(300, '9')},
        {"minus one, infinite", -1, std::numeric_limits<float>::infinity(), "-1"},
    };
    return edges;
}

class EdgeValueSessionTest : public ::testing::TestWithParam<Edge> {
protected:
    void Store(const Edge& edge) {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        ASSERT_TRUE(record.IsOpen());
        for (const RecordKeys::Entry& entry : RecordKeys::All()) {
            switch (entry.kind) {
                case RecordKeys::Kind::Int:
                    record.Set(entry.key, edge.number);
                    break;
                case RecordKeys::Kind::Float:
                    record.Set(entry.key, edge.seconds);
                    break;
                case RecordKeys::Kind::String:
                    record.Set(entry.key, edge.text);
                    break;
            }
        }
    }

    // The presses that follow what the record allows: a popup that an offer opens is closed again,
    // so that the next press reaches its button.
    static std::string Script(const Edge& edge) {
        const bool rich = edge.number == std::numeric_limits<int>::max();
        // A timer past its ten minutes counts as ten.
        const bool offersWait = std::isinf(edge.seconds) || edge.seconds > 0.0f;
        std::string s = "signin ok\nvideo ready\nvideo finished\npurchase ok\nwait 9\n";
        s += "press g_GameStartButton\nwait 4\n";
        // A count of owed boxes above 0 owes one of each kind, offered in turn as the lobby opens.
        if (edge.number > 0) {
            s += "press BoxReward11/Box\nwait 3\npress HideResultBox\n";
            s += "press BoxReward01/Box\nwait 3\npress HideResultBox\n";
        }

        s += "press TabButton_01\npress SHOP_BUY_PENTA\n";
        if (rich)
            s += "press Popup_TypeB/Button_Confirm\nwait 1\npress BoxReward11/Box\nwait 3\npress "
                 "HideResultBox\n";
        s += "press SHOP_BUY_PVPKEY\n";
        if (rich) s += "press Popup_TypeB/Button_Confirm\npress Popup_Reward/Button_Close\n";
        s += "press SHOP_ADS_PENTA\nwait 1\n";
        if (!offersWait) s += "press BoxReward01/Box\nwait 3\npress HideResultBox\n";
        s += "press SHOP_ADS_PVPKEY\nwait 1\n";
        if (!offersWait) s += "press Popup_Reward/Button_Close\n";

        s += "press TabButton_02\npress SortButton\npress Sort_03\npress SortButton\npress Sort_ALL\n";

        s += "press TabButton_04\npress Rune_11\npress SetUpgrade\npress RuneUpgradePopup/CloseButton\n";
        s += "press InitList_WIZARD\npress Rune_96\npress SetUpgrade\npress RuneUpgradePopup/CloseButton\n";
        s += "press ResetButton\npress ResetRune\n";
        if (!rich) s += "press RuneResetPopup/CancelButton\n";

        s += "press TabButton_05\npress BGM\npress SFX\npress BGM\npress SFX\n";

        s += "press TabButton_03\npress Button_LevelReward\npress Button_Claim_101\n";
        s += "press Window_LevelReward/Button_Close\npress GotoGameMode_PVP\npress GotoGameMode_TEAM\n";
        // Nobody defends the player's lane; with every rune at its top the partner holds out for
        // about eleven minutes.
        s += "press Button_TeamPlay\nwait 4\nwait 900\npress GotoLobby\nwait 4\n";
        s += "press GetReward_TEAM\n";
        if (rich) s += "press Popup_Reward/Button_Close\n";
        s += "press TabButton_01\npress SHOP_BUY_JEWEL01\npress Popup_TypeA/Button_Confirm\nwait 1\n";
        return s;
    }

    test::TempFolder folder;
};

TEST_P(EdgeValueSessionTest, ASessionOverEveryKeyAtItsEdgeRunsToTheEnd) {
    const Edge& edge = GetParam();
    Store(edge);
    DriveOptions options;
    options.dataDir = folder.path().string();
    std::istringstream script(Script(edge));
    std::ostringstream out;
    const int exit = DriveSession::Run(options, script, out);
    ASSERT_EQ(exit, DriveSession::kOk) << out.str();

    std::vector<nlohmann::json> lines;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(lines.back()["scene"], "Lobby");

    // What the session wrote is what the game itself could have: counters stopped at the top, the
    // timers saved within their ten minutes.
    SqlitePrefs record(SqlitePrefs::Options{folder.path()});
    auto number = [&record](const char* key) { return std::get<int>(record.Get(key).value()); };
    auto seconds = [&record](const char* key) { return std::get<float>(record.Get(key).value()); };
    const bool rich = edge.number == std::numeric_limits<int>::max();
    EXPECT_EQ(number("GAMERESULT_TEAM"), rich ? 0 : 1) << "claimed only where three battles were counted";
    if (rich) {
        for (const char* key : {"GAMEKEY_PVP", "PLAYER_EXP", "MY_JEWEL"})
            EXPECT_EQ(number(key), std::numeric_limits<int>::max()) << key;
    }
    for (const char* key : {"FREE_PENTA_TIME", "FREE_KEY_TIME"}) {
        EXPECT_GE(seconds(key), 0.0f) << key;
        EXPECT_LE(seconds(key), 600.0f) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, EdgeValueSessionTest, ::testing::ValuesIn(Edges()),
                         [](const ::testing::TestParamInfo<Edge>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace qm::drive
