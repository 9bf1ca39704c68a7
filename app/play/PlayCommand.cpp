#include "play/PlayCommand.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>

#include "battle/BattlePause.h"
#include "platform/AdsClient.h"
#include "platform/Application.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/NoStorePurchaseClient.h"
#include "platform/NoVideoAdsClient.h"
#include "platform/PlayerPrefs.h"
#include "platform/PurchaseClient.h"
#include "platform/Random.h"
#include "platform/RecordLock.h"
#include "platform/SceneManager.h"
#include "platform/ScriptedDevice.h"
#include "platform/SqlitePrefs.h"
#include "platform/TextInput.h"
#include "play/AudioPlayer.h"
#include "play/FrameClock.h"
#include "play/HotKeys.h"
#include "play/Renderer.h"
#include "replay/ReplayRecorder.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LobbyScene.h"

namespace qm::play {

namespace {

std::string DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = "English";
    if (locales != nullptr && locales[0].language != nullptr && std::string(locales[0].language) == "ko")
        language = "Korean";
    SDL_free(locales);
    return language;
}

// The game does not start on a record it cannot open (everything played would be lost), nor on
// one another copy of the game is playing.
bool OpenRecord(const std::filesystem::path& explicitDir, RecordLock& lock) {
    std::filesystem::path dir = DataFolder::Resolve(explicitDir);
    if (dir.empty() || !DataFolder::Create(dir)) {
        std::cerr << "play: cannot use the data folder " << dir.string() << "\n";
        return false;
    }
    if (RecordLock::Result held = lock.Take(dir); held != RecordLock::Result::Held) {
        std::cerr << "play: " << RecordLock::RefusalText(held, dir) << "\n";
        return false;
    }
    auto record = std::make_unique<SqlitePrefs>(SqlitePrefs::Options{dir});
    if (!record->IsOpen()) {
        std::cerr << "play: cannot open the player record in " << dir.string() << "\n";
        return false;
    }
    PlayerPrefs::SetBackend(std::move(record));
    return true;
}

// The game from its title scene, which makes the record keeper and the run's sound objects.
void StartGame(const std::string& language) {
    Engine::Reset();
    Random::InitState(std::random_device{}());
    auto device = std::make_unique<ScriptedDevice>();
    device->languageName = language.empty() ? DeviceLanguage() : language;
    Device::SetCurrent(std::move(device));
    // No store and no ad network stand behind this front-end: the shop says so instead of pretending.
    PurchaseClient::SetCurrent(std::make_unique<NoStorePurchaseClient>());
    AdsClient::SetCurrent(std::make_unique<NoVideoAdsClient>());
    RegisterIntroScene();
    RegisterLobbyScene();
    RegisterGameScenes();
    SceneManager::LoadSceneImmediate("Intro");
}

// The text field the player is typing into: the one shown, if any.
TextInput* ShownTextInput() {
    return Engine::FindObjectOfType<TextInput>();
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Drops the last UTF-8 character.
std::string WithoutLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

PlayCommand::PlayCommand(CLI::App& app) {
    command_ = app.add_subcommand("play", "Play the game in a window");
    command_->add_option("--data-dir", dataDir_, "Folder of the player record");
    command_->add_option("--lang", language_, "The device's language (else the system's)")
        ->check(CLI::IsMember({"Korean", "English"}));
    command_->add_option("--width", width_, "Window width in pixels")->check(CLI::Range(100, 8192));
    command_->add_option("--height", height_, "Window height in pixels")->check(CLI::Range(100, 8192));
}

std::string PlayCommand::NoDisplayReason(const char* display, const char* wayland, const char* videoDriver) {
    auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (set(videoDriver) && std::string(videoDriver) == "offscreen") return "";
    if (set(display) || set(wayland)) return "";
    return "No display: neither DISPLAY nor WAYLAND_DISPLAY is set.";
}

int PlayCommand::Run() {
    RecordLock lock;
    if (!OpenRecord(dataDir_, lock)) return kCannotOpenRecord;
    int status = Play();
    PlayerPrefs::Reset();
    return status;
}

int PlayCommand::Play() {
    std::string reason = NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                         std::getenv("SDL_VIDEODRIVER"));
    if (!reason.empty()) {
        std::cerr << reason << "\n" << kNoDisplayHint << "\n";
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "No display: " << SDL_GetError() << "\n" << kNoDisplayHint << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Quellmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                          height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::cerr << "No window: " << SDL_GetError() << "\n" << kNoDisplayHint << "\n";
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        Renderer renderer(window);
        if (!renderer.ok()) {
            std::cerr << "Cannot draw: " << renderer.error() << "\n";
            status = 1;
        } else {
            status = Loop(window, renderer);
        }
    }
    Engine::Reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

int PlayCommand::Loop(SDL_Window* window, Renderer& renderer) {
    AudioPlayer audio;  // before the title scene, whose music starts as it opens
    StartGame(language_);
    replay::ReplayRecorder replays(DataFolder::Resolve(dataDir_) / "replays");
    replays.Install();
    Application::quitRequested = false;
    SDL_StartTextInput();

    // Mouse positions come in window points; the renderer works in pixels (they differ on HiDPI).
    auto toScreen = [&](int x, int y) {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        return renderer.PixelToScreen(
            static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(ww),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(wh));
    };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    FrameClock clock;
    bool running = true;
    renderer.Draw();
    renderer.Present();
    while (running && !Application::quitRequested) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT)
                        Input::PointerDown(toScreen(event.button.x, event.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                        Input::PointerMove(toScreen(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT)
                        Input::PointerUp(toScreen(event.button.x, event.button.y));
                    break;
                case SDL_KEYDOWN:
                    if (event.key.repeat != 0) break;
                    if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                        Input::BackKey();
                    } else if (TextInput* field = ShownTextInput()) {
                        if (event.key.keysym.sym == SDLK_BACKSPACE)
                            field->SetValue(WithoutLastCharacter(field->value()));
                        if (event.key.keysym.sym == SDLK_RETURN) field->Submit(field->value());
                    } else if (event.key.keysym.sym == SDLK_F11) {
                        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else {
                        HotKeys::Press(Lowered(SDL_GetKeyName(event.key.keysym.sym)));
                    }
                    break;
                case SDL_TEXTINPUT:
                    if (TextInput* field = ShownTextInput())
                        field->SetValue(field->value() + event.text.text);
                    break;
                default:
                    break;
            }
        }

        uint64_t now = SDL_GetPerformanceCounter();
        const int steps =
            clock.Advance(static_cast<double>(now - last) / frequency, BattlePause::StepsPerFrame());
        last = now;
        for (int i = 0; i < steps; ++i) {
            Engine::Step();
            replays.AfterStep();
        }
        if (steps > 0) {
            audio.Update();
            renderer.Draw();
            renderer.Present();
        } else {
            SDL_Delay(1);
        }
    }
    SDL_StopTextInput();
    return 0;
}

}  // namespace qm::play
