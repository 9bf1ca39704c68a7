/*
 * Runs player actions of the lobby against a record kept in SQLite, failing one disk call per run,
 * and checks that an action is either wholly saved or wholly absent. A wrapper registered as
 * SQLite's default file layer counts the calls made during an action and fails the chosen one.
 * Each parameter supplies a starting record, a scene, an act and a delivery check, and one helper
 * plays them in a new folder and reports record, delivery, toast and memory. The test first plays
 * without the act, then without a failure to learn the number of calls, then once for each call.
 * The wrapper has to be in place before the backend opens and must outlive it.
 */
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AdsClient.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "platform/TextInput.h"
#include "progression/CommonInfo.h"
#include "progression/LobbyEvent.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRewardManager.h"
#include "progression/UIRuneManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "services/PluginMng.h"
#include "services/Utility.h"
#include "shell/LobbyManager.h"
#include "shell/UIManager.h"
#include "shell/UISetNickName.h"
#include "support/LobbyFixture.h"
#include "support/RecordRows.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// Stands between SQLite and the disk while it lives and, once armed, fails one chosen I/O call (a
// read, write, truncate or sync of any of the record's files) as a flaky disk would, counting the
// calls on the way. Connections opened under it must be closed before it ends.
class OneFailedCall {
public:
    OneFailedCall() {
        // Null asks for the current default VFS. Its copy keeps szOsFile and every other function,
        // so the real xOpen can build its file object in the memory SQLite allots. Registering
        // with 1 makes the copy the default, used by connections that name no VFS.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "one-failed-call";
        vfs_.xOpen = &Open;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~OneFailedCall() {
        // The copy is a member, so SQLite must let go of it before it is destroyed. Registering
        // the real VFS again with 1 makes it the default once more.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        current_ = nullptr;
    }
    OneFailedCall(const OneFailedCall&) = delete;
    OneFailedCall& operator=(const OneFailedCall&) = delete;

    // Counts from 0 again; call `failing` (0: none) fails.
    void Arm(int failing) {
        // Calls are numbered from 1, because the counter rises before it is compared, so 0 matches
        // no call.
        armed_ = true;
        calls_ = 0;
        failing_ = failing;
    }
    // Counting stops as well, so Calls() keeps the number reached while armed.
    void Disarm() { armed_ = false; }
    int Calls() const { return calls_; }

private:
    // A file layer's own method table beside a copy of it whose read, write, truncate and sync go
    // through the counter.
    struct Methods {
        const sqlite3_io_methods* real;
        sqlite3_io_methods counted;
    };
    // Open files point into this table, so its entries must not move. Being static, it fills once
    // and serves each later OneFailedCall. It holds eight different method tables; a file with a
    // ninth would keep its own methods and go uncounted.
    static inline std::array<Methods, 8> known_{};

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        // The real VFS gets itself as its argument, not the copy. A file that failed to open, or
        // that has no methods, is passed back untouched.
        int code = current_->real_->xOpen(current_->real_, name, file, flags, outFlags);
        if (code != SQLITE_OK || file->pMethods == nullptr) return code;
        for (Methods& methods : known_) {
            // Slots fill in order, so the first empty one means this table is new. The check below
            // then matches the slot just filled. With table A in slot 0, a file using B passes
            // slot 0, fills slot 1 and stops there.
            if (methods.real == nullptr) {
                methods.real = file->pMethods;
                methods.counted = *file->pMethods;
                // Only these four are replaced; locking, file size and the rest still go straight
                // to the real functions.
                methods.counted.xRead = &Read;
                methods.counted.xWrite = &Write;
                methods.counted.xTruncate = &Truncate;
                methods.counted.xSync = &Sync;
            }
            if (methods.real == file->pMethods) {
                file->pMethods = &methods.counted;
                break;
            }
        }
        return code;
    }
    static const sqlite3_io_methods* RealOf(const sqlite3_file* file) {
        for (const Methods& methods : known_) {
            // Compares addresses, since the file's method pointer was set to the address of a
            // counted copy when it was opened.
            if (&methods.counted == file->pMethods) return methods.real;
        }
        return file->pMethods;
    }
    // Whether this call is the one to fail.
    static bool Fails() {
        if (current_ == nullptr || !current_->armed_) return false;
        // Equality, not "at least", makes exactly one call fail: with failing_ at 3, calls 1 and 2
        // pass, 3 fails and 4 onwards pass, so a retry or rollback finds a working disk.
        return ++current_->calls_ == current_->failing_;
    }

