#include "drive/DriveSession.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "battle/GameManager.h"
#include "drive/DriveGameServices.h"
#include "drive/ScreenCapture.h"
#include "platform/AdsClient.h"
#include "platform/Collider.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/GameServices.h"
#include "platform/HostActivity.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/PlayerPrefs.h"
#include "platform/PurchaseClient.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedAdsClient.h"
#include "platform/ScriptedDevice.h"
#include "platform/ScriptedPurchaseClient.h"
#include "platform/ScriptedVideoNetwork.h"
#include "platform/SqlitePrefs.h"
#include "platform/Time.h"
#include "platform/VideoNetwork.h"
#include "play/HotKeys.h"
#include "replay/ReplayRecorder.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"
#include "shell/IntroManager.h"
#include "sim/TraceRecorder.h"

namespace qm::drive {

namespace {

constexpr float kLongestWait = 36000.0f;  ///< ten hours of game time: longer is a typo
constexpr int kMostFrames = 45 * 36000;

// Words of a line; a word in double quotes may hold spaces ("UI Root/Tab_Battle").
std::vector<std::string> Words(const std::string& line, std::vector<size_t>& starts) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        starts.push_back(i);
        std::string word;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    return text.substr(first);
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name;
    for (const GameObject* at = object->parent(); at != nullptr; at = at->parent())
        path = at->name + "/" + path;
    return path;
}

bool ParseNumber(const std::string& word, double& value) {
    try {
        size_t used = 0;
        value = std::stod(word, &used);
        return used == word.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

void ResetServices() {
    GameServices::Reset();
    Device::Reset();
    AdsClient::Reset();
    VideoNetwork::Reset();
    PurchaseClient::Reset();
    HostActivity::Reset();
}

}  // namespace

int DriveSession::Run(const DriveOptions& options, std::istream& script, std::ostream& out,
                      ScreenCapture* capture) {
    DriveSession session(options, out, capture);
    if (!session.Open()) return kCannotStart;
    return session.Play(script);
}

bool DriveSession::IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

DriveSession::DriveSession(const DriveOptions& options, std::ostream& out, ScreenCapture* capture)
    : options_(options), out_(out), capture_(capture) {
    Engine::Reset();
    ResetServices();
    IntroManager::m_bStartFlag = false;
    IntroManager::m_bStartFlag2 = false;
    GameManager::m_bGamePlay = false;
    Random::InitState(options.seed);
}

DriveSession::~DriveSession() {
    replays_.reset();  // keeps a battle still running, on the clock it ran on
    if (trace_ != nullptr && BattleLog::listener == trace_.get()) BattleLog::listener = nullptr;
    Engine::Reset();
    ResetServices();
    PlayerPrefs::SetBackend(nullptr);  // closes the record file
}

bool DriveSession::Open() {
    if (capture_ != nullptr) {
        std::error_code error;
        if (options_.renderDir.empty()) return Fail("pictures need a render folder");
        std::filesystem::create_directories(options_.renderDir, error);
        if (error || !std::filesystem::is_directory(options_.renderDir))
            return Fail("cannot use the render folder " + options_.renderDir);
    }
    const std::filesystem::path dir = DataFolder::Resolve(options_.dataDir);
    if (dir.empty() || !DataFolder::Create(dir)) return Fail("cannot use the data folder " + dir.string());
    auto record = std::make_unique<SqlitePrefs>(SqlitePrefs::Options{dir});
    if (!record->IsOpen()) return Fail("cannot open the player record in " + dir.string());
    PlayerPrefs::SetBackend(std::move(record));

    Device::Reset().languageName = options_.language;
    auto services = std::make_unique<DriveGameServices>();
    services_ = services.get();
    GameServices::SetCurrent(std::move(services));
    ads_ = &AdsClient::Reset();
    network_ = &VideoNetwork::Reset();
    purchases_ = &PurchaseClient::Reset();

    RegisterIntroScene();
    RegisterLobbyScene();
    RegisterGameScenes();
    replays_ = std::make_unique<replay::ReplayRecorder>(dir / "replays");
    replays_->Install();
    if (!options_.tracePath.empty()) {
        trace_ = std::make_unique<sim::TraceRecorder>(true, Time::frameCount, Time::timeAsDouble);
        BattleLog::listener = trace_.get();
    }
    return true;
}

int DriveSession::Play(std::istream& script) {
    std::string text;
    while (std::getline(script, text)) {
        ++line_;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::vector<size_t> starts;
        std::vector<std::string> words = Words(text, starts);
        if (words.empty() || words[0][0] == '#') continue;
        // What follows the second word, as written: the text of an expectation.
        std::string rest = starts.size() > 2 ? Trim(text.substr(starts[2])) : "";
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
            rest = rest.substr(1, rest.size() - 2);
        const bool done = Execute(words, rest);
        replays_->AfterStep();
        if (!done) {
            WriteTrace();
            return kFailed;
        }
    }
    EnsureStarted();
    if (!WriteTrace()) return kFailed;
    Write({{"end", true},
           {"scene", SceneManager::ActiveSceneName()},
           {"frames", Time::frameCount},
           {"seconds", Time::timeAsDouble}});
    return kOk;
}

bool DriveSession::Execute(const std::vector<std::string>& words, const std::string& rest) {
    const std::string& command = words[0];
    auto arguments = [&](size_t count) {
        return words.size() == count + 1 || Fail("'" + command + "' takes " + std::to_string(count) +
                                                 " argument" + (count == 1 ? "" : "s"));
    };

    // The platform's answers are set before the title scene opens, which asks for the sign-in at once.
    if (command == "signin") {
        if (!arguments(1)) return false;
        using SignIn = ScriptedGameServices::SignIn;
        if (words[1] == "ok")
            services_->Script(SignIn::Succeeds);
        else if (words[1] == "fail")
            services_->Script(SignIn::Fails);
        else if (words[1] == "never")
            services_->Script(SignIn::NeverAnswers);
        else
            return Fail("signin takes ok, fail or never, not '" + words[1] + "'");
        return true;
    }
    if (command == "video") {
        if (!arguments(1)) return false;
        const std::string& what = words[1];
        if (what == "ready" || what == "none") {
            ads_->fillsVideo = what == "ready";
            network_->ready = what == "ready";
        } else if (what == "finished") {
            ads_->outcome = ScriptedAdsClient::Outcome::Finished;
            network_->result = IVideoNetwork::ShowResult::Finished;
        } else if (what == "skipped") {
            ads_->outcome = ScriptedAdsClient::Outcome::Skipped;
            network_->result = IVideoNetwork::ShowResult::Skipped;
        } else if (what == "failed") {
            ads_->outcome = ScriptedAdsClient::Outcome::Failed;
            network_->result = IVideoNetwork::ShowResult::Failed;
        } else {
            return Fail("video takes ready, none, finished, skipped or failed, not '" + what + "'");
        }
        return true;
    }
    if (command == "purchase") {
        if (!arguments(1)) return false;
        if (words[1] != "ok" && words[1] != "fail")
            return Fail("purchase takes ok or fail, not '" + words[1] + "'");
        purchases_->purchaseSucceeds = words[1] == "ok";
        return true;
    }

    if (command == "wait") {
        if (!arguments(1)) return false;
        double seconds = 0.0;
        if (!ParseNumber(words[1], seconds) || seconds < 0.0 || seconds > kLongestWait)
            return Fail("wait takes a number of seconds from 0 to 36000, not '" + words[1] + "'");
        EnsureStarted();
        // A paused battle's time stands still: its wait is shown frames, as a window's would be.
        if (Time::timeScale <= 0.0f)
            Engine::Steps(static_cast<int>(std::lround(seconds / Time::kFrameSeconds)));
        else
            Engine::RunSeconds(static_cast<float>(seconds));
        return true;
    }
    if (command == "frames") {
        if (!arguments(1)) return false;
        double frames = 0.0;
        if (!ParseNumber(words[1], frames) || frames < 0.0 || frames > kMostFrames ||
            std::floor(frames) != frames)
            return Fail("frames takes a whole number of frames, not '" + words[1] + "'");
        EnsureStarted();
        Engine::Steps(static_cast<int>(frames));
        return true;
    }
    if (command == "press") {
        if (!arguments(1)) return false;
        EnsureStarted();
        return Press(words[1]);
    }
    if (command == "drag") {
        if (!arguments(2)) return false;
        EnsureStarted();
        return Drag(words[1], words[2]);
    }
    if (command == "back") {
        if (!arguments(0)) return false;
        EnsureStarted();
        Input::BackKey();
        Engine::Step();
        return true;
    }
    if (command == "key") {
        if (!arguments(1)) return false;
        EnsureStarted();
        return Key(words[1]);
    }
    if (command == "expect") {
        if (words.size() < 2) return Fail("expect takes an object and the text its label should show");
        EnsureStarted();
        return Expect(words[1], rest);
    }
    if (command == "screenshot") {
        if (!arguments(1)) return false;
        EnsureStarted();
        return Screenshot(words[1]);
    }
    if (command == "dump") {
        if (!arguments(0)) return false;
        EnsureStarted();
        Dump();
        return true;
    }
    return Fail("unknown command '" + command + "'");
}

void DriveSession::EnsureStarted() {
    if (started_) return;
    started_ = true;
    SceneManager::LoadSceneImmediate("Intro");
}

GameObject* DriveSession::Find(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* object : Engine::Objects()) {
        if (object->activeInHierarchy() && object->MatchesPath(name)) found.push_back(object);
    }
    if (found.empty()) {
        Fail("no active object '" + name + "' in the scene " + SceneManager::ActiveSceneName());
        return nullptr;
    }
    if (found.size() > 1) {
        std::string paths;
        for (size_t i = 0; i < found.size() && i < 4; ++i) paths += (i > 0 ? ", " : "") + PathOf(found[i]);
        Fail("'" + name + "' names " + std::to_string(found.size()) + " active objects (" + paths +
             (found.size() > 4 ? ", ..." : "") + "); give a path of names separated by '/'");
        return nullptr;
    }
    return found.front();
}

bool DriveSession::Press(const std::string& name) {
    GameObject* object = Find(name);
    if (object == nullptr) return false;
    std::optional<Vector2> point = Input::ScreenPointOf(object);
    if (!point) return Fail("'" + name + "' has no point on the screen to press");
    Collider* hit = Input::HitTest(*point);
    if (!Input::ClickObject(object)) {
        // A finger there touches what lies on top; the script is told, the run goes on.
        Write({{"line", line_},
               {"press", name},
               {"reached", false},
               {"touched", hit != nullptr ? PathOf(hit->gameObject) : ""}});
    }
    Engine::Step();
    return true;
}

bool DriveSession::Drag(const std::string& from, const std::string& to) {
    GameObject* start = Find(from);
    if (start == nullptr) return false;
    GameObject* end = Find(to);
    if (end == nullptr) return false;
    std::optional<Vector2> a = Input::ScreenPointOf(start);
    std::optional<Vector2> b = Input::ScreenPointOf(end);
    if (!a) return Fail("'" + from + "' has no point on the screen to press");
    if (!b) return Fail("'" + to + "' has no point on the screen to drag to");
    // Down, across and up over three frames, as a finger would.
    Input::PointerDown(*a);
    Engine::Step();
    Input::PointerMove(*b);
    Engine::Step();
    Input::PointerUp(*b);
    Engine::Step();
    return true;
}

bool DriveSession::Key(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!play::HotKeys::Press(lower)) Write({{"line", line_}, {"key", name}, {"reached", false}});
    Engine::Step();
    return true;
}

