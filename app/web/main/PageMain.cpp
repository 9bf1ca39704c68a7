// The game in a web page: the page (quellmark-page.js) owns the canvas, touches, storage and sound,
// and calls in here. Each display frame it has the game session run the frames due on its clock,
// then asks for the frame's draw list and paints it; nothing here draws.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattlePause.h"
#include "battle/GameManager.h"
#include "battle/HotKeys.h"
#include "draw/DrawListLayout.h"
#include "draw/FrameBuilder.h"
#include "frontend/SoundSynth.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/TextInput.h"
#include "platform/Time.h"
#include "record/RecordTransfer.h"
#include "session/GameSession.h"
#include "session/ReplayRecorder.h"
#include "shell/LanguageOption.h"
#include "web/BrowserPrefs.h"
#include "web/main/CanvasTextMeasure.h"
#include "web/main/PageStep.h"
#include "web/main/WebAudioPlayer.h"

// Hands a batch of record rows to the page, which stores them in one IndexedDB transaction.
EM_JS(void, QmStoreRows, (const char* json), { Module.page.storeRows(UTF8ToString(json)); });
// How many writes of the record the page is still storing: the game waits for them.
EM_JS(int, QmStoragePending, (), { return Module.page.storagePending(); });
// Hands a finished battle's replay to the page, which keeps the last ones beside the record.
// A link the player asked for (the contact mail), followed as a touched link would be.
EM_JS(void, QmOpenUrl, (const char* url), {
    const link = document.createElement('a');
    link.href = UTF8ToString(url);
    link.click();
});

EM_JS(void, QmKeepReplay, (const char* json), { Module.page.keepReplay(UTF8ToString(json)); });
// Hands the page a battle's start as it begins: its replay file without inputs. Its inputs follow a
// few at a time, so that a touch costs the store only what it added, and a page the browser drops
// leaves the battle to be resumed.
EM_JS(void, QmRunningStart, (const char* json), { Module.page.runningStart(UTF8ToString(json)); });
// The running battle's inputs since the last call (a JSON list of the file's input lines), the
// frames it has run, and whether it is over (its result is paid: it is kept, never resumed).
EM_JS(void, QmRunningAppend, (const char* inputs, int frames, int over),
      { Module.page.runningAppend(UTF8ToString(inputs), frames, over > 0); });

namespace qm::web {
namespace {

struct Page {
    BrowserPrefs* record = nullptr;  ///< owned by PlayerPrefs
    std::unique_ptr<WebAudioPlayer> audio;
    std::unique_ptr<draw::FrameBuilder> frames;
    std::unique_ptr<session::GameSession> session;
    CanvasTextMeasure measure;
    std::string reply;  ///< the last text handed back to the page
    // The running battle as the page holds it: its start frame (-1 before it is handed over), how
    // many of its inputs are with the page, when they last were, whether it has been played (after
    // its opening) and whether its end was told.
    int runningStart = -1;
    size_t inputsSaved = 0;
    int frameSaved = 0;
    bool played = false;
    bool overSaved = false;
    std::optional<session::BattleReplay> resumed;  ///< a battle left running, being played again
    std::optional<session::BattleReplay> watched;  ///< a kept battle played again on its own
};

// Every second of game time, or a finished touch or key: the frames it has run, so that a resume
// comes back to where the battle stopped and not to its last touch.
constexpr int kRunningEvery = 45;

void KeepRunning(Page& page) {
    // What is being resumed is in the store already; a kept battle watched again is not kept.
    if (page.resumed || page.session->replays() == nullptr) return;
    const session::BattleReplay* running = page.session->replays()->running();
    if (running == nullptr) {
        page.runningStart = -1;
        return;
    }
    if (running->startFrame != page.runningStart) {
        session::BattleReplay start = *running;  // at its first frames: no inputs, or the first few
        start.inputs.clear();
        start.frames = 0;
        QmRunningStart(start.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        page.runningStart = running->startFrame;
        page.inputsSaved = 0;
        page.frameSaved = Time::frameCount;
        page.played = false;
        page.overSaved = false;
    }
    if (page.overSaved) return;
    page.played = page.played || GameManager::m_bGamePlay;
    const bool over = page.played && !GameManager::m_bGamePlay;
    const size_t inputs = running->inputs.size();
    // A drag still under way is stored once it lets go.
    const bool gesture = inputs != page.inputsSaved && inputs > 0 &&
                         running->inputs.back().kind != session::BattleReplay::Input::Kind::Down &&
                         running->inputs.back().kind != session::BattleReplay::Input::Kind::Move;
    if (!gesture && !over && Time::frameCount - page.frameSaved < kRunningEvery) return;
    nlohmann::ordered_json added = nlohmann::ordered_json::array();
    for (size_t i = page.inputsSaved; i < inputs; ++i)
        added.push_back(session::BattleReplay::InputToJson(running->inputs[i]));
    const int frames =
        std::max(Time::frameCount - running->startFrame, inputs > 0 ? running->inputs.back().frame : 0);
    QmRunningAppend(added.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), frames,
                    over ? 1 : 0);
    page.inputsSaved = inputs;
    page.frameSaved = Time::frameCount;
    page.overSaved = over;
}

Page& ThePage() {
    static Page page;
    return page;
}

void StoreRows(const std::vector<BrowserPrefs::Row>& rows) {
    QmStoreRows(BrowserPrefs::RowsToJson(rows).c_str());
}

}  // namespace

void StepOneFrame() {
    ThePage().session->Step();
    KeepRunning(ThePage());
    ThePage().audio->Update();
}

}  // namespace qm::web

