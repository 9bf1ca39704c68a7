/*
 * Runs the game in a window from the command line. The constructor binds the options to members;
 * Run opens the player record, then the window, then a session that starts at the title, and hands
 * control to the window's loop. That loop passes SDL events to OnEvent, which turns them into
 * pointer, back key, text and hot key input, until the window closes or the application asks to
 * quit.
 */
#include "play/PlayCommand.h"

#include <SDL.h>

#include <cctype>
#include <iostream>
#include <random>

#include "battle/HotKeys.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RecordLock.h"
#include "platform/TextInput.h"
#include "play/GameWindow.h"
#include "session/DataFolderRecord.h"
#include "session/GameSession.h"

namespace qm::play {

namespace {

// Looks only at the first preferred locale: Korean for "ko", English for anything else or when SDL
// gives no list.
std::string DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = "English";
    if (locales != nullptr && locales[0].language != nullptr && std::string(locales[0].language) == "ko")
        language = "Korean";
    SDL_free(locales);
    return language;
}

// The text field the player is typing into: the one shown, if any.
TextInput* ShownTextInput() {
    return Engine::FindObjectOfType<TextInput>();
}

// HotKeys::Press compares lower-case names, while SDL names keys like "Space" and "D".
std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Drops the last UTF-8 character.
std::string WithoutLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The loop has removed the continuation bytes, so this takes the lead byte or a plain ASCII
    // character. A three-byte Hangul syllable loses two bytes there and one here.
    if (!text.empty()) text.pop_back();
    return text;
}

// The mouse is the finger, Escape the back key, typing goes into the text field shown; false when
// the window closes.
bool OnEvent(GameWindow& window, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::PointerDown(window.ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                Input::PointerMove(window.ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::PointerUp(window.ToScreen(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            // Repeats are ignored, so a held Backspace removes one character and a held hot key
            // acts once.
            if (event.key.repeat != 0) break;
            // The order of the branches matters: Escape works even while a field is shown, and a
            // shown field keeps F11 and the hot keys from acting, so typing "d" only enters text.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                Input::BackKey();
            } else if (TextInput* field = ShownTextInput()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                    field->SetValue(WithoutLastCharacter(field->value()));
                if (event.key.keysym.sym == SDLK_RETURN) field->Submit(field->value());
            } else if (event.key.keysym.sym == SDLK_F11) {
                const bool full = (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            } else {
                HotKeys::Press(Lowered(SDL_GetKeyName(event.key.keysym.sym)));
            }
            break;
        case SDL_TEXTINPUT:
            if (TextInput* field = ShownTextInput()) field->SetValue(field->value() + event.text.text);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

PlayCommand::PlayCommand(CLI::App& app) {
    // Parsing writes into these members, so this object must stay in place until it is done.
    command_ = app.add_subcommand("play", "Play the game in a window");
    command_->add_option("--data-dir", dataDir_, "Folder of the player record");
    command_->add_option("--lang", language_, "The device's language (else the system's)")
        ->check(CLI::IsMember({"Korean", "English"}));
    command_->add_option("--width", width_, "Window width in pixels")->check(CLI::Range(100, 8192));
    command_->add_option("--height", height_, "Window height in pixels")->check(CLI::Range(100, 8192));
}

int PlayCommand::Run() {
    // Declared first, so it is released last, after the session that takes the record.
    RecordLock lock;
    session::DataFolderRecord opened = session::DataFolderRecord::Open(dataDir_, lock);
    if (opened.record == nullptr) {
        std::cerr << "play: " << opened.error << "\n";
        return kCannotOpenRecord;
    }
    GameWindow window("Quellmark", width_, height_);
    if (!window.error().empty()) {
        std::cerr << window.error() << "\n" << kNoDisplayHint << "\n";
        return 1;
    }
    session::GameSession::Options options;
    options.record = std::move(opened.record);
    options.language = language_.empty() ? DeviceLanguage() : language_;
    options.seed = std::random_device{}();
    options.replayFolder = opened.folder / "replays";
    // SDL_OpenURL answers 0 on success, hence the comparison.
    options.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    // Declared after the window, so the session is destroyed while the window's renderer and sound
    // still exist.
    session::GameSession session(std::move(options));
    // Comes before window.Run, which paints once before its first turn.
    session.StartAtTitle();
    SDL_StartTextInput();
    window.Run(
        session, [&window](const SDL_Event& event) { return OnEvent(window, event); },
        [] { return !Application::quitRequested; });
    SDL_StopTextInput();
    return 0;
}

}  // namespace qm::play
