/*
 * Checks that RecordOptions::Apply loads a player's runes and items into the static option arrays
 * a battle uses, and leaves the record file untouched. The test writes a small record through
 * PlayerPrefs, lets go of that backend, and compares the file's bytes before and after Apply. The
 * arrays are shared by the whole process, so the fixture clears them around each test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "progression/PentagonData.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIRuneManager.h"
#include "sim/RecordOptions.h"
#include "support/TempFolder.h"

namespace qm::sim {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        // Values left here would reach later tests in the same program, and so would the
        // PlayerPrefs backend.
        Clear();
        PlayerPrefs::Reset();
    }
    // Starting from zero is what gives the greater-than-zero checks their meaning: a value found
    // afterwards was put there by Apply.
    static void Clear() {
        std::fill(std::begin(UIRuneManager::m_fRuneOptionValue), std::end(UIRuneManager::m_fRuneOptionValue),
                  0.0f);
        std::fill(std::begin(UIRuneManager::m_fRuneOptionValue_AI),
                  std::end(UIRuneManager::m_fRuneOptionValue_AI), 0.0f);
        std::fill(std::begin(UIRuneManager::m_iRuneLevel), std::end(UIRuneManager::m_iRuneLevel), 0);
        std::fill(std::begin(UIPentagonManager::m_fPentaOptionValue_ARCHER),
                  std::end(UIPentagonManager::m_fPentaOptionValue_ARCHER), 0.0f);
        std::fill(std::begin(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI),
                  std::end(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI), 0.0f);
        for (auto& text : PentagonData::m_Pentagon_InvenData) text.clear();
        for (auto& text : PentagonData::m_Pentagon_EquipData) text.clear();
    }

    test::TempFolder folder;
};

TEST_F(RecordOptionsTest, TheBattleGetsTheRecordsRunesAndItemsWithoutTheRecordBeingWritten) {
    {
        SqlitePrefs::Options options;
        options.dataDir = folder.path();
        PlayerPrefs::SetBackend(std::make_unique<SqlitePrefs>(options));
        PlayerPrefs::SetInt("RUNE_LEVEL_13", 3);  // archer ice damage
        PlayerPrefs::SetString("PENTAGON_SLOT_07", "123");
        // The text joins an item code to the number of the inventory slot that holds it: 123 in
        // slot 7, matching the line above.
        PlayerPrefs::SetString("PENTAGON_EQUIP_03", "123,7");  // an archer item in slot 3
        // The backend is dropped before the bytes are read, so a later difference can't come from
        // these setup writes.
        PlayerPrefs::Reset();
    }
    const auto record = folder.path() / SqlitePrefs::kDefaultFileName;
    const std::string before = Bytes(record);

    std::string error;
    ASSERT_TRUE(RecordOptions::Apply(folder.path(), error)) << error;

    EXPECT_EQ(UIRuneManager::m_iRuneLevel[13], 3);
    EXPECT_GT(UIRuneManager::m_fRuneOptionValue[13], 0.0f);
    // The player's rune 13 turns up at 63 on the computer's side, 50 places higher.
    EXPECT_GT(UIRuneManager::m_fRuneOptionValue_AI[63], 0.0f)
        << "the computer side mirrors it on its wizards";
    EXPECT_GT(UIPentagonManager::m_fPentaOptionValue_ARCHER[2], 0.0f);
    // The computer gets nine tenths of the player's bonus, on its wizards instead of archers: a
    // bonus of 10 would become 9.
    EXPECT_FLOAT_EQ(UIPentagonManager::m_fPentaOptionValue_WIZARD_AI[2],
                    UIPentagonManager::m_fPentaOptionValue_ARCHER[2] * 0.9f);
    EXPECT_EQ(Bytes(record), before) << "the record is only read";
}

TEST_F(RecordOptionsTest, AMissingRecordIsAClearError) {
    std::string error;
    // The folder itself doesn't exist, so Apply must return false with a reason and not start an
    // empty record.
    EXPECT_FALSE(RecordOptions::Apply(folder.path() / "nowhere", error));
    EXPECT_NE(error.find("no player record"), std::string::npos);
}

}  // namespace
}  // namespace qm::sim
