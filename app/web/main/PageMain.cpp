// The game in a web page: the page (quellmark-page.js) owns the canvas, touches, storage and sound,
// and calls in here. Each display frame it has the game session run the frames due on its clock,
// then asks for the frame's draw list and paints it; nothing here draws.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/HotKeys.h"
#include "draw/DrawListLayout.h"
#include "draw/FrameBuilder.h"
#include "frontend/SoundSynth.h"
#include "platform/Application.h"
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
// Hands the running battle's replay so far to the page, which keeps it where a closed tab leaves it.
EM_JS(void, QmKeepRunning, (const char* json), { Module.page.keepRunning(UTF8ToString(json)); });

namespace qm::web {
namespace {

struct Page {
    BrowserPrefs* record = nullptr;  ///< owned by PlayerPrefs
    std::unique_ptr<WebAudioPlayer> audio;
    std::unique_ptr<draw::FrameBuilder> frames;
    std::unique_ptr<session::GameSession> session;
    CanvasTextMeasure measure;
    std::string reply;       ///< the last text handed back to the page
    size_t inputsSaved = 0;  ///< of the running battle, when its replay so far was last handed over
    int frameSaved = 0;
};

// A few seconds of game time, or a finished touch or key: the file is small, but not every frame.
constexpr int kRunningEvery = 45 * 3;

void KeepRunning(Page& page) {
    const session::BattleReplay* running = page.session->replays()->running();
    if (running == nullptr) {
        page.inputsSaved = 0;
        page.frameSaved = Time::frameCount;
        return;
    }
    const size_t inputs = running->inputs.size();
    // A drag still under way is stored once it lets go.
    const bool gesture = inputs != page.inputsSaved && inputs > 0 &&
                         running->inputs.back().kind != session::BattleReplay::Input::Kind::Down &&
                         running->inputs.back().kind != session::BattleReplay::Input::Kind::Move;
    if (!gesture && Time::frameCount - page.frameSaved < kRunningEvery) return;
    page.inputsSaved = inputs;
    page.frameSaved = Time::frameCount;
    QmKeepRunning(page.session->replays()->SoFar().c_str());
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
