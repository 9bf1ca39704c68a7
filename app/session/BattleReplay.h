#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::session {

// One battle as it can be played again: where the game stood when the battle scene was built (the
// random generator's state, the clock, the option tables the battle formulas read, the record's
// values, the language) and every input of the battle with the frame it reached the game in.
struct BattleReplay {
    static constexpr int kVersion = 1;
    static constexpr int kMostFrames = 45 * 36000;  ///< ten hours of battle: longer is a damaged file

    struct Input {
        int frame = 0;     ///< frames after the battle scene was built: 1 is its first frame
        std::string kind;  ///< "down", "move", "up", "back down", "back up", or "key"
        float x = 0.0f, y = 0.0f;
        std::string key;  ///< for "key": the window key's name ("space", "s", "d")
    };

    std::string scene;  ///< "Game_Team" or "Game_Pvp"
    std::string language;
    uint64_t randomState = 0, randomIncrement = 0;
    int startFrame = 0;
    float startTime = 0.0f, startUnscaledTime = 0.0f;
    double startTimeAsDouble = 0.0;
    float timeScale = 1.0f;
    std::array<float, 99> rune{}, runeAI{};
    std::array<float, 6> pentaArcher{}, pentaWizard{}, pentaArcherAI{}, pentaWizardAI{};
    nlohmann::ordered_json record = nlohmann::ordered_json::object();  ///< the game's keys and values
    std::vector<Input> inputs;
    int frames = 0;  ///< how many frames the battle ran

    nlohmann::ordered_json ToJson() const;
    // False (with the reason) for a document that is not a replay of this version.
    static bool FromJson(const nlohmann::json& document, BattleReplay& out, std::string& error);

    // The game as the battle found it: captured just before its scene is built, restored likewise.
    static BattleReplay Capture(const std::string& scene);
    void Restore() const;
};

}  // namespace qm::session