using namespace qm;
using namespace qm::web;

extern "C" {

// Starts the game from its title scene over the record the page read: `keyHex` is this browser's
// digest key (32 bytes), `rowsJson` its stored rows, `language` "Korean" or "English".
EMSCRIPTEN_KEEPALIVE int qm_start(const char* keyHex, const char* rowsJson, const char* language,
                                  uint32_t seed) {
    Page& page = ThePage();
    std::optional<RecordDigest::Key> key = BrowserPrefs::KeyFromHex(keyHex);
    if (!key) return 0;
    auto record = std::make_unique<BrowserPrefs>(*key, BrowserPrefs::RowsFromJson(rowsJson), StoreRows);
    key->fill(0);
    page.record = record.get();
    session::GameSession::Options options;
    options.record = std::move(record);
    options.language = language;
    options.seed = seed;
    // Every battle is kept as a replay, as the desktop keeps it in its data folder.
    options.keepReplay = [](const std::string& json) { QmKeepReplay(json.c_str()); };
    options.openUrl = [](const std::string& url) {
        QmOpenUrl(url.c_str());
        return true;
    };
    options.deviceModel = "Web browser";
    page.session = std::make_unique<session::GameSession>(std::move(options));
    // Before the title scene, whose music starts as it opens.
    page.audio = std::make_unique<WebAudioPlayer>();
    page.frames = std::make_unique<draw::FrameBuilder>();
    page.session->StartAtTitle();
    return 1;
}

// The display's frame at `nowMs` (its callback's time): the frames due on the session's clock run,
// each only while no write of the record is still being stored, then the sound follows. How many
// fixed frames ran: the picture changes only with one.
EMSCRIPTEN_KEEPALIVE int qm_run_due(double nowMs) {
    Page& page = ThePage();
    const int ran = page.session->RunDue(nowMs / 1000.0, [] { return QmStoragePending() == 0; });
    if (ran > 0) {
        KeepRunning(page);
        page.audio->Update();
    }
    return ran;
}

// A kept battle played again on its own, over a record in memory: the player's record is neither
// read nor written, and the battle is not kept again. 1, or 0 when its file does not read as a replay.
EMSCRIPTEN_KEEPALIVE int qm_watch_replay(const char* json) {
    Page& page = ThePage();
    session::BattleReplay battle;
    std::string error;
    if (!session::BattleReplay::Parse(json, battle, error)) {
        Debug::LogWarning("The replay cannot be played: " + error);
        return 0;
    }
    page.watched = std::move(battle);
    session::GameSession::Options options;
    options.language = page.watched->language;
    page.session = std::make_unique<session::GameSession>(std::move(options));
    page.audio = std::make_unique<WebAudioPlayer>();
    page.frames = std::make_unique<draw::FrameBuilder>();
    page.session->StartReplay(*page.watched);
    return 1;
}

// A battle left running when the page last closed, to be played again from its start over this
// record (qm_resume_run runs it): 1, or 0 with nothing changed when its file does not read as a replay.
EMSCRIPTEN_KEEPALIVE int qm_resume(const char* json) {
    Page& page = ThePage();
    session::BattleReplay battle;
    std::string error;
    if (!session::BattleReplay::Parse(json, battle, error)) {
        Debug::LogWarning("The battle left running cannot be resumed: " + error);
        return 0;
    }
    page.resumed = std::move(battle);
    page.session->ResumeBattle(*page.resumed);
    return 1;
}

// Runs up to `frames` more frames of the battle being resumed, without a picture or a sound, each
// only while no write of the record is still being stored. The frames still to run; at 0 the
// battle is the player's again, paused.
EMSCRIPTEN_KEEPALIVE int qm_resume_run(int frames) {
    Page& page = ThePage();
    if (!page.resumed) return 0;
    for (; frames > 0 && page.session->replayFramesLeft() > 0 && QmStoragePending() == 0; --frames)
        page.session->Step();
    if (const int left = page.session->replayFramesLeft(); left > 0) return left;
    page.session->HandBack();
    page.resumed.reset();
    // The store holds every input played again; what the player does from here is new.
    if (const session::BattleReplay* running = page.session->replays()->running()) {
        page.runningStart = running->startFrame;
        page.inputsSaved = running->inputs.size();
        page.frameSaved = Time::frameCount;
        page.played = GameManager::m_bGamePlay;
        page.overSaved = false;
    }
    // The opening cannot be paused; a battle left paused stays so.
    BattlePause* pause = BattlePause::_incetance;
    if (pause != nullptr && GameManager::m_bGamePlay && !pause->paused()) HotKeys::Press("space");
    page.audio->Update();
    return 0;
}

// A keyboard's key by its lower-case name ("space", "s", "d"), as the window has them: 1 when it
// acted on the battle.
EMSCRIPTEN_KEEPALIVE int qm_key(const char* name) {
    return HotKeys::Press(name) ? 1 : 0;
}

// Touches in virtual screen points (origin bottom-left, y up): 0 press, 1 drag, 2 release.
EMSCRIPTEN_KEEPALIVE void qm_pointer(int phase, float x, float y) {
    if (phase == 0) Input::PointerDown(Vector2{x, y});
    if (phase == 1) Input::PointerMove(Vector2{x, y});
    if (phase == 2) Input::PointerUp(Vector2{x, y});
}

EMSCRIPTEN_KEEPALIVE void qm_back() {
    Input::BackKey();
}

// Whether the game asked to quit since the last call: a page cannot close itself, so it leaves.
EMSCRIPTEN_KEEPALIVE int qm_quit_requested() {
    bool asked = Application::quitRequested;
    Application::quitRequested = false;
    return asked ? 1 : 0;
}

// Where this frame's draw list is, as qm_frame hands it over: the 4-byte words of its view.
enum FrameWord : uint32_t {
    kPixelsPerUnit,
    kItems,
    kItemCount,
    kVertices,
    kVertexCount,
    kText,
    kTextBytes,
    kWords
};

// This frame's draw list for a canvas of that many pixels per virtual unit: the address of its view,
// kWords words of 4 bytes (see qm_draw_layout).
EMSCRIPTEN_KEEPALIVE const uint32_t* qm_frame(float pixelsPerUnit) {
    static uint32_t view[kWords];
    const draw::DrawList& list = ThePage().frames->Build(ThePage().measure, pixelsPerUnit);
    static_assert(sizeof(float) == sizeof(uint32_t));
    std::memcpy(&view[kPixelsPerUnit], &list.pixelsPerUnit, sizeof(float));
    view[kItems] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(list.items.data()));
    view[kItemCount] = static_cast<uint32_t>(list.items.size());
    view[kVertices] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(list.vertices.data()));
    view[kVertexCount] = static_cast<uint32_t>(list.vertices.size());
    view[kText] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(list.text.data()));
    view[kTextBytes] = static_cast<uint32_t>(list.text.size());
    return view;
}

