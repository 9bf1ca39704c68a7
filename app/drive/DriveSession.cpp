/*
 * Plays a checked script against the running game and reports as JSON, one object a line. Open
 * prepares the folders, the player record, the game session and the scripted services; Play then
 * parses the text and hands each command to Execute, which drives input or steps frames. The
 * current script line is shared state that the reports carry. The title scene opens late, at the
 * first command that needs it, so that service answers can be set before it. Helpers that fail
 * write their own error line and return false, which ends the run.
 */
#include "drive/DriveSession.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>

#include "battle/HotKeys.h"
#include "drive/DriveGameServices.h"
#include "drive/DriveScript.h"
#include "frontend/ScreenCapture.h"
#include "platform/AdsClient.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameServices.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PurchaseClient.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/Time.h"
#include "platform/VideoNetwork.h"
#include "session/DataFolderRecord.h"
#include "session/GameSession.h"

namespace qm::drive {

namespace {

// Builds the name path from the root down by putting each parent's name in front: an object C
// under B under A gives "A/B/C".
std::string PathOf(const GameObject* object) {
    std::string path = object->name;
    for (const GameObject* at = object->parent(); at != nullptr; at = at->parent())
        path = at->name + "/" + path;
    return path;
}

}  // namespace

// The capture is borrowed and may be null; it must outlive this call.
int DriveSession::Run(const DriveOptions& options, std::istream& script, std::ostream& out,
                      frontend::ScreenCapture* capture) {
    DriveSession session(options, out, capture);
    if (!session.Open()) return kCannotStart;
    return session.Play(script);
}

DriveSession::DriveSession(const DriveOptions& options, std::ostream& out, frontend::ScreenCapture* capture)
    : options_(options), out_(out), capture_(capture) {}

DriveSession::~DriveSession() = default;

// Each step that can fail comes before the game session is made. On false the error has already
// been written, and Run gives up without reading the script.
bool DriveSession::Open() {
    if (capture_ != nullptr) {
        std::error_code error;
        if (options_.renderDir.empty()) return Fail("pictures need a render folder");
        std::filesystem::create_directories(options_.renderDir, error);
        // An existing folder is no error for create_directories, so the second test catches a path
        // that exists as something else.
        if (error || !std::filesystem::is_directory(options_.renderDir))
            return Fail("cannot use the render folder " + options_.renderDir);
    }
    // The lock is handed to a member, so it is held as long as this session object and not just
    // for this call.
    session::DataFolderRecord opened = session::DataFolderRecord::Open(options_.dataDir, lock_);
    if (opened.record == nullptr) return Fail(opened.error);
    if (!options_.tracePath.empty()) {
        // Truncation drops an earlier trace of the same name, even if the script then turns out to
        // be faulty.
        traceFile_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile_) return Fail("cannot write the trace " + options_.tracePath);
    }
    session::GameSession::Options options;
    options.record = std::move(opened.record);
    options.language = options_.language;
    options.seed = options_.seed;
    options.replayFolder = opened.folder / "replays";
    options.scriptedServices = true;
    // The game session gets a pointer to the member stream, so the stream must stay open and in
    // place while the session writes events.
    if (traceFile_.is_open()) options.trace = &traceFile_;
    session_ = std::make_unique<session::GameSession>(std::move(options));
    // The platform's stand-ins, scripted by the session's commands.
    auto services = std::make_unique<DriveGameServices>();
    // The plain pointer is taken before ownership moves to GameServices. It is good only while
    // that object stays the current one; the signin command uses it.
    services_ = services.get();
    GameServices::SetCurrent(std::move(services));
    ads_ = &AdsClient::Reset();
    network_ = &VideoNetwork::Reset();
    purchases_ = &PurchaseClient::Reset();
    return true;
}

int DriveSession::Play(std::istream& input) {
    // The whole script is read and checked first: a fault on any line runs nothing.
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    if (input.bad()) return Fail("cannot read the script");
    const DriveScript script = ParseDriveScript(text);
    if (!script.ok()) {
        line_ = script.errorLine;
        Fail(script.error);
        return kFailed;
    }
    // Commands run in script order and the first failure ends the run, with the trace flushed and
    // no end line written.
    for (const DriveCommandLine& command : script.commands) {
        line_ = command.line;
        if (!Execute(command)) {
            WriteTrace();
            return kFailed;
        }
        // The game asked to quit (the quit popup's confirm, the title's exit): the session ends there.
        if (Application::quitRequested) break;
    }
    // A script with nothing but service answers, or no commands at all, still opens the title
    // scene here, so the end line has a scene to name.
    EnsureStarted();
    if (!WriteTrace()) return kFailed;
    nlohmann::ordered_json end{{"end", true}};
    // The key is present only after a quit; a reader should test for it and not expect false.
    if (Application::quitRequested) end["quit"] = true;
    end["scene"] = SceneManager::ActiveSceneName();
    end["frames"] = Time::frameCount;
    end["seconds"] = Time::timeAsDouble;
    Write(std::move(end));
    return kOk;
}

