/*
 * Checks how a player record leaves a SQLite store as JSON and comes back into one. Export returns
 * an object with the readable values under "keys" and the names of unreadable rows under
 * "damaged"; Import either takes a whole file or returns false with a reason and leaves the store
 * alone. The tests fill stores in temporary folders, move, corrupt or refuse records, and reopen a
 * folder where they need to see what is really on disk.
 */
#include <sqlite3.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/SqlitePrefs.h"
#include "progression/RecordKeys.h"
#include "record/RecordTransfer.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

namespace qm::record {
namespace {

// Google Test builds a new fixture for each test, so both folders start out empty. They are
// members and outlive the stores a test body opens in them.
class RecordTransferTest : public ::testing::Test {
protected:
    // Only the folder is given; the other options keep their defaults, so opening the same folder
    // twice gives the same record. The store closes when the pointer goes, which is why some tests
    // open it in an inner block.
    std::unique_ptr<SqlitePrefs> Open(const test::TempFolder& folder) {
        return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{folder.path()});
    }

    test::TempFolder here, there;
};

TEST(RecordKeysTest, TheTableHoldsEveryKeyOnceWithItsKind) {
    // The parts add up to 182. A key added to the table, removed from it or entered twice changes
    // the size, so this sum has to move with the table.
    EXPECT_EQ(RecordKeys::All().size(),
              20u + 4u + 20u + 60u + 6u + 48u + 24u);  // 4: battle speed, language, hints and rules seen;
                                                       // 20: achievements and best battles
    EXPECT_EQ(RecordKeys::KindOf("FREE_KEY_TIME"), RecordKeys::Kind::Float);
    EXPECT_EQ(RecordKeys::KindOf("PENTAGON_SLOT_60"), RecordKeys::Kind::String);
    // Numbered keys are not one unbroken range: RUNE_LEVEL_96 exists and RUNE_LEVEL_51 does not.
    // KindOf answers for the exact name, not for its prefix.
    EXPECT_EQ(RecordKeys::KindOf("RUNE_LEVEL_96"), RecordKeys::Kind::Int);
    EXPECT_EQ(RecordKeys::KindOf("RUNE_LEVEL_51"), std::nullopt);
    EXPECT_EQ(RecordKeys::KindOf("LEVEL_REWARD_SPECIAL_13"), std::nullopt);
}

TEST_F(RecordTransferTest, ARecordMovesToAnotherFolderWhole) {
    auto source = Open(here);
    source->Set("MY_JEWEL", 1234);
    // 12.3 has no exact binary form, so the check below shows that the JSON text keeps enough
    // digits to give back the same float.
    source->Set("FREE_KEY_TIME", 12.3f);
    source->Set("PLAYER_NICKNAME", std::string("궁수s"));
    source->Set("PENTAGON_SLOT_01", std::string("123"));
    // The text names item 123 at inventory position 1, which PENTAGON_SLOT_01 holds. Without that
    // slot Import would refuse the equipment.
    source->Set("PENTAGON_EQUIP_03", std::string("123,1"));
    source->Set("SOMETHING_ELSE", 5);  // not the game's: stays behind
    nlohmann::ordered_json saved = RecordTransfer::Export(*source);
    EXPECT_FALSE(saved["keys"].contains("SOMETHING_ELSE"));
    EXPECT_EQ(saved["damaged"], nlohmann::ordered_json::array());

    // Through text, as the file goes.
    auto target = Open(there);
    std::string error;
    // Parsing into plain nlohmann::json sorts the members by name, so Import cannot depend on the
    // order in which Export wrote them.
    ASSERT_TRUE(RecordTransfer::Import(nlohmann::json::parse(saved.dump()), *target, error)) << error;
    EXPECT_EQ(target->Get("MY_JEWEL"), PrefsStore::Value(1234));
    EXPECT_EQ(target->Get("FREE_KEY_TIME"), PrefsStore::Value(12.3f));
    EXPECT_EQ(target->Get("PLAYER_NICKNAME"), PrefsStore::Value(std::string("궁수s")));
    // Comparing a second export covers all the keys at once, including the pentagon texts that are
    // not read singly above.
    EXPECT_EQ(RecordTransfer::Export(*target), saved);
}

TEST_F(RecordTransferTest, ADamagedRowIsListedAndLeftOut) {
    {
        auto record = Open(here);
        record->Set("MY_JEWEL", 10);
        record->Set("GAMEKEY_PVP", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((here / SqlitePrefs::kDefaultFileName).c_str(), &db), SQLITE_OK);
    // The bytes E7 03 00 00 are 999 as a little-endian integer (3 * 256 + 231). The digest column
    // keeps its value for 10, so the row no longer passes its check.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = X'E7030000' WHERE key = 'MY_JEWEL'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto record = Open(here);
    nlohmann::ordered_json saved = RecordTransfer::Export(*record);
    EXPECT_EQ(saved["damaged"], nlohmann::ordered_json::array({"MY_JEWEL"}));
    EXPECT_FALSE(saved["keys"].contains("MY_JEWEL"));
    // One damaged row does not stop the export; the intact rows are still written.
    EXPECT_EQ(saved["keys"]["GAMEKEY_PVP"], 2);
}

// Most cases pair a valid MY_JEWEL with one bad entry. An Import that wrote values as it checked
// them would leave the 5 behind, which the last check in the loop would catch.
TEST_F(RecordTransferTest, ABadFileIsRefusedAndNothingIsWritten) {
    struct Case {
        // Each text is valid JSON, because parse runs outside Import and throws on a syntax error.
        // What is refused here is the content.
        const char* file;
        // A fragment to be found in the error, not the whole message. Where it quotes a key or a
        // range, the message must name it.
        const char* reason;
    };
    // Numbers have to be checked before they are narrowed: 4294967296 is 2^32 and would become 0
    // in 32 bits, and 18446744073709551615 would become -1. 1e12 fits a float but not the timer's
    // range, while 1e300 does not even fit a float. In the last case position 5 is filled, but
    // with 112 where the equipment says 111, so an occupied slot is not enough.
    const Case cases[] = {
        {R"([1, 2])", "one JSON object"},
        {R"({"values": {}})", "unknown member"},
        {R"({"keys": []})", "must be an object"},
        {R"({"keys": {"MY_JEWEL": 5, "ADMIN": 1}})", "unknown key \"ADMIN\""},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": 1.5}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": "3"}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": true}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "PLAYER_NICKNAME": 7}})", "must be a text"},
        {R"({"keys": {"MY_JEWEL": 5}, "damaged": "none"})", "list of keys"},
        // Numbers the game never writes: past a rune's top, a timer past its 600 s, counts that
        // would overflow the game's arithmetic, negative currencies.
        {R"({"keys": {"MY_JEWEL": 5, "RUNE_LEVEL_11": 1000000}})", "\"RUNE_LEVEL_11\" is out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "RUNE_LEVEL_15": 3}})", "(0 to 2)"},
        {R"({"keys": {"MY_JEWEL": 5, "FREE_KEY_TIME": 1e12}})", "\"FREE_KEY_TIME\" is out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "FREE_KEY_TIME": 1e300}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": 4294967296}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": 18446744073709551615}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 2147483647}})", "\"MY_JEWEL\" is out of the range"},
        {R"({"keys": {"MY_JEWEL": -1}})", "\"MY_JEWEL\" is out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "PLAYER_LEVEL": 61}})", "(1 to 60)"},
        {R"({"keys": {"MY_JEWEL": 5, "PVP_REWARD": 18}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "BGM_CHK": 2}})", "out of the range"},
        // Texts the start-up load would discard.
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_SLOT_02": "999"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_SLOT_02": "0111"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "123,99"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_05": "646,6"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "116,3"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "111,05"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "0111,5"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "111,5,x"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "111,5,"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PLAYER_NICKNAME": "two\nlines"}})", "cannot read"},
        // The credited orders as the game writes them: each id followed by its newline.
        {R"({"keys": {"MY_JEWEL": 5, "CREDITED_ORDER_IDS": "GPA.1"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "CREDITED_ORDER_IDS": "GPA.1\nGPA.2"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "CREDITED_ORDER_IDS": "GPA.1\n\nGPA.2\n"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "CREDITED_ORDER_IDS": "\nGPA.1\n"}})", "cannot read"},
        // Equipment whose item is not where its text says.
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "111,5"}})",
         "\"PENTAGON_EQUIP_01\" equips inventory position 5, which does not hold that item"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_SLOT_05": "112", "PENTAGON_EQUIP_01": "111,5"}})",
         "position 5, which does not hold"},
    };
    // One record serves all the cases, so a value that slipped in from one would also show up in
    // those after it.
    auto record = Open(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared inside the loop, so a message left from an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(RecordTransfer::Import(nlohmann::json::parse(c.file), *record, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(record->Get("MY_JEWEL"), std::nullopt);
    }
}

TEST_F(RecordTransferTest, EveryValueTheGameCanWriteIsTaken) {
    auto record = Open(here);
    std::string error;
    // Several values sit right at a limit the refused files step over: PLAYER_LEVEL 60 against 61,
    // PVP_REWARD 17 against 18, RUNE_LEVEL_15 2 against 3. A timer slightly below zero is
    // accepted. Both equipment texts match their slots: "111,60" with PENTAGON_SLOT_60 and "946,1"
    // with PENTAGON_SLOT_01. The file has no "damaged" member, so that list is optional.
    ASSERT_TRUE(RecordTransfer::Import(nlohmann::json::parse(R"({"keys": {
        "MY_JEWEL": 1000000000, "RUNE_LEVEL_15": 2, "RUNE_LEVEL_11": 5, "FREE_KEY_TIME": -0.02,
        "FREE_PENTA_TIME": 600, "PLAYER_LEVEL": 60, "PVP_REWARD": 17, "PENTAGON_SLOT_60": "111",
        "PENTAGON_SLOT_01": "946", "PENTAGON_EQUIP_01": "111,60", "PENTAGON_EQUIP_06": "946,1",
        "PLAYER_NICKNAME": "Player#1234567", "CREDITED_ORDER_IDS": "GPA.1\nGPA.2\n"}})"),
                                       *record, error))
        << error;
    EXPECT_EQ(record->Get("RUNE_LEVEL_15"), PrefsStore::Value(2));
    // The file says 600 without a decimal point. The kind of the key decides, so the value is
    // stored as a float and not as an int.
    EXPECT_EQ(record->Get("FREE_PENTA_TIME"), PrefsStore::Value(600.0f));
}

