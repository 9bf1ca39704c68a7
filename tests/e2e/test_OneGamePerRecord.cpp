#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "platform/SqlitePrefs.h"
#include "record/RecordCommand.h"
#include "record/RecordTransfer.h"
#include "support/TempFolder.h"

namespace qm::drive {
namespace {

namespace fs = std::filesystem;

constexpr const char* kToLobby = "wait 9\npress g_GameStartButton\nwait 4\n";

// A script that arrives through a pipe, so a session can be kept running: the first read says on
// `ready` that the session has opened its record and waits for its commands.
class PipedScript : public std::streambuf {
public:
    PipedScript(int scriptFd, int readyFd) : scriptFd_(scriptFd), readyFd_(readyFd) {}

protected:
    int_type underflow() override {
        if (readyFd_ >= 0) {
            const char ready = 'r';
            if (::write(readyFd_, &ready, 1) != 1) return traits_type::eof();
            ::close(readyFd_);
            readyFd_ = -1;
        }
        const ssize_t got = ::read(scriptFd_, buffer_, sizeof buffer_);
        if (got <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int scriptFd_;
    int readyFd_;
    char buffer_[256];
};

// Two copies of the game on one data folder: a `drive` session in a process of its own, held open
// while this process tries what a second window, a second session or a restore would.
class OneGamePerRecordTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    DriveOptions Options() const {
        DriveOptions options;
        options.dataDir = folder.path().string();
        return options;
    }

    struct Outcome {
        int exit = -1;
        std::vector<nlohmann::json> lines;
    };
    Outcome Drive(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        Outcome outcome;
        outcome.exit = DriveSession::Run(Options(), in, out);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            outcome.lines.push_back(nlohmann::json::parse(line));
        return outcome;
    }

    // Starts the other copy and returns once it holds the record; its script is sent by Finish.
    void StartOtherCopy() {
        int script[2];
        int ready[2];
        ASSERT_EQ(::pipe(script), 0);
        ASSERT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(script[1]);
            ::close(ready[0]);
            PipedScript piped(script[0], ready[1]);
            std::istream in(&piped);
            std::ofstream out(scratch / "other.jsonl");
            ::_exit(DriveSession::Run(Options(), in, out));
        }
        ::close(script[0]);
        ::close(ready[1]);
        scriptFd_ = script[1];
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the other copy did not start";
        ::close(ready[0]);
    }

    // The other copy plays its script to the end; its exit.
    int FinishOtherCopy(const std::string& text) {
        const ssize_t put = ::write(scriptFd_, text.data(), text.size());
        EXPECT_EQ(put, static_cast<ssize_t>(text.size()));
        ::close(scriptFd_);
        int status = 0;
        EXPECT_EQ(::waitpid(child_, &status, 0), child_);
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void KillOtherCopy() {
        ::kill(child_, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child_, &status, 0), child_);
        EXPECT_TRUE(WIFSIGNALED(status));
        child_ = -1;
        ::close(scriptFd_);
    }

    struct Command {
        int exit = -1;
        std::string out;
        std::string err;
    };
    Command Record(std::vector<std::string> words) {
        words.insert(words.begin(), {"quellmark", "record"});
        words.insert(words.end(), {"--data-dir", folder.path().string()});
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        CLI::App app;
        record::RecordCommand command(app);
        app.parse(static_cast<int>(argv.size()), argv.data());
        Command outcome;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        outcome.exit = command.Run();
        outcome.out = testing::internal::GetCapturedStdout();
        outcome.err = testing::internal::GetCapturedStderr();
        return outcome;
    }

    int Gems() {
        SqlitePrefs record(SqlitePrefs::Options{.dataDir = folder.path(), .readOnly = true});
        return record::RecordTransfer::Export(record)["keys"].value("MY_JEWEL", -1);
    }

    test::TempFolder folder, scratch;
    pid_t child_ = -1;
    int scriptFd_ = -1;
};

TEST_F(OneGamePerRecordTest, WhileOneCopyPlaysAnotherIsRefusedARestoreWaitsAndABackupReads) {
    ASSERT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
    {
        SqlitePrefs record(SqlitePrefs::Options{folder.path()});
        record.Set("MY_JEWEL", 200);
    }
    const std::string backup = (scratch / "backup.json").string();
    std::ofstream(backup) << R"({"keys": {"MY_JEWEL": 999}, "damaged": []})";

    StartOtherCopy();
    Outcome second = Drive(kToLobby);
    EXPECT_EQ(second.exit, DriveSession::kCannotStart);
    ASSERT_FALSE(second.lines.empty());
    EXPECT_NE(second.lines.back().value("error", "").find("in use by another copy of the game"),
              std::string::npos)
        << second.lines.back();

    Command restore = Record({"import", backup});
    EXPECT_EQ(restore.exit, 2);
    EXPECT_NE(restore.err.find("in use by another copy of the game"), std::string::npos) << restore.err;
    EXPECT_NE(restore.err.find("nothing was written"), std::string::npos) << restore.err;

    Command export_ = Record({"export"});
    EXPECT_EQ(export_.exit, 0) << export_.err;
    EXPECT_EQ(nlohmann::json::parse(export_.out)["keys"]["MY_JEWEL"], 200);

    // The copy that holds the record buys a box; nothing the others tried has undone it.
    const std::string buy =
        "press TabButton_01\npress SHOP_BUY_PENTA\npress Popup_TypeB/Button_Confirm\nwait 1\n"
        "press BoxReward11/Box\nwait 3\n";
    EXPECT_EQ(FinishOtherCopy(std::string(kToLobby) + buy), DriveSession::kOk);
    EXPECT_EQ(Gems(), 80);

    // Once it has ended, the record is free for the next copy and for a restore.
    EXPECT_EQ(Record({"import", backup}).exit, 0);
    EXPECT_EQ(Gems(), 999);
    EXPECT_EQ(Drive(kToLobby).exit, DriveSession::kOk);
}

TEST_F(OneGamePerRecordTest, AKilledCopyLeavesTheRecordFree) {
    StartOtherCopy();
    KillOtherCopy();
    Outcome next = Drive(std::string(kToLobby) + "expect lbl_myPearl 0\n");
    EXPECT_EQ(next.exit, DriveSession::kOk) << (next.lines.empty() ? nlohmann::json() : next.lines.back());
}

}  // namespace
}  // namespace qm::drive