// Returns false only when the command failed and its error line is written. It relies on the
// parser for argument counts and choices: words[0] and, for a drag, words[2] are read without a
// check.
bool DriveSession::Execute(const DriveCommandLine& line) {
    const std::vector<std::string>& words = line.words;
    const std::string& command = words[0];
    const std::string what = words.size() > 1 ? words[1] : "";

    // The platform's answers are set before the title scene opens, which asks for the sign-in at once.
    if (command == "signin") {
        using SignIn = ScriptedGameServices::SignIn;
        services_->Script(what == "ok"     ? SignIn::Succeeds
                          : what == "fail" ? SignIn::Fails
                                           : SignIn::NeverAnswers);
        return true;
    }
    if (command == "video") {
        if (what == "ready" || what == "none") {
            ads_->fillsVideo = what == "ready";
            network_->ready = what == "ready";
        } else if (what == "finished") {
            ads_->outcome = ScriptedAdsClient::Outcome::Finished;
            network_->result = IVideoNetwork::ShowResult::Finished;
        } else if (what == "skipped") {
            ads_->outcome = ScriptedAdsClient::Outcome::Skipped;
            network_->result = IVideoNetwork::ShowResult::Skipped;
        } else {
            ads_->outcome = ScriptedAdsClient::Outcome::Failed;
            network_->result = IVideoNetwork::ShowResult::Failed;
        }
        return true;
    }
    // "purchase ok ORDER" makes the store name every purchase ORDER, as a store that delivers
    // one purchase twice does; "purchase again" has it report its last purchase once more.
    if (command == "purchase") {
        if (what == "again")
            return purchases_->ReportLastPurchaseAgain() || Fail("purchase again: nothing was bought yet");
        purchases_->purchaseSucceeds = what == "ok";
        // Without a third word the order name is cleared, so a plain "purchase ok" undoes the name
        // an earlier command set.
        purchases_->orderId = words.size() == 3 ? words[2] : "";
        return true;
    }

    // The service commands above have returned by now; everything from here on needs a running
    // scene.
    EnsureStarted();
    if (command == "wait") {
        // As Engine::RunSeconds counts, but it stops at a quit. A paused battle's time stands still:
        // its wait is shown frames, as a window's would be.
        if (Time::timeScale <= 0.0f) {
            // Seconds become the nearest whole number of frames: if a frame were 0.02 seconds, a
            // wait of 0.5 would give 25 steps.
            const long frames = std::lround(line.number / Time::kFrameSeconds);
            for (long i = 0; i < frames && !Application::quitRequested; ++i) session_->Step();
        } else {
            // The tolerance is taken off the target so that rounding in the summed frame times
            // does not cost one frame too many.
            const double until = Time::timeAsDouble + static_cast<float>(line.number) - Time::kWaitTolerance;
            while (Time::timeAsDouble < until && !Application::quitRequested) session_->Step();
        }
        return true;
    }
    if (command == "frames") {
        // A count of 0 steps nothing, and a quit is noticed before the next frame starts.
        for (int frame = 0; frame < static_cast<int>(line.number) && !Application::quitRequested; ++frame)
            session_->Step();
        return true;
    }
    if (command == "press") return Press(what);
    if (command == "drag") return Drag(what, words[2]);
    if (command == "back") {
        Input::BackKey();
        session_->Step();
        return true;
    }
    if (command == "key") return Key(what);
    if (command == "expect") return Expect(what, line.rest);
    if (command == "screenshot") return Screenshot(what);
    Dump();
    return true;
}

// Safe to call before every command: the flag lets the title scene open once.
void DriveSession::EnsureStarted() {
    if (started_) return;
    started_ = true;
    session_->StartAtTitle();
}

// Gives the one active object that matches, or null after writing the error, so callers just
// return false. Two matches are refused instead of taking the first, which would make a script
// depend on object order.
GameObject* DriveSession::Find(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* object : Engine::Objects()) {
        // Hidden objects are passed over, so a name shared with an inactive object is still
        // unambiguous.
        if (object->activeInHierarchy() && object->MatchesPath(name)) found.push_back(object);
    }
    if (found.empty()) {
        Fail("no active object " + Quoted(name) + " in the scene " + SceneManager::ActiveSceneName());
        return nullptr;
    }
    if (found.size() > 1) {
        std::string paths;
        // At most four paths are listed; with six matches the message shows four and then ", ...".
        for (size_t i = 0; i < found.size() && i < 4; ++i) paths += (i > 0 ? ", " : "") + PathOf(found[i]);
        Fail(Quoted(name) + " names " + std::to_string(found.size()) + " active objects (" + paths +
             (found.size() > 4 ? ", ..." : "") + "); give a path of names separated by '/'");
        return nullptr;
    }
    return found.front();
}

