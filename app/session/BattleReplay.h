#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::session {

// One battle as it can be played again: where the game stood when the battle scene was built (the
// random generator's state, the clock, the option tables the battle formulas read, the few record
// values the battle and its result read, the language) and every input of the battle with the frame
// it reached the game in. Files are shared between players, so a file read is checked as hostile:
// everything it can ask of the game is bounded by what the game itself can write.
struct BattleReplay {
    static constexpr int kVersion = 1;
    static constexpr int kMostFrames = 45 * 36000;  ///< ten hours of battle: longer is a damaged file
    /// A session's frame count when the battle began, so that counting on through the battle never wraps.
    static constexpr int kLatestStartFrame = INT_MAX - kMostFrames;
    static constexpr double kLatestStartSeconds = 1e8;  ///< three years of play, far below any overflow
    static constexpr size_t kMostInputs = 1'000'000;
    static constexpr size_t kLargestFile = size_t{64} << 20;
    static constexpr int kDeepest = 4;  ///< the file's nesting: an input's point inside the input list
    /// Pointer positions in the 720 x 1280 screen; a drag may leave the window, never by this much.
    static constexpr float kFarthestPoint = 100000.0f;

    // One input of a frame, as it reached the game: a finger's press, drag and release at a screen
    // point, the back key going down and up, or a window key by its name.
    struct Input {
        enum class Kind { Down, Move, Up, BackDown, BackUp, Key };

        int frame = 0;  ///< frames after the battle scene was built: 1 is its first frame
        Kind kind = Kind::Down;
        float x = 0.0f, y = 0.0f;  ///< for a touch
        std::string key;           ///< for Key: the window key's name ("space", "s", "d")

        bool IsTouch() const { return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up; }
        // The one table of the kinds' names in a replay file ("down", "move", "up", "back down",
        // "back up", "key").
        static const char* NameOf(Kind kind);
        static std::optional<Kind> KindNamed(std::string_view name);
    };

    std::string scene;  ///< "Game_Team" or "Game_Pvp"
    std::string language;
    uint64_t randomState = 0, randomIncrement = 1;  ///< the generator's increment is always odd
    int startFrame = 0;
    float startTime = 0.0f, startUnscaledTime = 0.0f;
    double startTimeAsDouble = 0.0;
    float timeScale = 1.0f;
    std::array<float, 99> rune{}, runeAI{};
    std::array<float, 6> pentaArcher{}, pentaWizard{}, pentaArcherAI{}, pentaWizardAI{};
    nlohmann::ordered_json record = nlohmann::ordered_json::object();  ///< BattleKeys() and their values
    std::vector<Input> inputs;
    int frames = 0;  ///< how many frames the battle ran

    // The record keys that the battle, its result and the result screen read: all of the record a
    // replay holds (no nickname, no store orders, no inventory).
    static const std::vector<std::string>& BattleKeys();

    nlohmann::ordered_json ToJson() const;
    // One input as the file's list holds it, so that a list can be written a few inputs at a time.
    static nlohmann::ordered_json InputToJson(const Input& in);
    // False (with the reason) for a document that is not a replay of this version or asks for
    // anything the game could not have written. Record keys the battle does not read (earlier builds
    // kept the whole record) are dropped.
    static bool FromJson(const nlohmann::json& document, BattleReplay& out, std::string& error);
    // A replay file's text: its size and nesting bounded before it is taken apart, then FromJson.
    static bool Parse(std::string_view text, BattleReplay& out, std::string& error);

    // The game as the battle found it: captured just before its scene is built, restored likewise.
    static BattleReplay Capture(const std::string& scene);
    void Restore() const;
};

}  // namespace qm::session
