#pragma once

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "drive/DriveOptions.h"
#include "drive/DriveScript.h"
#include "platform/RecordLock.h"

namespace qm {
class GameObject;
class ScriptedAdsClient;
class ScriptedPurchaseClient;
class ScriptedVideoNetwork;
}  // namespace qm

namespace qm::frontend {
class ScreenCapture;
}  // namespace qm::frontend

namespace qm::session {
class GameSession;
}  // namespace qm::session

namespace qm::drive {

class DriveGameServices;

// One scripted session of the whole game: the title scene first, then one command a line, with
// the player record in the data folder so that the next session continues it. Observations and
// failures go out as JSON lines.
class DriveSession {
public:
    enum Exit { kOk = 0, kFailed = 1, kCannotStart = 2 };

    // Reads and checks the whole script, then runs it to its end, its first failure or the game's
    // quit. With a capture, each `screenshot NAME` writes options.renderDir/NAME.png; without one the
    // command is accepted and draws nothing.
    static int Run(const DriveOptions& options, std::istream& script, std::ostream& out,
                   frontend::ScreenCapture* capture = nullptr);

private:
    DriveSession(const DriveOptions& options, std::ostream& out, frontend::ScreenCapture* capture);
    ~DriveSession();

    bool Open();
    int Play(std::istream& input);
    // False (with the failure written) when the command fails the run.
    bool Execute(const DriveCommandLine& line);
    void EnsureStarted();

    GameObject* Find(const std::string& name);
    bool Press(const std::string& name);
    bool Drag(const std::string& from, const std::string& to);
    bool Key(const std::string& name);
    bool WriteTrace();
    bool Expect(const std::string& name, const std::string& text);
    bool Screenshot(const std::string& name);
    void Dump();

    bool Fail(const std::string& message);
    void Write(nlohmann::ordered_json line);

    const DriveOptions& options_;
    std::ostream& out_;
    frontend::ScreenCapture* capture_ = nullptr;
    int line_ = 0;
    bool started_ = false;
    DriveGameServices* services_ = nullptr;
    ScriptedAdsClient* ads_ = nullptr;
    ScriptedVideoNetwork* network_ = nullptr;
    ScriptedPurchaseClient* purchases_ = nullptr;
    std::ofstream traceFile_;  ///< when a trace is asked for
    RecordLock lock_;          ///< the data folder, held until the session has closed the record
    std::unique_ptr<session::GameSession> session_;
};

}  // namespace qm::drive
