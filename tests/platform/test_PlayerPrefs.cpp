#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MemoryPrefs.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "support/TempFolder.h"
#include "web/BrowserPrefs.h"

namespace qm {
namespace {

using test::TempFolder;

struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path&)> make;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BackendCase; otherwise a failure prints raw bytes.
void PrintTo(const BackendCase& backend, std::ostream* out) {
    *out << backend.name;
}

const BackendCase kBackends[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPrefs>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) {
         return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = dir});
     }},
    // The page's: its rows go to the browser's storage, which keeps nothing here.
    {"Browser",
     [](const std::filesystem::path&) {
         web::RecordDigest::Key key{};
         key.fill(7);
         return std::make_unique<web::BrowserPrefs>(key, std::vector<web::BrowserPrefs::Row>{},
                                                    [](const std::vector<web::BrowserPrefs::Row>&) {});
     }},
};

// The game's view of the record is the same whichever backend holds it.
class PlayerPrefsTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override { PlayerPrefs::SetBackend(GetParam().make(folder_.path())); }
    // Runs before folder_ is destroyed, so the SQLite store is let go while its directory still
    // exists.
    void TearDown() override { PlayerPrefs::Reset(); }

    TempFolder folder_;
};

TEST_P(PlayerPrefsTest, IntsRoundTrip) {
    for (int value : {0, 1, -1, 600, INT_MAX, INT_MIN}) {
        PlayerPrefs::SetInt("MY_JEWEL", value);
        EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), value);
    }
}

// Compares bit patterns because == is too weak here: NaN is unequal to itself, and -0.0f equals
// 0.0f although their sign bits differ.
TEST_P(PlayerPrefsTest, FloatsRoundTripBitForBit) {
    using Limits = std::numeric_limits<float>;
    for (float value : {0.0f, -0.0f, 600.0f, 2.1f, -17.25f, Limits::max(), Limits::lowest(), Limits::min(),
                        Limits::denorm_min(), Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()}) {
        PlayerPrefs::SetFloat("FREE_KEY_TIME", value);
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("FREE_KEY_TIME")),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TEST_P(PlayerPrefsTest, StringsRoundTripByteForByte) {
    // The explicit length 3 keeps the byte after the embedded null. The quotes and semicolons in
    // the last value would break a statement made by pasting text together.
    for (const std::string& value :
         std::vector<std::string>{"", "Player#1234567", "플레이어#1234567", std::string("a\0b", 3),
                                  std::string(10000, 'x'), "it's \"quoted\"; DROP TABLE prefs; --"}) {
        PlayerPrefs::SetString("PLAYER_NICKNAME", value);
        EXPECT_EQ(PlayerPrefs::GetString("PLAYER_NICKNAME"), value);
    }
}

TEST_P(PlayerPrefsTest, AbsentKeyReadsTheKindsDefaultOrTheGivenOne) {
    EXPECT_EQ(PlayerPrefs::GetInt("NEW_PLAYER_01"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("FREE_PENTA_TIME"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_NICKNAME"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("NEW_PLAYER_01", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("FREE_PENTA_TIME", 600.0f), 600.0f);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_NICKNAME", "none"), "none");
}

// Kinds are not converted: 2.5f read as an int gives 0, not 2, and the int 3 read as a float gives
// the caller's -1.0f.
TEST_P(PlayerPrefsTest, AValueOfAnotherKindReadsAsDefault) {
    PlayerPrefs::SetFloat("PLAYER_LEVEL", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_LEVEL"), "");

    // Writing the key again with another kind replaces both.
    PlayerPrefs::SetInt("PLAYER_LEVEL", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_LEVEL"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAYER_LEVEL", -1.0f), -1.0f);
}

TEST_P(PlayerPrefsTest, KeysAreArbitraryText) {
    const std::vector<std::string> keys = {"MY_JEWEL", "my_jewel", "",
                                           "키",       "a'b",      "x\"); DROP TABLE prefs; --",
                                           "%s%n",     "a",        std::string("a\0b", 3)};
    // All keys are written before the first is read, so keys that a store confuses show the later
    // value. Cut at its null, the key at index 8 would overwrite "a" at index 7, which would then
    // read 108 instead of 107. The offset of 100 keeps the values apart from the default 0.
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100) << i;
}

// A rune reset: the gems paid, the stones refunded and a level cleared belong together.
void ResetRune() {
    // Each new amount depends on the stored one: 60 jewels and no runestones become 10 and 7. No
    // transaction is opened here, so the caller's scope decides whether the three writes hold
    // together.
    PlayerPrefs::SetInt("MY_JEWEL", PlayerPrefs::GetInt("MY_JEWEL") - 50);
    PlayerPrefs::SetInt("MY_RUNESTONE", PlayerPrefs::GetInt("MY_RUNESTONE") + 7);
    PlayerPrefs::SetInt("RUNE_11", 0);
}

TEST_P(PlayerPrefsTest, AnActionIsStoredWholeWhenItsScopeEnds) {
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    PlayerPrefs::SetInt("RUNE_11", 3);
    {
        PlayerPrefs::Transaction action;
        ResetRune();
        // The action reads its own writes before they are stored.
        EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 10);
        EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 7);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_11"), 0);
}