// Import replaces the record and does not merge into it: the jewels change from 10 to 5,
// PLAYER_LEVEL appears, and the two keys missing from the backup are removed.
TEST_F(RecordTransferTest, ARestoreMakesTheRecordEqualToTheBackup) {
    auto record = Open(here);
    record->Set("MY_JEWEL", 10);
    record->Set("GAMEKEY_PVP", 2);
    record->Set("PENTAGON_SLOT_04", std::string("123"));
    const nlohmann::json backup = {{"keys", {{"MY_JEWEL", 5}, {"PLAYER_LEVEL", 3}}},
                                   {"damaged", nlohmann::json::array()}};
    std::string error;
    ASSERT_TRUE(RecordTransfer::Import(backup, *record, error)) << error;
    EXPECT_EQ(record->Get("GAMEKEY_PVP"), std::nullopt) << "a key the backup lacks reads as its default";
    EXPECT_EQ(record->Get("PENTAGON_SLOT_04"), std::nullopt);
    // Converting the export to plain json drops its member order, so the two are compared by
    // content alone.
    EXPECT_EQ(nlohmann::json(RecordTransfer::Export(*record)), backup);
}

TEST_F(RecordTransferTest, ARestoreThatCannotBeStoredSaysWhyAndLeavesTheRecordAsItWas) {
    {
        auto record = Open(here);
        record->Set("MY_JEWEL", 10);
        record->Set("GAMEKEY_PVP", 2);
    }
    // Against the stored record this backup would change MY_JEWEL, add MY_RUNESTONE and remove
    // GAMEKEY_PVP. The three reads at the end of the loop check that none of these happened.
    const nlohmann::json backup = {{"keys", {{"MY_JEWEL", 5}, {"MY_RUNESTONE", 9}}}};
    struct Case {
        const char* what;
        bool full;
        bool readOnly;
        const char* says;
    };
    for (Case c :
         {Case{"a full disk", true, false, "could not store the player record: database or disk is full"},
          Case{"a read-only file", false, true, "cannot be written: the file is read-only"}}) {
        SCOPED_TRACE(c.what);
        {
            // Declared before the store, so the store is destroyed first, while the simulated disk
            // still exists.
            test::FaultyDisk disk;
            disk.readOnly = c.readOnly;
            auto record = Open(here);
            // Set only after opening, so that the import's own writes meet the full disk and not
            // the opening of the store. The read-only case is set beforehand, so the store opens
            // on a file it cannot write.
            disk.full = c.full;
            std::string error;
            EXPECT_FALSE(RecordTransfer::Import(backup, *record, error));
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
        // A newly opened store reads what the file holds, not what the failed one may still have
        // in memory. The next case starts from this same file, so it too relies on the record
        // being unchanged.
        auto record = Open(here);
        EXPECT_EQ(record->Get("MY_JEWEL"), PrefsStore::Value(10));
        EXPECT_EQ(record->Get("GAMEKEY_PVP"), PrefsStore::Value(2));
        EXPECT_EQ(record->Get("MY_RUNESTONE"), std::nullopt);
    }
}

}  // namespace
}  // namespace qm::record
