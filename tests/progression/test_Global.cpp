/*
 * Checks how Global starts a new record or reloads a started one, and how its two free-item timers
 * run down and are saved. The key NEW_PLAYER_01 marks a started record: on a fresh one MakeGlobal
 * fills in a nickname and full timers, on a started one it reads what is there. Tests of the
 * second path write keys through PlayerPrefs first, call MakeGlobal and then look at the static
 * fields. The timers run in memory frame by frame while their keys change only at a save, so the
 * two differ in between. The restart tests repeat this on a SQLite file that outlives the engine.
 */
#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "progression/Global.h"
#include "progression/PentagonData.h"
#include "progression/UILevelReward.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRuneManager.h"
#include "support/RecordFixture.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// An in-memory record that counts its writes.
class CountingPrefs : public MemoryPrefs {
public:
    int writes = 0;
    // Counts before passing the value on, so a write is counted even if it stores the value
    // already there.
    void Set(std::string_view key, const Value& value) override {
        ++writes;
        MemoryPrefs::Set(key, value);
    }
};

class GlobalTest : public test::RecordFixture {};

TEST_F(GlobalTest, FirstRunGivesTheStartingRecord) {
    MakeGlobal();
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    const std::string name = Global::PLAYER_NICKNAME();
    // Seven characters of "Player#" and seven digits make 14. The assertion stops the test here,
    // since the lines below index into the name.
    ASSERT_EQ(name.size(), 14u) << name;
    EXPECT_EQ(name.substr(0, 7), "Player#");
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : name.substr(7)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << name;
    EXPECT_GE(name[7], '1');
    EXPECT_LE(name[7], '8');
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 1);
    EXPECT_EQ(UIPlayerInfo::PLAYER_EXP(), 0);
    EXPECT_EQ(Global::MY_JEWEL(), 0);
    EXPECT_EQ(Global::MY_RUNESTONE(), 0);
    EXPECT_EQ(Global::FREE_PENTA_TIME(), 600.0f);
    EXPECT_EQ(Global::FREE_KEY_TIME(), 600.0f);
    EXPECT_EQ(Global::m_fFreePentaBoxReaminTime, 600.0f);
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, 600.0f);
}

TEST_F(GlobalTest, GeneratedNicknamesAlwaysHaveSevenDigitsLeadingOneToEight) {
    for (int seed = 0; seed < 200; ++seed) {
        // Both resets are needed in each round: with the record of the round before, MakeGlobal
        // would find a started game and keep its name. The seed makes a failing round repeatable.
        Engine::Reset();
        PlayerPrefs::Reset();
        Random::InitState(seed);
        MakeGlobal();
        const std::string name = Global::PLAYER_NICKNAME();
        ASSERT_EQ(name.size(), 14u) << name;
        EXPECT_TRUE(name[7] >= '1' && name[7] <= '8') << name;
    }
}

TEST_F(GlobalTest, StartedRecordIsOnlyReloaded) {
    auto counting = std::make_unique<CountingPrefs>();
    // The backend takes ownership in the next line, so this plain pointer is the only way left to
    // read the counter. It is valid as long as that backend stays set.
    CountingPrefs* store = counting.get();
    PlayerPrefs::SetBackend(std::move(counting));
    PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
    PlayerPrefs::SetString("PLAYER_NICKNAME", "Hana");
    PlayerPrefs::SetFloat("FREE_PENTA_TIME", 12.5f);
    PlayerPrefs::SetFloat("FREE_KEY_TIME", -3.0f);
    PlayerPrefs::SetString("PENTAGON_SLOT_60", "123");
    PlayerPrefs::SetString("PENTAGON_EQUIP_06", "416,60");
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_12", 1);
    PlayerPrefs::SetInt("LEVEL_REWARD_SPECIAL_09", 1);
    PlayerPrefs::SetInt("RUNE_LEVEL_96", 2);
    // The seeding above went through the same store and was counted; from here on only what
    // MakeGlobal writes counts, and a plain reload must write nothing.
    store->writes = 0;

    MakeGlobal();
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(Global::PLAYER_NICKNAME(), "Hana");
    EXPECT_EQ(Global::m_fFreePentaBoxReaminTime, 12.5f);
    // Loading takes the time as stored, even below zero; it is the next frame that brings it to 0,
    // as the expired timer test shows.
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, -3.0f);
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[60], "123");
    EXPECT_EQ(PentagonData::m_Pentagon_EquipData[6], "416,60");
    EXPECT_EQ(UILevelReward::m_iLevelRewardBasic[12], 1);
    EXPECT_EQ(UILevelReward::m_iLevelRewardSpecial[9], 1);
    EXPECT_EQ(UIRuneManager::m_iRuneLevel[96], 2);
}

