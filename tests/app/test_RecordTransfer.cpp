#include <sqlite3.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/SqlitePrefs.h"
#include "progression/RecordKeys.h"
#include "record/RecordTransfer.h"
#include "support/TempFolder.h"

namespace qm::record {
namespace {

class RecordTransferTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefs> Open(const test::TempFolder& folder) {
        return std::make_unique<SqlitePrefs>(SqlitePrefs::Options{folder.path()});
    }

    test::TempFolder here, there;
};

TEST(RecordKeysTest, TheTableHoldsEveryKeyOnceWithItsKind) {
    EXPECT_EQ(RecordKeys::All().size(),
              17u + 3u + 60u + 6u + 48u + 24u);  // 3: battle speed, language, hints seen
    EXPECT_EQ(RecordKeys::KindOf("FREE_KEY_TIME"), RecordKeys::Kind::Float);
    EXPECT_EQ(RecordKeys::KindOf("PENTAGON_SLOT_60"), RecordKeys::Kind::String);
    EXPECT_EQ(RecordKeys::KindOf("RUNE_LEVEL_96"), RecordKeys::Kind::Int);
    EXPECT_EQ(RecordKeys::KindOf("RUNE_LEVEL_51"), std::nullopt);
    EXPECT_EQ(RecordKeys::KindOf("LEVEL_REWARD_SPECIAL_13"), std::nullopt);
}

TEST_F(RecordTransferTest, ARecordMovesToAnotherFolderWhole) {
    auto source = Open(here);
    source->Set("MY_JEWEL", 1234);
    source->Set("FREE_KEY_TIME", 12.3f);
    source->Set("PLAYER_NICKNAME", std::string("궁수s"));
    source->Set("PENTAGON_SLOT_01", std::string("123"));
    source->Set("PENTAGON_EQUIP_03", std::string("123,1"));
    source->Set("SOMETHING_ELSE", 5);  // not the game's: stays behind
    nlohmann::ordered_json saved = RecordTransfer::Export(*source);
    EXPECT_FALSE(saved["keys"].contains("SOMETHING_ELSE"));
    EXPECT_EQ(saved["damaged"], nlohmann::ordered_json::array());

    // Through text, as the file goes.
    auto target = Open(there);
    std::string error;
    ASSERT_TRUE(RecordTransfer::Import(nlohmann::json::parse(saved.dump()), *target, error)) << error;
    EXPECT_EQ(target->Get("MY_JEWEL"), PrefsStore::Value(1234));
    EXPECT_EQ(target->Get("FREE_KEY_TIME"), PrefsStore::Value(12.3f));
    EXPECT_EQ(target->Get("PLAYER_NICKNAME"), PrefsStore::Value(std::string("궁수s")));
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
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = X'E7030000' WHERE key = 'MY_JEWEL'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto record = Open(here);
    nlohmann::ordered_json saved = RecordTransfer::Export(*record);
    EXPECT_EQ(saved["damaged"], nlohmann::ordered_json::array({"MY_JEWEL"}));
    EXPECT_FALSE(saved["keys"].contains("MY_JEWEL"));
    EXPECT_EQ(saved["keys"]["GAMEKEY_PVP"], 2);
}

TEST_F(RecordTransferTest, ABadFileIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {R"([1, 2])", "one JSON object"},
        {R"({"values": {}})", "unknown member"},
        {R"({"keys": []})", "must be an object"},
        {R"({"keys": {"MY_JEWEL": 5, "ADMIN": 1}})", "unknown key \"ADMIN\""},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": 1.5}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": "3"}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": true}})", "whole number"},
        {R"({"keys": {"MY_JEWEL": 5, "GAMEKEY_PVP": 4294967296}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "FREE_KEY_TIME": 1e300}})", "out of the range"},
        {R"({"keys": {"MY_JEWEL": 5, "PLAYER_NICKNAME": 7}})", "must be a text"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_SLOT_02": "999"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5, "PENTAGON_EQUIP_01": "123,99"}})", "cannot read"},
        {R"({"keys": {"MY_JEWEL": 5}, "damaged": "none"})", "list of keys"},
    };
    auto record = Open(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(RecordTransfer::Import(nlohmann::json::parse(c.file), *record, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(record->Get("MY_JEWEL"), std::nullopt);
    }
}

}  // namespace
}  // namespace qm::record