bool DriveSession::Press(const std::string& name) {
    GameObject* object = Find(name);
    if (object == nullptr) return false;
    std::optional<Vector2> point = Input::ScreenPointOf(object);
    if (!point) return Fail(Quoted(name) + " has no point on the screen to press");
    // Looked up before the click, so the report names what lay at the point when the press was
    // made.
    Collider* hit = Input::HitTest(*point);
    if (!Input::ClickObject(object)) {
        // A finger there touches what lies on top; the script is told, the run goes on.
        Write({{"line", line_},
               {"press", name},
               {"reached", false},
               {"touched", hit != nullptr ? PathOf(hit->gameObject) : ""}});
    }
    // One frame runs whether or not the press reached its object, so the next command sees the
    // game after it.
    session_->Step();
    return true;
}

// Both objects and both points are settled before the finger goes down, so a drag that fails
// leaves no pointer held. The end point is fixed then too: a target that moves during the drag is
// not followed.
bool DriveSession::Drag(const std::string& from, const std::string& to) {
    GameObject* start = Find(from);
    if (start == nullptr) return false;
    GameObject* end = Find(to);
    if (end == nullptr) return false;
    std::optional<Vector2> a = Input::ScreenPointOf(start);
    std::optional<Vector2> b = Input::ScreenPointOf(end);
    if (!a) return Fail(Quoted(from) + " has no point on the screen to press");
    if (!b) return Fail(Quoted(to) + " has no point on the screen to drag to");
    // Down, across and up over three frames, as a finger would.
    Input::PointerDown(*a);
    session_->Step();
    Input::PointerMove(*b);
    session_->Step();
    Input::PointerUp(*b);
    session_->Step();
    return true;
}

bool DriveSession::Key(const std::string& name) {
    std::string lower = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A key that nothing takes is reported under the name as written, and the run goes on.
    if (!HotKeys::Press(lower)) Write({{"line", line_}, {"key", name}, {"reached", false}});
    session_->Step();
    return true;
}

bool DriveSession::WriteTrace() {
    if (!traceFile_.is_open()) return true;
    // Buffered data is pushed out before the state is tested, so a write that fails only now is
    // caught; earlier failures also show, as a stream keeps its error state.
    traceFile_.flush();
    return traceFile_.good() || Fail("cannot write the trace " + options_.tracePath);
}

// Compares at once without stepping a frame, so a script must wait first for a text that is still
// to change.
bool DriveSession::Expect(const std::string& name, const std::string& text) {
    GameObject* object = Find(name);
    if (object == nullptr) return false;
    const Label* label = object->GetComponent<Label>();
    if (label == nullptr) return Fail(Quoted(name) + " has no label");
    const std::string shown = label->PlainText();
    // Either the plain text or the label's raw text may match exactly; the report gives the plain
    // one in both cases.
    if (shown == text || label->text == text) {
        Write({{"line", line_}, {"expect", name}, {"text", shown}, {"ok", true}});
        return true;
    }
    return Fail(Quoted(name) + " shows \"" + shown + "\", expected \"" + text + "\"");
}

bool DriveSession::Screenshot(const std::string& name) {
    // Without a capture the command succeeds silently, so one script serves runs with and without
    // pictures.
    if (capture_ == nullptr) return true;
    const std::string path = (std::filesystem::path(options_.renderDir) / (name + ".png")).string();
    std::string error;
    if (!capture_->Capture(path, error)) return Fail("cannot write the picture " + path + ": " + error);
    Write({{"line", line_}, {"screenshot", name}, {"file", path}});
    return true;
}

void DriveSession::Dump() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* object : Engine::Objects()) {
        if (!object->activeInHierarchy()) continue;
        nlohmann::ordered_json entry{{"path", PathOf(object)}};
        if (const Label* label = object->GetComponent<Label>()) entry["text"] = label->PlainText();
        // What a speaker plays, at the loudness the player hears it.
        const AudioSource* speaker = object->GetComponent<AudioSource>();
        // The sound key appears only for a speaker that is playing a clip; a muted one is still
        // listed, with volume 0.
        if (speaker != nullptr && speaker->isPlaying() && speaker->clip != nullptr)
            entry["sound"] = {{"clip", speaker->clip->name},
                              {"volume", speaker->mute ? 0.0f : speaker->volume()}};
        objects.push_back(std::move(entry));
    }
    Write({{"line", line_}, {"scene", SceneManager::ActiveSceneName()}, {"objects", std::move(objects)}});
}

// The false result lets callers write the error and leave in one statement. Before any script line
// is reached line_ is not above 0, and the key is left out.
bool DriveSession::Fail(const std::string& message) {
    nlohmann::ordered_json line;
    if (line_ > 0) line["line"] = line_;
    line["error"] = message;
    Write(std::move(line));
    return false;
}

void DriveSession::Write(nlohmann::ordered_json line) {
    // Texts of other languages and of damaged labels must not stop the output.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed each time, so a program reading along sees every report as it happens.
    out_.flush();
}

}  // namespace qm::drive
