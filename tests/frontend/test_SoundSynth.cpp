/*
 * Turns clip names into samples and judges the sound by its numbers, without playing anything. A
 * table gives each clip its nominal seconds; every name in it must yield samples that are loud
 * enough, short enough and unlike those of the others. Further tests make the same names twice,
 * look at both ends of the looping tunes and ask for a name that is not known. The tests share no
 * state beyond the constant table.
 */
#include "frontend/SoundSynth.h"

#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace qm::frontend {
namespace {

struct NamedClip {
    const char* name;
    float length;  ///< the clip's length the game counts a channel busy for
};

// Every clip the game plays, with the length the game gives it.
constexpr NamedClip kClips[] = {
    {"ButtonBase01", 0.3f},
    {"ButtonBase02", 0.3f},
    {"ButtonBase03", 0.3f},
    {"ButtonBase04", 0.3f},
    {"ButtonExit01", 0.3f},
    {"GetItem01", 1.0f},
    {"GetPenta", 1.2f},
    {"UpgradeRune", 0.8f},
    {"EquipItem", 0.5f},
    {"move", 0.4f},
    {"MakeDeck", 0.5f},
    {"UpgradeElemental", 0.7f},
    {"UpgradeGold", 0.7f},
    {"GameWin", 1.2f},
    {"GameLose", 1.2f},
    {"Merge", 0.6f},
    {"ArcherAttack", 0.3f},
    {"WizardAttack", 0.4f},
    {"skill_Archer_IceHit", 0.6f},
    {"skill_Archer_PoisonHit", 0.6f},
    {"skill_Archer_FireHit", 0.7f},
    {"skill_Archer_LightHit", 0.5f},
    {"skill_Wizard_IceHit", 0.8f},
    {"skill_Wizard_PoisonHit", 0.8f},
    {"skill_Wizard_FireHit", 0.9f},
    {"skill_Wizard_LightHit", 0.8f},
    {"bgm_title", 64.0f},
    {"bgm_lobby", 96.0f},
    {"bgm_gameplay", 128.0f},
};

// Taken as int, the absolute value of -32768 is 32768, which int16_t could not hold. An empty clip
// peaks at 0.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundSynthTest, EveryClipOfTheGameHasAnAudibleSoundOfItsOwnWithinItsLength) {
    // Whole sample vectors are the keys, so two clips with identical samples fall into one entry
    // and the count at the end comes out short.
    std::set<std::vector<int16_t>> distinct;
    for (const NamedClip& clip : kClips) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(SoundSynth::Knows(clip.name));
        std::vector<int16_t> samples = SoundSynth::Make(clip.name);
        ASSERT_FALSE(samples.empty());
        EXPECT_GT(Peak(samples), 4000) << "loud enough to hear";
        // A longer sound would still be heard after the game counts its channel free again.
        EXPECT_LE(static_cast<float>(samples.size()), clip.length * 1.02f * SoundSynth::kRate);
        distinct.insert(std::move(samples));
    }
    EXPECT_EQ(distinct.size(), std::size(kClips)) << "two clips sound the same";
}

TEST(SoundSynthTest, TheSameNameAlwaysGivesTheSameSamples) {
    for (const char* name : {"GetPenta", "skill_Wizard_FireHit", "bgm_gameplay"})
        EXPECT_EQ(SoundSynth::Make(name), SoundSynth::Make(name)) << name;
}

TEST(SoundSynthTest, TheTunesLoopWithoutAClick) {
    for (const char* name : {"bgm_title", "bgm_lobby", "bgm_gameplay"}) {
        std::vector<int16_t> samples = SoundSynth::Make(name);
        ASSERT_GT(samples.size(), static_cast<size_t>(4 * SoundSynth::kRate))
            << name << " is a tune, not a blip";
        // A loop jumps from the last sample straight to the first; with both within 200 of zero,
        // that step stays below 400.
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 200) << name;
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200) << name;
    }
}

TEST(SoundSynthTest, AnUnknownClipGetsASoftBlip) {
    EXPECT_FALSE(SoundSynth::Knows("no_such_clip"));
    std::vector<int16_t> samples = SoundSynth::Make("no_such_clip");
    EXPECT_FALSE(samples.empty());
    // At kRate samples a second this is under 0.2 s, less than the shortest length in the table,
    // 0.3 s.
    EXPECT_LT(samples.size(), static_cast<size_t>(SoundSynth::kRate / 5));
}

}  // namespace
}  // namespace qm::frontend