// How the page reads a frame: the draw list's layout (draw/DrawListLayout.h) and the words of
// qm_frame's view, as JSON.
EMSCRIPTEN_KEEPALIVE const char* qm_draw_layout() {
    nlohmann::json layout = nlohmann::json::parse(draw::DrawListLayoutJson());
    layout["frame"] = {{"pixelsPerUnit", kPixelsPerUnit}, {"items", kItems},
                       {"itemCount", kItemCount},         {"vertices", kVertices},
                       {"vertexCount", kVertexCount},     {"text", kText},
                       {"textBytes", kTextBytes}};
    ThePage().reply = layout.dump();
    return ThePage().reply.c_str();
}

// A clip's samples for the page's audio: the address of {count, samples...} as int16 after a
// 4-byte count.
EMSCRIPTEN_KEEPALIVE const int16_t* qm_clip(const char* name, uint32_t* count) {
    const std::vector<int16_t>& samples = ThePage().audio->Samples(name);
    *count = static_cast<uint32_t>(samples.size());
    return samples.data();
}

EMSCRIPTEN_KEEPALIVE int qm_clip_rate() {
    return frontend::SoundSynth::kRate;
}

// The text field shown, for the page's own input box laid over it: its text, or null when none is
// shown. `rect` gets its centre and size in virtual screen units (origin bottom-left), then the most
// characters it keeps (0 for any number).
EMSCRIPTEN_KEEPALIVE const char* qm_text_field(float* rect) {
    TextInput* field = Engine::FindObjectOfType<TextInput>();
    if (field == nullptr) return nullptr;
    const Vector2 centre = Input::ScreenPointOf(field->gameObject).value_or(Vector2{360.0f, 640.0f});
    const Sprite* look = field->gameObject->GetComponent<Sprite>();
    rect[0] = centre.x;
    rect[1] = centre.y;
    rect[2] = look != nullptr ? static_cast<float>(look->width) : 440.0f;
    rect[3] = look != nullptr ? static_cast<float>(look->height) : 90.0f;
    rect[4] = static_cast<float>(field->characterLimit);
    ThePage().reply = field->value();
    return ThePage().reply.c_str();
}

