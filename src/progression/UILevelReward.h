#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace qm {

class UILevelRewardList;
class UIRewardManager;

// The level reward track: rune stones at every fifth level up to 60, a standard and a special
// reward per step, each claimable once at any time after its level has been reached.
class UILevelReward : public Behaviour {
public:
    static constexpr int STEP_COUNT = 12;
    static constexpr int SPECIAL_INDEX = 100;  ///< a claim control's index above the step: the special reward

    // 1 once step n (1-12) of the basic or special track has been claimed; entry 0 has no key.
    static inline int m_iLevelRewardBasic[13] = {};
    static inline int m_iLevelRewardSpecial[13] = {};

    std::vector<UILevelRewardList*> _uiLevelRewardList = std::vector<UILevelRewardList*>(STEP_COUNT, nullptr);
    UIRewardManager* _uiRewardManager = nullptr;
    // By row (step - 1): the level of the step and its two amounts of rune stones.
    const int LEVEL_TABLE[STEP_COUNT] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    const int LEVEL_REWARD_BASIC[STEP_COUNT] = {10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35};
    const int LEVEL_REWARD_SPECIAL[STEP_COUNT] = {20, 20, 30, 30, 40, 40, 50, 50, 60, 60, 70, 70};

    void OnEnable() override { InitUI(); }

    // Redraws every row and raises the lobby's notice mark when a reward waits.
    void InitUI();
    // Claims the reward of a claim control's index: the step, or 100 plus the step for the special
    // reward. A reward already claimed or whose level is not reached gives nothing.
    void GetReward(int _index);

    // The claim flag of a step, 0 for a step outside the track.
    static int GetReward_BASIC(int _step);
    static int GetReward_SPECIAL(int _step);
    // Writes a step's flag to memory and to its key.
    static void SetReward_BASIC(int _step, int _flag);
    static void SetReward_SPECIAL(int _step, int _flag);

    // The stored claim mark of a step, for loading the arrays; 0 for a step without a key.
    static int Temp_GetReward_BASIC(int n);
    static int Temp_GetReward_SPECIAL(int n);

    // The record's claim keys.
    static int LEVEL_REWARD_BASIC_01();
    static void LEVEL_REWARD_BASIC_01(int value);
    static int LEVEL_REWARD_BASIC_02();
    static void LEVEL_REWARD_BASIC_02(int value);
    static int LEVEL_REWARD_BASIC_03();
    static void LEVEL_REWARD_BASIC_03(int value);
    static int LEVEL_REWARD_BASIC_04();
    static void LEVEL_REWARD_BASIC_04(int value);
    static int LEVEL_REWARD_BASIC_05();
    static void LEVEL_REWARD_BASIC_05(int value);
    static int LEVEL_REWARD_BASIC_06();
    static void LEVEL_REWARD_BASIC_06(int value);
    static int LEVEL_REWARD_BASIC_07();
    static void LEVEL_REWARD_BASIC_07(int value);
    static int LEVEL_REWARD_BASIC_08();
    static void LEVEL_REWARD_BASIC_08(int value);
    static int LEVEL_REWARD_BASIC_09();
    static void LEVEL_REWARD_BASIC_09(int value);
    static int LEVEL_REWARD_BASIC_10();
    static void LEVEL_REWARD_BASIC_10(int value);
    static int LEVEL_REWARD_BASIC_11();
    static void LEVEL_REWARD_BASIC_11(int value);
    static int LEVEL_REWARD_BASIC_12();
    static void LEVEL_REWARD_BASIC_12(int value);
    static int LEVEL_REWARD_SPECIAL_01();
    static void LEVEL_REWARD_SPECIAL_01(int value);
    static int LEVEL_REWARD_SPECIAL_02();
    static void LEVEL_REWARD_SPECIAL_02(int value);
    static int LEVEL_REWARD_SPECIAL_03();
    static void LEVEL_REWARD_SPECIAL_03(int value);
    static int LEVEL_REWARD_SPECIAL_04();
    static void LEVEL_REWARD_SPECIAL_04(int value);
    static int LEVEL_REWARD_SPECIAL_05();
    static void LEVEL_REWARD_SPECIAL_05(int value);
    static int LEVEL_REWARD_SPECIAL_06();
    static void LEVEL_REWARD_SPECIAL_06(int value);
    static int LEVEL_REWARD_SPECIAL_07();
    static void LEVEL_REWARD_SPECIAL_07(int value);
    static int LEVEL_REWARD_SPECIAL_08();
    static void LEVEL_REWARD_SPECIAL_08(int value);
    static int LEVEL_REWARD_SPECIAL_09();
    static void LEVEL_REWARD_SPECIAL_09(int value);
    static int LEVEL_REWARD_SPECIAL_10();
    static void LEVEL_REWARD_SPECIAL_10(int value);
    static int LEVEL_REWARD_SPECIAL_11();
    static void LEVEL_REWARD_SPECIAL_11(int value);
    static int LEVEL_REWARD_SPECIAL_12();
    static void LEVEL_REWARD_SPECIAL_12(int value);
};

}  // namespace qm