bool DriveSession::WriteTrace() {
    if (trace_ == nullptr) return true;
    std::ofstream file(options_.tracePath, std::ios::binary | std::ios::trunc);
    file << trace_->trace();
    return file.good() || Fail("cannot write the trace " + options_.tracePath);
}

bool DriveSession::Expect(const std::string& name, const std::string& text) {
    GameObject* object = Find(name);
    if (object == nullptr) return false;
    const Label* label = object->GetComponent<Label>();
    if (label == nullptr) return Fail("'" + name + "' has no label");
    const std::string shown = label->PlainText();
    if (shown == text || label->text == text) {
        Write({{"line", line_}, {"expect", name}, {"text", shown}, {"ok", true}});
        return true;
    }
    return Fail("'" + name + "' shows \"" + shown + "\", expected \"" + text + "\"");
}

bool DriveSession::Screenshot(const std::string& name) {
    // Checked with or without pictures, so that a script fails the same way either way.
    if (!IsPlainFileName(name))
        return Fail("screenshot takes a plain file name (no folders, no '..'), not '" + name + "'");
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
        objects.push_back(std::move(entry));
    }
    Write({{"line", line_}, {"scene", SceneManager::ActiveSceneName()}, {"objects", std::move(objects)}});
}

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
    out_.flush();
}

}  // namespace qm::drive