// Types into the shown field; `submit` confirms it as Enter does on the desktop.
EMSCRIPTEN_KEEPALIVE void qm_text_set(const char* text, int submit) {
    TextInput* field = Engine::FindObjectOfType<TextInput>();
    if (field == nullptr) return;
    if (submit != 0) {
        field->Submit(text);
    } else {
        field->SetValue(text);
    }
}

// How the page's stores of the record went: `stored` 0 when a batch failed (with why), 1 once every
// row written is stored.
EMSCRIPTEN_KEEPALIVE void qm_record_stored(int stored, const char* why) {
    ThePage().record->StoreOutcome(stored != 0, why);
}

// The language the game speaks now, for the page's own texts: the options' switch, else `browser`'s.
EMSCRIPTEN_KEEPALIVE const char* qm_language(const char* browser) {
    ThePage().reply = LanguageOption::Resolve(browser);
    return ThePage().reply.c_str();
}

// The record as `record export` writes it.
EMSCRIPTEN_KEEPALIVE const char* qm_record_export() {
    Page& page = ThePage();
    BrowserPrefs::Listing listing = page.record->List();
    page.reply = record::RecordTransfer::Export(*page.record, {listing.keys, listing.damaged}).dump(2) + "\n";
    return page.reply.c_str();
}

// Reads a file that `record export` wrote: all its values or none. Empty on success, else why not.
// The page reloads after a success, so the game starts again from what was read.
EMSCRIPTEN_KEEPALIVE const char* qm_record_import(const char* json) {
    Page& page = ThePage();
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    std::string error;
    if (document.is_discarded()) {
        error = "the file is not JSON";
    } else {
        // One transaction of the record's own: all of the file or none of it.
        record::RecordTransfer::Import(document, *page.record, true, error);
    }
    page.reply = error;
    return page.reply.c_str();
}

}  // extern "C"