TEST_F(GlobalTest, ExpiredTimerIsAvailableAtOnceAndStaysAtZero) {
    PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
    PlayerPrefs::SetFloat("FREE_KEY_TIME", -3.0f);
    PlayerPrefs::SetFloat("FREE_PENTA_TIME", 0.01f);
    MakeGlobal();
    // At 45 frames a second one step takes off about 0.022 s, so 0.01 becomes about -0.012. A
    // timer found below zero at the start of a frame is set to 0 instead, which is why -3 is
    // already 0 here and the other one needs a second step.
    Engine::Step();
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, 0.0f);
    EXPECT_LT(Global::m_fFreePentaBoxReaminTime, 0.0f) << "one frame a little below 0";
    Engine::Step();
    EXPECT_EQ(Global::m_fFreePentaBoxReaminTime, 0.0f);
    Engine::Steps(45);
    EXPECT_EQ(Global::m_fFreePentaBoxReaminTime, 0.0f);
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, 0.0f);
}

TEST_F(GlobalTest, TimersAreSavedEverySeventeenSeconds) {
    MakeGlobal();
    int frames = 0;
    // The key holds exactly 600 until the first save, so an exact comparison is enough to notice
    // it. The limit of 2000 frames ends the loop if no save ever comes.
    while (Global::FREE_PENTA_TIME() == 600.0f && frames < 2000) {
        Engine::Step();
        ++frames;
    }
    // 17 s at 45 frames a second is 765 frames; one frame of slack allows for the rounding of
    // summed frame times.
    EXPECT_NEAR(frames, 17 * 45, 1) << "the first save comes after 17 s of play";
    EXPECT_EQ(Global::FREE_PENTA_TIME(), Global::m_fFreePentaBoxReaminTime);
    EXPECT_EQ(Global::FREE_KEY_TIME(), Global::m_fFreeKeyReaminTime);
    EXPECT_NEAR(Global::m_fFreeKeyReaminTime, 583.0f, 0.05f);

    // 760 frames stop just short of the second save, so the key still holds 583. The 10 frames
    // after that cross it, and the key drops by another 17 to 566.
    Engine::Steps(17 * 45 - 5);
    EXPECT_NEAR(Global::FREE_KEY_TIME(), 583.0f, 0.05f) << "no save in between";
    Engine::Steps(10);
    EXPECT_NEAR(Global::FREE_KEY_TIME(), 566.0f, 0.05f);
}

// Keys that exist only in memory: index 0 everywhere, and rune indexes of kind 5, which names no
// unit.
TEST_F(GlobalTest, IndexesWithoutKeysReadAsDefaults) {
    PlayerPrefs::SetString("PENTAGON_SLOT_00", "111");
    PlayerPrefs::SetString("PENTAGON_EQUIP_00", "111,1");
    PlayerPrefs::SetString("PENTAGON_SLOT_61", "111");
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_00", 1);
    PlayerPrefs::SetInt("LEVEL_REWARD_BASIC_13", 1);
    PlayerPrefs::SetInt("RUNE_LEVEL_0", 3);
    // Values are planted under keys that the game has no use for, so a reader that built a key
    // from the index without checking it would return 3 and fail.
    for (int n = 50; n <= 59; ++n) PlayerPrefs::SetInt("RUNE_LEVEL_" + std::to_string(n), 3);
    PlayerPrefs::SetInt("RUNE_LEVEL_17", 3);
    PlayerPrefs::SetInt("RUNE_LEVEL_11", 3);

    EXPECT_EQ(PentagonData::Temp_GetPentagonData(0), "");
    EXPECT_EQ(PentagonData::Temp_GetPentagonData(61), "");
    EXPECT_EQ(PentagonData::Temp_GetPentagonEquipData(0), "");
    EXPECT_EQ(PentagonData::Temp_GetPentagonEquipData(7), "");
    EXPECT_EQ(UILevelReward::Temp_GetReward_BASIC(0), 0);
    EXPECT_EQ(UILevelReward::Temp_GetReward_BASIC(13), 0);
    EXPECT_EQ(UILevelReward::Temp_GetReward_SPECIAL(-1), 0);
    // The list covers index 0, kind 5, an option above 6 (17), an index past the array (100) and a
    // negative one.
    for (int n : {0, 50, 51, 56, 59, 17, 100, -11}) EXPECT_EQ(UIRuneManager::Temp_GetRuneLevel(n), 0) << n;
    // The counterpart: kind 1 with option 1 is a real rune, so its stored level comes through.
    EXPECT_EQ(UIRuneManager::Temp_GetRuneLevel(11), 3);
}

