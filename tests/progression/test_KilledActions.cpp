/*
 * Checks that an action writing several keys is all or nothing, by running it in forked children
 * that kill themselves at a chosen point. A child wraps a SqlitePrefs in DyingPrefs, seeds the
 * record, builds the scene, arms the kill and acts, while the parent waits and then reads the
 * record from the folder. Two children without a kill point run first: one stops after the scene
 * and gives the before record, the other finishes, gives the after record and returns its write
 * count as exit code. That count sets how many kill points the loop tries.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/AdsClient.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "platform/TextInput.h"
#include "progression/LobbyEvent.h"
#include "progression/UIGameResult.h"
#include "progression/UIPentagonInfo.h"
#include "progression/UIPentagonInfoPopup.h"
#include "progression/UIPentagonManager.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRuneManager.h"
#include "progression/UIShopBoxOpen.h"
#include "progression/UIShopManager.h"
#include "scenes/GameScene.h"
#include "services/PluginMng.h"
#include "shell/UIManager.h"
#include "shell/UISetNickName.h"
#include "support/LobbyFixture.h"
#include "support/RecordRows.h"
#include "support/TempFolder.h"

namespace qm {
namespace {

// The record as a process dies writing it: SIGKILL just before write N reaches the file, or just
// before the action's commit. Writes before it is armed (the record and scene of the case) pass.
class DyingPrefs : public PrefsStore {
public:
    explicit DyingPrefs(std::unique_ptr<PrefsStore> inner) : inner_(std::move(inner)) {}

    // Call this once the setting up has ended: from here Set counts from 1 and may kill. A
    // killAtWrite of 0 matches no write, because the counter is raised before it is compared.
    void Arm(int killAtWrite, bool killAtCommit) {
        armed_ = true;
        killAtWrite_ = killAtWrite;
        killAtCommit_ = killAtCommit;
    }
    // Counts armed Set calls; Remove, Begin and Rollback pass through without adding to it.
    int Writes() const { return writes_; }

    void Set(std::string_view key, const Value& value) override {
        // The kill comes before inner_->Set, so a killAtWrite of 3 hands on two armed writes and
        // not the third. SIGKILL cannot be caught, so no destructor, rollback or exit handler runs
        // after it.
        if (armed_ && ++writes_ == killAtWrite_) std::raise(SIGKILL);
        inner_->Set(key, value);
    }
    std::optional<Value> Get(std::string_view key) override { return inner_->Get(key); }
    void Remove(std::string_view key) override { inner_->Remove(key); }
    bool Begin() override { return inner_->Begin(); }
    bool Commit() override {
        // Dying here leaves the action's writes handed to the store but not committed. The armed
        // test lets a commit made during the setting up through.
        if (armed_ && killAtCommit_) std::raise(SIGKILL);
        return inner_->Commit();
    }
    void Rollback() override { inner_->Rollback(); }
    bool IsEmpty() override { return inner_->IsEmpty(); }
    bool IsSaving() const override { return inner_->IsSaving(); }
    std::string KeptAside() const override { return inner_->KeptAside(); }

private:
    std::unique_ptr<PrefsStore> inner_;
    bool armed_ = false;
    int killAtWrite_ = 0;
    bool killAtCommit_ = false;
    int writes_ = 0;
};

using test::Describe;
using test::FindComponent;
using test::ReadRecord;
using test::Record;

// One player action that writes several keys: the record it starts from, the scene around it
// (made before the kill is armed) and the action itself.
struct Action {
    const char* name;
    std::function<void()> seed;
    std::function<void()> scene;
    std::function<void()> act;
};

// Actions, their scenes and the backend swap run in the children, so what they change in memory is
// gone with the process and the next fork starts from the fixture's own state.
class KilledActionTest : public test::LobbyFixture {
protected:
    enum class Run { SceneOnly, Whole };
    // An exit status carries 8 bits, so this marker must stay below 256 and above the write
    // counts; the test asserts the second.
    static constexpr int kExitSceneFailed = 200;

    // Runs the case in a child process over a fresh record in dir; a kill point of 0 lets the
    // action end. Returns the child's exit code (its write count) or -1 when it was killed.
    int Fork(const Action& action, const std::filesystem::path& dir, Run run, int killAtWrite,
             bool killAtCommit) {
        // Text still buffered at the fork would exist in both processes and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        // _exit skips static destructors and exit handlers, so the child neither goes on into the
        // rest of the test run nor tears down what it inherited. What the parent will read must be
        // in the file by then.
        if (child == 0) _exit(Child(action, dir, run, killAtWrite, killAtCommit));
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // -1 stands for the planned kill alone. A crash by another signal, such as SIGSEGV, gives
        // -2, which fails the check of each caller.
        if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? -1 : -2;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    static int Child(const Action& action, const std::filesystem::path& dir, Run run, int killAtWrite,
                     bool killAtCommit) {
        auto dying = std::make_unique<DyingPrefs>(std::make_unique<SqlitePrefs>(SqlitePrefs::Options{dir}));
        // Taken before the move empties the unique_ptr, since Arm and Writes are still needed once
        // the store is handed over.
        DyingPrefs* prefs = dying.get();
        PlayerPrefs::SetBackend(std::move(dying));
        // The parent's earlier failures come along with its memory; only new ones are the scene's.
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int failuresBefore = result->total_part_count();
        {
            // One sync for the whole setting up.
            PlayerPrefs::Transaction setUp;
            // Seeding precedes the scene, so objects that read the record as they start find the
            // keys in place. The transaction's scope closes before Arm, which keeps the setting up
            // out of the kill points.
            action.seed();
            action.scene();
        }
        // Checked before anything is armed, so a broken scene comes back as 200 and is not taken
        // for a write count.
        if (result->total_part_count() != failuresBefore) return kExitSceneFailed;
        if (run == Run::SceneOnly) return 0;
        prefs->Arm(killAtWrite, killAtCommit);
        action.act();
        return prefs->Writes();
    }

    static void Lobby() {
        // The Global object is made first and marked to outlive the load, so loading the lobby
        // does not destroy it.
        GameObject::DontDestroyOnLoad(MakeGlobal()->gameObject);
        RegisterLobbyScene();
        SceneManager::LoadSceneImmediate("Lobby");
        Engine::Step();
    }

    // The lobby with a finished video loaded and waiting.
    static void VideoLobby() {
        AdsClient::Reset();
        Lobby();
        Engine::Step();
    }

    // A battle of that scene whose stage and groups stand as given, about to end.
    static void Battle(const char* scene, int stage, int groups) {
        GameObject::DontDestroyOnLoad(MakeGlobal()->gameObject);
        RegisterGameScenes();
        SceneManager::LoadSceneImmediate(scene);
        Engine::Step();
        // The manager is fetched after the load and one frame, so the stage and group numbers
        // given here overwrite whatever the scene's start set.
        GameManager* game = GameManager::_incetance;
        game->StageCount = stage;
        game->_enemyManager->bossMakeCount_PVP_ME = groups;
    }
    static UIGameResult* Result() { return UIManager::_incetance->_uiGameResult; }

    static void Seed(const Record& keys) {
        // std::get_if yields null for a type the variant does not hold, so a key goes through the
        // one setter that fits its type.
        for (const auto& [key, value] : keys) {
            if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *s);
        }
    }
    static std::function<void()> Started(Record keys) {
        // emplace leaves a key that is already there alone: the level reward keeps its
        // PLAYER_LEVEL of 5, while the rows that do not name a level get 1.
        keys.emplace("NEW_PLAYER_01", 1);
        keys.emplace("PLAYER_LEVEL", 1);
        // The lambda holds its own copy of the keys, as it runs after Started has returned.
        return [keys] { Seed(keys); };
    }

    // Whatever a row puts in scene belongs to the before record; whatever it puts in act is open
    // to the kill. The first run seeds nothing and so starts from an empty store. The timer save
    // runs 0.1 s past kSaveInterval so that the interval ends inside the act.
    static std::vector<Action> Actions() {
        const auto nothing = [] {};
        return {
            {"the first run", nothing, nothing, [] { MakeGlobal(); }},
            {"the timer save", Started({{"FREE_PENTA_TIME", 600.0f}, {"FREE_KEY_TIME", 300.0f}}),
             [] { MakeGlobal(); }, [] { Engine::RunSeconds(Global::kSaveInterval + 0.1f); }},
            {"a rune upgrade", Started({{"MY_RUNESTONE", 50}}), Lobby,
             [] {
                 UIRuneManager::m_iCurrentSelectRune = 11;
                 FindComponent<UIRuneManager>()->SetUpgrade();
             }},
            {"a rune reset",
             Started({{"MY_JEWEL", 60},
                      {"MY_RUNESTONE", 3},
                      {"RUNE_LEVEL_11", 5},
                      {"RUNE_LEVEL_12", 2},
                      {"RUNE_LEVEL_61", 1}}),
             Lobby, [] { FindComponent<UIRuneManager>()->ResetRune(); }},
            {"a key purchase", Started({{"MY_JEWEL", 100}}), Lobby, [] { UIShopManager::BuyPvpKey(); }},
            {"a box purchase", Started({{"MY_JEWEL", 200}}), Lobby, [] { UIShopManager::BuyPentaBox(); }},
            {"a box opening", Started({{"MY_JEWEL", 200}}),
             [] {
                 Lobby();
                 // Buying is part of the scene, so its price is already paid in the before record
                 // and the act covers the opening alone.
                 UIShopManager::BuyPentaBox();
             },
             [] { UIManager::_incetance->_uiShopBoxOpen[UIShopBoxOpen::BOUGHT_BOX]->SetClick(); }},
            {"a free key", Started({{"FREE_KEY_TIME", 0.0f}}), VideoLobby,
             [] {
                 UIShopManager::ShowFreePvpKey();
                 // These frames run inside the act, so writes made while the video plays and pays
                 // out are counted and open to the kill too.
                 Engine::RunSeconds(2.0f);
             }},
            {"a free box", Started({{"FREE_PENTA_TIME", 0.0f}}), VideoLobby,
             [] {
                 UIShopManager::ShowFreePentaBox();
                 Engine::RunSeconds(2.0f);
             }},
            {"the co-op reward", Started({{"GAMERESULT_TEAM", 3}}), Lobby,
             [] { FindComponent<LobbyEvent>()->GetReward_TEAM(); }},
            {"a rank reward", Started({{"MY_RANK_EXP", 60}}), Lobby,
             [] { FindComponent<LobbyEvent>()->GetReward_PVP(); }},
            {"a level reward", Started({{"PLAYER_LEVEL", 5}}), Lobby,
             [] { UIManager::_incetance->_uiLevelReward->GetReward(101); }},
            {"discarding an equipped item",
             Started({{"PENTAGON_SLOT_01", std::string("111")}, {"PENTAGON_EQUIP_01", std::string("111,1")}}),
             [] {
                 Lobby();
                 Tap("TabButton_02");
                 // Entry 1 lines up with the item seeded in PENTAGON_SLOT_01. Clicking it here,
                 // unarmed, leaves the removal as the whole act.
                 FindComponent<UIPentagonManager>()->_inventory_PentagonInfo[1]->SetClick();
             },
             [] { FindComponent<UIPentagonManager>()->_uiPentagonInfoPopup->SetRemove(); }},
            {"a nickname", Started({}), Lobby,
             [] {
                 auto* window = FindComponent<UISetNickName>();
                 window->_inputText->SetValue("Archer");
                 window->OnClick();
             }},
            {"a co-op result with level-ups", Started({{"GAMERESULT_TEAM", 1}}),
             [] { Battle("Game_Team", 20, 0); }, [] { Result()->ShowGameResult(UIGameResult::RESULT_TEAM); }},
            {"a duel result with a level-up", Started({{"MY_RANK_EXP", 40}}),
             [] { Battle("Game_Pvp", 0, 10); },
             [] { Result()->ShowGameResult(UIGameResult::RESULT_PVP_WIN); }},
            {"a gem pack", Started({{"MY_JEWEL", 5}}), nothing,
             [] {
                 // The store object is created within the act, so anything it writes on being
                 // added counts as well.
                 auto* store = GameObject::Create("PluginMng")->AddComponent<PluginMng>();
                 IPurchaseClient::Product pack;
                 pack.definition.id = PluginMng::S_Product_Name[1];
                 pack.transactionID = "GPA.0001";
                 store->ProcessPurchase(pack);
             }},
        };
    }
};

// However the process ends while an action is writing, the next start finds the record either as
// before the action or as after it: nothing paid for nothing, nothing paid twice.
TEST_F(KilledActionTest, AKillAtAnyWriteLeavesTheRecordAsBeforeOrAsAfter) {
    for (const Action& action : Actions()) {
        SCOPED_TRACE(action.name);
        test::TempFolder beforeDir;
        // Any other code, kExitSceneFailed included, stops the test here, before a wrong before
        // record is used.
        ASSERT_EQ(Fork(action, beforeDir.path(), Run::SceneOnly, 0, false), 0);
        const Record before = ReadRecord(beforeDir.path());

        test::TempFolder afterDir;
        const int writes = Fork(action, afterDir.path(), Run::Whole, 0, false);
        const Record after = ReadRecord(afterDir.path());
        // A single write is whole by itself, so a row has a point only from two up. A child that
        // died fails here too, with -1 or -2.
        ASSERT_GE(writes, 2) << "the action writes several keys";
        ASSERT_LT(writes, kExitSceneFailed);
        // With equal records the comparison below could not tell an action undone from one done.
        ASSERT_NE(before, after);

        // Just before each write, and just before the commit.
        for (int kill = 1; kill <= writes + 1; ++kill) {
            SCOPED_TRACE("killed at write " + std::to_string(kill));
            // A fresh folder per kill keeps one dead child's leftovers out of the next run.
            test::TempFolder dir;
            const bool atCommit = kill > writes;
            // The child must really have died; one that ended normally would leave the after
            // record and pass the comparison without testing anything.
            EXPECT_EQ(Fork(action, dir.path(), Run::Whole, atCommit ? 0 : kill, atCommit), -1);
            const Record found = ReadRecord(dir.path());
            // Whole records are compared, so repeated runs must write equal values. Forking helps
            // here: the children start from the same parent memory.
            EXPECT_TRUE(found == before || found == after)
                << "found:  " << Describe(found) << "\nbefore: " << Describe(before)
                << "\nafter:  " << Describe(after);
        }
    }
}

}  // namespace
}  // namespace qm