TEST_P(PlayerPrefsTest, ARolledBackActionLeavesEveryKeyAsBefore) {
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    PlayerPrefs::SetInt("RUNE_11", 3);
    PlayerPrefs::Transaction action;
    ResetRune();
    // Ends the action at once, though the object lives on to the end of the test. MY_RUNESTONE had
    // no value before, so it reads as the default 0 again.
    action.Rollback();
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_11"), 3);
    // Writes after the scope are stored on their own again.
    PlayerPrefs::SetInt("MY_JEWEL", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 1);
}

TEST_P(PlayerPrefsTest, AnInnerScopeJoinsTheOuterAction) {
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    {
        PlayerPrefs::Transaction outer;
        {
            PlayerPrefs::Transaction inner;
            ResetRune();
            // The inner Commit reports success but makes nothing final: the outer Rollback still
            // takes 10 back to 60.
            EXPECT_TRUE(inner.Commit());
        }
        outer.Rollback();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 0);
}

// A record put in place while an action is open (a data folder opened anew) starts with no action
// open: the old scope's end touches neither the new record nor the next action's scope.
TEST_P(PlayerPrefsTest, AScopeThatOutlivesItsRecordLeavesTheNextActionWhole) {
    TempFolder other;
    {
        PlayerPrefs::Transaction stale;
        PlayerPrefs::SetBackend(GetParam().make(other.path()));
    }
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    PlayerPrefs::Transaction action;
    ResetRune();
    action.Rollback();
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 60) << "the action is one scope, not a part of the stale one";
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 0);
}

TEST_P(PlayerPrefsTest, AnActionCutShortByAnExceptionIsRolledBack) {
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    PlayerPrefs::SetInt("RUNE_11", 3);
    try {
        PlayerPrefs::Transaction action;
        ResetRune();
        throw std::runtime_error("a damaged value half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_11"), 3);
}

// The store's own scope: one action at a time in every store.
TEST_P(PlayerPrefsTest, AStoreBeginsNoSecondActionInsideAnOpenOne) {
    PrefsStore& store = PlayerPrefs::Backend();
    ASSERT_TRUE(store.Begin());
    EXPECT_FALSE(store.Begin());
    store.Set("MY_JEWEL", 5);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(store.Get("MY_JEWEL"), PrefsStore::Value(5));
}

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// What the disk holds: an action that never reached its end is not there when the game comes back.
TEST(SqliteTransactionTest, OnlyACommittedActionOutlivesTheProcess) {
    TempFolder folder;
    // Each call opens a new store on the same folder. The blocks below destroy one store before
    // the next opens, so values must come from the disk.
    auto open = [&] { return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = folder.path()}); };
    {
        auto prefs = open();
        prefs->Set("MY_JEWEL", 60);
        // Asserted because without an open action the next two writes would be stored singly, and
        // the check after reopening would prove nothing.
        ASSERT_TRUE(prefs->Begin());
        prefs->Set("MY_JEWEL", 10);
        prefs->Set("MY_RUNESTONE", 7);
        // Closed before Commit: as if the process had been killed mid-action.
    }
    {
        auto prefs = open();
        EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{60});
        EXPECT_EQ(prefs->Get("MY_RUNESTONE"), std::nullopt);
        ASSERT_TRUE(prefs->Begin());
        prefs->Set("MY_JEWEL", 10);
        prefs->Set("MY_RUNESTONE", 7);
        EXPECT_TRUE(prefs->Commit());
    }
    auto prefs = open();
    EXPECT_EQ(prefs->Get("MY_JEWEL"), PrefsStore::Value{10});
    EXPECT_EQ(prefs->Get("MY_RUNESTONE"), PrefsStore::Value{7});
}

// A record in memory that cannot begin an action (as when another connection holds the write
// lock): stored key by key, the action could keep its item and lose its price.
class NoActionsPrefs : public MemoryPrefs {
public:
    bool Begin() override { return false; }
};

TEST(PlayerPrefsActionTest, AnActionThatCannotBeginStoresNoneOfItsWrites) {
    PlayerPrefs::SetBackend(std::make_unique<NoActionsPrefs>());
    PlayerPrefs::SetInt("MY_JEWEL", 200);
    {
        PlayerPrefs::Transaction action;
        PlayerPrefs::SetInt("MY_JEWEL", 80);
        PlayerPrefs::SetString("PENTAGON_SLOT_01", "111");
        EXPECT_FALSE(action.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 200);
    EXPECT_EQ(PlayerPrefs::GetString("PENTAGON_SLOT_01"), "");
    PlayerPrefs::SetInt("MY_JEWEL", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 7) << "a write of its own after the action is stored";
    PlayerPrefs::Reset();
}

TEST(PlayerPrefsResetTest, ResetStartsAFreshRecordInMemory) {
    PlayerPrefs::SetInt("MY_JEWEL", 5);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 0);
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(&PlayerPrefs::Backend()), nullptr);

    PlayerPrefs::SetInt("MY_JEWEL", 5);
    // A null backend also leaves an empty record: the 5 just written is gone. No fixture cleans up
    // here, hence the last Reset.
    PlayerPrefs::SetBackend(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 0);
    PlayerPrefs::Reset();
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A record that cannot begin an action (its file is locked by another program, say).
class RefusingStore : public MemoryPrefs {
public:
    bool Begin() override { return false; }
};

TEST(RefusedActionTest, AnActionTheRecordCannotBeginIsRefusedWholeNotWrittenKeyByKey) {
    auto record = std::make_unique<RefusingStore>();
    RefusingStore& store = *record;
    PlayerPrefs::SetBackend(std::move(record));
    PlayerPrefs::SetInt("MY_JEWEL", 60);
    {
        PlayerPrefs::Transaction action;
        ResetRune();
        EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 10) << "the action reads its own writes";
        EXPECT_EQ(store.Get("MY_JEWEL"), PrefsStore::Value(60)) << "but none reaches the record";
        EXPECT_FALSE(action.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("MY_JEWEL"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("MY_RUNESTONE"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RUNE_11"), 0);
    PlayerPrefs::SetInt("MY_JEWEL", 1);  // outside an action, a write is stored at once again
    EXPECT_EQ(store.Get("MY_JEWEL"), PrefsStore::Value(1));
    PlayerPrefs::Reset();
}

}  // namespace
}  // namespace qm