// The keys of the array entries are two-digit for the families and plain for the runes.
TEST_F(GlobalTest, ArraysLoadFromTheirOwnKeys) {
    // A different real item at each position (a text that names no item reads as empty).
    auto item = [](int n) {
        // The number is read as kind, then a digit from 1 to 4, then one from 1 to 6, so every 24
        // positions move to the next kind. Position 1 gives 111, 25 gives 211 and 60 gives 326,
        // and no two positions share a text, so a shifted index would show.
        const int kinds[] = {1, 2, 3, 4, 6, 7, 8, 9};
        return std::to_string(100 * kinds[(n - 1) / 24] + 10 * ((n - 1) / 6 % 4 + 1) + (n - 1) % 6 + 1);
    };
    PlayerPrefs::SetInt("NEW_PLAYER_01", 1);
    for (int n = 1; n <= 60; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "PENTAGON_SLOT_%02d", n);
        PlayerPrefs::SetString(key, item(n));
    }
    // Claimed and unclaimed steps in turn; rune levels that differ from their neighbours'.
    auto claimed = [](int n) { return n % 2; };
    // The remainder plus 1 lies between 1 and the rune's own maximum, so a level is never 0 and
    // never above what the rune allows. The count of learned runes below relies on the first half
    // of that.
    auto runeLevel = [](int index) {
        return (index / 10 + index % 10) % UIRuneManager::RUNE_MAX_LEVEL[index] + 1;
    };
    for (int n = 1; n <= 12; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "LEVEL_REWARD_BASIC_%02d", n);
        PlayerPrefs::SetInt(key, claimed(n));
    }
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9}) {
        for (int option = 1; option <= 6; ++option) {
            const int index = kind * 10 + option;
            PlayerPrefs::SetInt("RUNE_LEVEL_" + std::to_string(index), runeLevel(index));
        }
    }
    MakeGlobal();
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[0], "");
    for (int n = 1; n <= 60; ++n) EXPECT_EQ(PentagonData::m_Pentagon_InvenData[n], item(n));
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(UILevelReward::m_iLevelRewardBasic[n], claimed(n));
    int learned = 0;
    for (int n = 0; n < 100; ++n) {
        if (UIRuneManager::m_iRuneLevel[n] != 0) {
            EXPECT_EQ(UIRuneManager::m_iRuneLevel[n], runeLevel(n));
            ++learned;
        }
    }
    // Eight kinds with six options each; a larger number would mean that an index without a rune
    // was filled.
    EXPECT_EQ(learned, 48);
}

// The game quits and starts again on the record on disk.
class GlobalRestartTest : public test::RecordFixture {
protected:
    void OpenRecord() {
        PlayerPrefs::SetBackend(
            std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = folder_.path()}));
    }
    // Memory is dropped before the file is opened again, and MakeGlobal comes last, so what it
    // loads has to come from the record. Calling it before OpenRecord would read another store.
    void Restart() {
        Engine::Reset();
        ForgetMemory();
        OpenRecord();
        MakeGlobal();
    }

    test::TempFolder folder_;
};

TEST_F(GlobalRestartTest, RestartCountsAgainFromTheLastSave) {
    OpenRecord();
    MakeGlobal();
    const std::string name = Global::PLAYER_NICKNAME();
    PentagonData::m_Pentagon_InvenData[7] = "235";  // the penta screen writes through
    PlayerPrefs::SetString("PENTAGON_SLOT_07", "235");
    PlayerPrefs::SetInt("RUNE_LEVEL_54", 2);  // no rune: never stored by the game
    UIRuneManager::m_iRuneLevel[54] = 2;

    // Just past the first save at 17 s. The 10 s that follow end at about 27 s, before the second
    // save at 34 s, so memory moves to about 573 while the record stays at about 583.
    Engine::RunSeconds(17.01f);
    const float saved = Global::FREE_KEY_TIME();
    ASSERT_LT(saved, 600.0f);
    Engine::RunSeconds(10.0f);
    ASSERT_NEAR(Global::m_fFreeKeyReaminTime, saved - 10.0f, 0.05f);

    Restart();
    EXPECT_EQ(Global::PLAYER_NICKNAME(), name) << "a started record keeps its name";
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, saved) << "the 10 s after the save count again";
    EXPECT_EQ(Global::m_fFreePentaBoxReaminTime, Global::FREE_PENTA_TIME());
    EXPECT_EQ(PentagonData::m_Pentagon_InvenData[7], "235");
    EXPECT_EQ(UIRuneManager::m_iRuneLevel[54], 0);
}

TEST_F(GlobalRestartTest, AStartedRecordWithADamagedMarkerRowKeepsEveryValue) {
    OpenRecord();
    MakeGlobal();
    const std::string name = Global::PLAYER_NICKNAME();
    Global::MY_JEWEL(500);
    UIPlayerInfo::PLAYER_LEVEL(12);
    PlayerPrefs::Reset();  // the game quits

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / SqlitePrefs::kDefaultFileName).c_str(), &db), SQLITE_OK);
    // Only the digest of the marker row is overwritten; its value and the other rows stay as they
    // were.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET digest = zeroblob(32) WHERE key = 'NEW_PLAYER_01'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Restart();
    // Had the start been taken for a first run, a new name, 0 gems and level 1 would have replaced
    // these values.
    EXPECT_EQ(Global::PLAYER_NICKNAME(), name);
    EXPECT_EQ(Global::MY_JEWEL(), 500);
    EXPECT_EQ(UIPlayerInfo::PLAYER_LEVEL(), 12);
    EXPECT_EQ(Global::m_fFreeKeyReaminTime, 600.0f);
}

}  // namespace
}  // namespace qm
