#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"
#include "platform/PlayerPrefs.h"

namespace qm {

class GameObject;
class UIRuneInfo;
class UIRunePopupInfo;

// The 48 runes by rune option index (kind digit, option number 1-6), each with a record key
// "RUNE_LEVEL_nn".
// clang-format off
#define QM_RUNE_NUMBERS(X) \
    X(11) X(12) X(13) X(14) X(15) X(16) X(21) X(22) X(23) X(24) X(25) X(26) X(31) X(32) X(33) X(34) \
    X(35) X(36) X(41) X(42) X(43) X(44) X(45) X(46) X(61) X(62) X(63) X(64) X(65) X(66) X(71) X(72) \
    X(73) X(74) X(75) X(76) X(81) X(82) X(83) X(84) X(85) X(86) X(91) X(92) X(93) X(94) X(95) X(96)
// clang-format on

// The rune screen and the rune rules: levels, prices, bonus values and texts, and the two option
// tables the battle reads (the player's, and the computer side's mirror with the unit types swapped).
class UIRuneManager : public Behaviour {
public:
    // Rune option values by rune option index (10 x kind digit + option number 1-6), the player's
    // and the computer side's.
    static inline float m_fRuneOptionValue[99] = {};
    static inline float m_fRuneOptionValue_AI[99] = {};

    // Rune levels by rune option index; 0 for every index that names no rune.
    static inline int m_iRuneLevel[100] = {};

    // Top level and first price by rune option index; 0 for an index that names no rune.
    static const std::array<int, 100> RUNE_MAX_LEVEL;
    static const std::array<int, 100> RUNE_START_PRICE;

    static inline int m_iCurrentSelectRune = 0;  ///< the rune whose popup was opened last

    GameObject* RuneList_ARCHER = nullptr;
    GameObject* RuneList_WIZARD = nullptr;
    UIRunePopupInfo* _uiRunePopupInfo = nullptr;
    std::array<UIRuneInfo*, 99> _uiRuneInfo{};  ///< the buttons by rune option index

    // One store call per key.
#define QM_RUNE_LEVEL_ACCESSORS(nn)                    \
    static int RUNE_LEVEL_##nn() {                     \
        return PlayerPrefs::GetInt("RUNE_LEVEL_" #nn); \
    }                                                  \
    static void RUNE_LEVEL_##nn(int value) {           \
        PlayerPrefs::SetInt("RUNE_LEVEL_" #nn, value); \
    }
    QM_RUNE_NUMBERS(QM_RUNE_LEVEL_ACCESSORS)
#undef QM_RUNE_LEVEL_ACCESSORS

    // The stored level of a rune, for loading m_iRuneLevel; 0 for an index that names no rune.
    static int Temp_GetRuneLevel(int n);

    static bool IsRuneIndex(int _index);
    // 0 for an index outside m_iRuneLevel.
    static int GetRuneLevel(int _index);
    // Stores the level, and writes the record when the index names a rune.
    static void SetRuneLevel(int _index, int _level);
    // The rune stones that raising the rune from _level to _level + 1 costs.
    static int GetRuneUpgradePrice(int _index, int _level);
    // The rune's bonus at k = level - 1 (a level of 0 asks for k = -1, which gives 0).
    static float GetAbilityValue(int _index, int level);
    // Both option tables from the rune levels; the computer side's archer runes take the levels of
    // the player's wizard runes of the same element, and the other way round.
    static void SetRuneData();
    // A kind's first rune is always open; every other one once the rune before it has a level.
    static bool PossibleCheck(int _index);
    // The popup's bonus text: what the next level gives, then its step or "(MAX)".
    static std::string GetAbilityText(int _index);
    static std::string GetAbilityIncreaseText(int _index);

    // The rune stones a reset gives back: every price paid for the screen's runes.
    int GetRuneRefund() const;

    void OnEnable() override {
        InitRune();
    }

    // Redraws every rune button: level, colours and glow.
    void InitRune();
    // Buys one level of the selected rune with rune stones.
    void SetUpgrade();
    // Sets every rune back to 0 for 50 gems and returns all rune stones paid for them.
    void ResetRune();
    void InitList_ARCHER();
    void InitList_WIZARD();
};

}  // namespace qm