    static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        // A failed call returns before the real one is reached, so nothing is read or changed on
        // disk. The same holds for the three below.
        if (Fails()) return SQLITE_IOERR_READ;
        return RealOf(file)->xRead(file, data, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (Fails()) return SQLITE_IOERR_WRITE;
        return RealOf(file)->xWrite(file, data, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (Fails()) return SQLITE_IOERR_TRUNCATE;
        return RealOf(file)->xTruncate(file, size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        if (Fails()) return SQLITE_IOERR_FSYNC;
        return RealOf(file)->xSync(file, flags);
    }

    // SQLite's callbacks are plain functions with no object of their own, so they find the armed
    // instance here. Only one instance may live at a time.
    static inline OneFailedCall* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    bool armed_ = false;
    int calls_ = 0;
    int failing_ = 0;
};

using test::Describe;
using test::FindComponent;
using test::ReadRecord;
using test::Record;

std::string Numbered(const char* prefix, int n) {
    char key[40];
    // Pads to two digits, as the record's keys are: PENTAGON_SLOT_ and 1 give PENTAGON_SLOT_01,
    // and 12 gives PENTAGON_SLOT_12.
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

template <class T>
T Stored(const Record& record, const std::string& key, T otherwise) {
    // The fallback's type picks the type looked for: 0 reads an int, 0.0f a float, std::string() a
    // string. A missing key and a value of another type both give the fallback.
    auto found = record.find(key);
    if (found == record.end() || !std::holds_alternative<T>(found->second)) return otherwise;
    return std::get<T>(found->second);
}

bool RewardPopupShown() {
    UIManager* ui = UIManager::_incetance;
    return ui != nullptr && ui->_uiRewardManager != nullptr && ui->_uiRewardManager->gameObject->activeSelf();
}
bool BoxShown(int kind) {
    UIShopBoxOpen* box = UIManager::_incetance->_uiShopBoxOpen[kind];
    return box->gameObject->activeInHierarchy();
}

// One player action that writes several keys: the record it starts from, the lobby state around it
// (made before the disk is armed), the action, and what the player is handed when it happens.
struct Action {
    const char* name;
    Record seed;
    std::function<void()> scene;
    // Both scene and act run in the lobby, but only act runs with the disk armed; delivered is
    // asked afterwards, while the lobby still stands.
    std::function<void()> act;
    std::function<bool()> delivered;
};

// GoogleTest finds this by its name and signature and prints the action's name in failure
// messages.
void PrintTo(const Action& action, std::ostream* out) {
    *out << action.name;
}

class FailedWriteTest : public test::LobbyFixture, public ::testing::WithParamInterface<Action> {
protected:
    struct Run {
        Record stored;  ///< the record as the next start reads it
        bool delivered = false;
        bool told = false;   ///< the toast says the action was not saved
        std::string memory;  ///< where the game's memory differs from the record; empty when nowhere
    };

    // The action over a fresh record in its own folder, with I/O call `failing` failed (0: none).
    Run Play(const Action& action, int failing, int* calls) {
        Run run;
        test::TempFolder folder;
        {
            // Declared after the folder and before the backend is set, so the connection opens
            // through the wrapper, and the wrapper ends before the folder does.
            OneFailedCall disk;
            Fresh();
            PlayerPrefs::SetBackend(std::make_unique<SqlitePrefs>(SqlitePrefs::Options{folder.path()}));
            {
                PlayerPrefs::Transaction setUp;
                Record seed = action.seed;
                // emplace keeps a key the action has already seeded: LevelReward starts at
                // PLAYER_LEVEL 5, the others at 1.
                seed.emplace("NEW_PLAYER_01", 1);
                seed.emplace("PLAYER_LEVEL", 1);
                for (const auto& [key, value] : seed) PlayerPrefs::Backend().Set(key, value);
            }
            // Loading the lobby scene would otherwise take the global object away with the old
            // scene.
            GameObject::DontDestroyOnLoad(MakeGlobal()->gameObject);
            RegisterLobbyScene();
            SceneManager::LoadSceneImmediate("Lobby");
            Engine::Step();
            Engine::Step();
            action.scene();
            disk.Arm(failing);
            action.act();
            // Still armed, so writes the action leaves to the next frame are counted and can fail
            // too.
            Engine::Step();
            disk.Disarm();
            if (calls != nullptr) *calls = disk.Calls();
            run.delivered = action.delivered();
            run.told = ToastText() == "Could not be saved; nothing has changed";
            // Dropping the backend closes its connection, so the record is read from the files
            // alone. Memory is compared before the engine is reset, because the shown totals are
            // read from live labels.
            PlayerPrefs::SetBackend(nullptr);
            run.stored = ReadRecord(folder.path());
            run.memory = MemoryAgainst(run.stored);
            Engine::Reset();
        }
        return run;
    }

    // A new run of the game: an empty world, nothing in memory.
    void Fresh() {
        Engine::Reset();
        ResetServices();
        AdsClient::Reset();
        ForgetMemory();
        // Play compares the toast with its English text.
        UserInfo::m_szUserLanguage = "English";
    }

    // What the game holds in memory of the record, and the totals it shows, against the record.
    static std::string MemoryAgainst(const Record& stored) {
        std::string differs;
        // An empty position in memory matches a key that is missing or holds an empty string.
        for (int n = 1; n <= 60; ++n) {
            if (PentagonData::m_Pentagon_InvenData[n] !=
                Stored(stored, Numbered("PENTAGON_SLOT_", n), std::string()))
                differs += "inventory position " + std::to_string(n) + "; ";
        }
        for (int n = 1; n <= 6; ++n) {
            if (PentagonData::m_Pentagon_EquipData[n] !=
                Stored(stored, Numbered("PENTAGON_EQUIP_", n), std::string()))
                differs += "equip slot " + std::to_string(n) + "; ";
        }
        for (int index = 0; index < 100; ++index) {
            // Not every number below 100 names a rune, so the gaps are skipped.
            if (!UIRuneManager::IsRuneIndex(index)) continue;
            if (UIRuneManager::m_iRuneLevel[index] !=
                Stored(stored, "RUNE_LEVEL_" + std::to_string(index), 0))
                differs += "rune " + std::to_string(index) + "; ";
        }
        for (int n = 1; n <= 12; ++n) {
            if (UILevelReward::m_iLevelRewardBasic[n] !=
                Stored(stored, Numbered("LEVEL_REWARD_BASIC_", n), 0))
                differs += "basic reward " + std::to_string(n) + "; ";
        }
        // A free offer is available in memory exactly when the record says so.
        if ((Global::m_fFreePentaBoxReaminTime > 0.0f) != (Stored(stored, "FREE_PENTA_TIME", 0.0f) > 0.0f))
            differs += "free box timer; ";
        // Only the side of zero is compared: 30.0 in memory agrees with 28.5 in the record, but
        // 0.0 does not.
        if ((Global::m_fFreeKeyReaminTime > 0.0f) != (Stored(stored, "FREE_KEY_TIME", 0.0f) > 0.0f))
            differs += "free key timer; ";
        if (CommonInfo* info = CommonInfo::_incetance) {
            // The label's text is compared in its formatted form, so a total that was saved but
            // not redrawn, or redrawn but not saved, shows up here.
            if (info->lbl_myPearl->text != Utility::SetComma(Stored(stored, "MY_JEWEL", 0)))
                differs += "gems shown; ";
            if (info->lbl_myRuneStone->text != Utility::SetComma(Stored(stored, "MY_RUNESTONE", 0)))
                differs += "rune stones shown; ";
        }
        return differs;
    }
};

// The gem pack's answer to the store, for its delivery check: Complete consumes the paid order.
IPurchaseClient::ProcessingResult gPackAnswer = IPurchaseClient::ProcessingResult::Pending;

// Each entry gives name, seed, scene, act and delivered, in that order. An act must make the same
// disk calls and write the same values each time it is played, since runs are compared with one
// another.
const Action kActions[] = {
    {"BoxPurchase",
     {{"MY_JEWEL", 200}},
     [] {},
     [] { UIShopManager::BuyPentaBox(); },
     [] { return BoxShown(UIShopBoxOpen::BOUGHT_BOX); }},
    {"BoxOpening",
     {{"MY_JEWEL", 200}},
     [] { UIShopManager::BuyPentaBox(); },
     [] { UIManager::_incetance->_uiShopBoxOpen[UIShopBoxOpen::BOUGHT_BOX]->SetClick(); },
     [] {
         // The box was bought in the scene, before the disk was armed, so the purchase belongs to
         // the starting record and only the opening is put to the test.
         return UIManager::_incetance->_uiShopBoxOpen[UIShopBoxOpen::BOUGHT_BOX]->g_OpenCard->activeSelf();
     }},
    {"KeyPurchase", {{"MY_JEWEL", 100}}, [] {}, [] { UIShopManager::BuyPvpKey(); }, RewardPopupShown},
    {"FreeKey",
     {{"FREE_KEY_TIME", 0.0f}},
     [] {},
     [] {
         UIShopManager::ShowFreePvpKey();
         // Two seconds of frames run inside the act, so writes made after the call returns are
         // also counted and can be failed.
         Engine::RunSeconds(2.0f);
     },
     RewardPopupShown},
    {"FreeBox",
     {{"FREE_PENTA_TIME", 0.0f}},
     [] {},
     [] {
         UIShopManager::ShowFreePentaBox();
         Engine::RunSeconds(2.0f);
     },
     [] { return BoxShown(UIShopBoxOpen::FREE_BOX); }},
    {"RuneUpgrade",
     {{"MY_RUNESTONE", 50}},
     [] {},
     [] {
         // SetUpgrade takes no argument; the rune is chosen through this static, so it must be set
         // first.
         UIRuneManager::m_iCurrentSelectRune = 11;
         FindComponent<UIRuneManager>()->SetUpgrade();
     },
     [] { return UIRuneManager::m_iRuneLevel[11] > 0; }},
    {"RuneReset",
     {{"MY_JEWEL", 60}, {"MY_RUNESTONE", 3}, {"RUNE_LEVEL_11", 5}, {"RUNE_LEVEL_61", 1}},
     [] {},
     [] { FindComponent<UIRuneManager>()->ResetRune(); },
     [] { return UIRuneManager::m_iRuneLevel[11] == 0; }},
    {"LevelReward",
     {{"PLAYER_LEVEL", 5}},
     [] {},
     [] { UIManager::_incetance->_uiLevelReward->GetReward(1); },
     RewardPopupShown},
    {"CoopReward",
     {{"GAMERESULT_TEAM", 3}},
     [] {},
     [] { FindComponent<LobbyEvent>()->GetReward_TEAM(); },
     RewardPopupShown},
    {"RankReward",
     {{"MY_RANK_EXP", 60}},
     [] {},
     [] { FindComponent<LobbyEvent>()->GetReward_PVP(); },
     RewardPopupShown},
    {"DiscardingAnEquippedItem",
     {{"PENTAGON_SLOT_01", std::string("111")}, {"PENTAGON_EQUIP_01", std::string("111,1")}},
     [] {
         // The item is reached as a player would: open its tab, let a frame pass, then click
         // inventory position 1 so that the popup is about that item.
         for (GameObject* object : Engine::Objects()) {
             if (object->name == "TabButton_02") Input::ClickObject(object);
         }
         Engine::Step();
         FindComponent<UIPentagonManager>()->_inventory_PentagonInfo[1]->SetClick();
     },
     [] { FindComponent<UIPentagonManager>()->_uiPentagonInfoPopup->SetRemove(); },
     [] { return FindComponent<UIPentagonManager>()->_inventory_PentagonInfo[1] == nullptr; }},
    {"Nickname",
     {},
     [] {},
     [] {
         auto* window = FindComponent<UISetNickName>();
         window->_inputText->SetValue("Archer");
         window->OnClick();
     },
     [] { return FindComponent<UISetNickName>()->_uiPlayerInfo->lbl_NickName->text == "Archer"; }},
    {"GemPack",
     {{"MY_JEWEL", 5}},
     [] {},
     [] {
         auto* store = GameObject::Create("PluginMng")->AddComponent<PluginMng>();
         IPurchaseClient::Product pack;
         pack.definition.id = PluginMng::S_Product_Name[1];
         pack.transactionID = "GPA.0001";
         // Complete tells the store the order is finished and need not be delivered again, so that
         // answer without the gems in the record would lose a paid pack.
         gPackAnswer = store->ProcessPurchase(pack);
     },
     [] { return gPackAnswer == IPurchaseClient::ProcessingResult::Complete; }},
    {"DuelEntry",
     {{"GAMEKEY_PVP", 1}},
     [] {},
     [] { LobbyManager::_incetance->PlayPvpMode(); },
     [] { return LobbyManager::_incetance->bEnterFlag; }},
};

// One I/O call failed at every point of an action: the record is as before it or as after it,
// nothing is handed to the player that the record does not hold as paid for, the game's memory and
// the totals it shows follow the record, and the player is told when the action was not saved.
TEST_P(FailedWriteTest, OneFailedCallAtAnyPointDeliversNothingUnpaid) {
    const Action& action = GetParam();
    int calls = 0;
    // The scene still runs and only the act is emptied, so this record includes whatever the scene
    // itself wrote.
    const Run before =
        Play(Action{action.name, action.seed, action.scene, [] {}, [] { return false; }}, 0, nullptr);
    const Run after = Play(action, 0, &calls);
    // These make the loop below meaningful: without a failure the action must deliver, change the
    // record, leave memory in step, show no failure toast and reach the disk at least once.
    ASSERT_TRUE(after.delivered);
    ASSERT_NE(before.stored, after.stored);
    ASSERT_EQ(after.memory, "");
    ASSERT_FALSE(after.told);
    ASSERT_GT(calls, 0);

    // If the clean run made 12 calls, the action is played 12 more times, each from a new folder
    // with the next call failing.
    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("I/O call " + std::to_string(failing) + " of " + std::to_string(calls) + " failed");
        const Run run = Play(action, failing, nullptr);
        // A failed call need not lose the action, so either record is accepted; which one was
        // found decides what the checks below expect.
        const bool wasBefore = run.stored == before.stored;
        EXPECT_TRUE(wasBefore || run.stored == after.stored)
            << "found:  " << Describe(run.stored) << "\nbefore: " << Describe(before.stored)
            << "\nafter:  " << Describe(after.stored);
        // Only this direction is an error here: an action that was saved may pass without its
        // delivery having been seen.
        EXPECT_FALSE(wasBefore && run.delivered) << "handed over without being stored";
        EXPECT_EQ(run.told, wasBefore) << "the player is told exactly when it was not saved";
        EXPECT_EQ(run.memory, "") << "memory differs from the record";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAction, FailedWriteTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             // GoogleTest builds the test's name from this, so action names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm
