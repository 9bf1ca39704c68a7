/*
 * Synthesises clips in code as 16-bit mono samples. A clip name is looked up in a table of
 * recipes, and the recipe mixes tones and noise bursts into a fresh Track, whose float buffer is
 * clamped and turned into integers at the very end. Tones and noise add to what the buffer already
 * holds, so they may overlap in time, while tremolo rescales the buffer as it stands and so
 * belongs after the sounds it should shape. The noise generator starts from the same seed in every
 * Track, which keeps a clip the same from call to call.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace qm::frontend {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);

enum class Wave { Sine, Square, Triangle, Saw };

// A sound being made: float samples mixed into a buffer that grows as needed.
class Track {
public:
    // A tone gliding from one pitch to another, with a short attack and an exponential fade.
    void Tone(float at, float seconds, float fromHz, float toHz, float gain, Wave wave = Wave::Sine,
              float decay = 4.0f) {
        const int first = Index(at);
        const int count = Index(seconds);
        Reserve(first + count);
        // Phase counts cycles, not radians: a 441 Hz tone moves it by 0.01 a sample. Summing it
        // step by step keeps the wave continuous while the pitch glides.
        float phase = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const float hz = fromHz + (toHz - fromHz) * t;
            phase += hz / kRate;
            // Keeping only the fraction holds phase in the 0 to 1 range that Shape expects, and
            // stops a long tone from losing float precision.
            phase -= std::floor(phase);
            // Added, not assigned, so overlapping tones mix. The sum may pass 1 here; Samples
            // clamps it.
            samples_[static_cast<size_t>(first + i)] += gain * Envelope(i, count, decay) * Shape(wave, phase);
        }
    }
    // A burst of noise, smoothed (0: hiss, near 1: rumble), fading out.
    void Noise(float at, float seconds, float gain, float smoothing, float decay = 6.0f) {
        const int first = Index(at);
        const int count = Index(seconds);
        Reserve(first + count);
        float smooth = 0.0f;
        for (int i = 0; i < count; ++i) {
            // A one-pole low-pass filter: with smoothing 0.85 a sample keeps 85% of the last value
            // and takes 15% of new noise. Higher smoothing therefore also makes the burst quieter,
            // not just duller.
            smooth = smooth * smoothing + NextNoise() * (1.0f - smoothing);
            samples_[static_cast<size_t>(first + i)] += gain * Envelope(i, count, decay) * smooth;
        }
    }
    // Makes the loudness swing at a rate, for bubbling and shimmering sounds.
    void Tremolo(float hz, float depth) {
        for (size_t i = 0; i < samples_.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The factor swings between 1 and 1 - depth, so a depth of 0.4 moves the loudness
            // between 1 and 0.6. Only samples already in the buffer are touched; a tone added
            // later would stay steady.
            samples_[i] *= 1.0f - depth * 0.5f * (1.0f + std::sin(2.0f * kPi * hz * t));
        }
    }
    // Pads the end with silence, so a loop keeps its exact length.
    void LastUntil(float seconds) { Reserve(Index(seconds)); }

    std::vector<int16_t> Samples() const {
        std::vector<int16_t> out(samples_.size());
        for (size_t i = 0; i < samples_.size(); ++i) {
            // Mixed peaks beyond full scale are cut flat here, since converting them unclamped
            // could overflow int16_t. Full scale maps to 32000, a little under the type's limit of
            // 32767.
            const float v = std::clamp(samples_[i], -1.0f, 1.0f);
            out[i] = static_cast<int16_t>(std::lround(v * 32000.0f));
        }
        return out;
    }

private:
    // Seconds to a sample count, with the fraction dropped: 0.005 s is 220.5 samples and gives
    // 220.
    static int Index(float seconds) { return static_cast<int>(seconds * kRate); }
    // A 5 ms rise, then a fade that reaches zero at the end so notes never click.
    static float Envelope(int i, int count, float decay) {
        // Rises from 0 at the first sample to 1 after about 220 samples, then stays at 1.
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.005f * kRate));
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // The exponential alone would stop short of silence, so the linear factor takes it down to
        // 1/count at the last sample. With decay 4, a tone halfway through is at exp(-2) * 0.5,
        // about 0.07 of its gain.
        return attack * std::exp(-decay * t) * (1.0f - t);
    }
    // One cycle of the wave for a phase from 0 to 1. Square peaks at 0.6 and saw at 0.7, against 1
    // for sine and triangle, so equal gains don't give equal peaks.
    static float Shape(Wave wave, float phase) {
        switch (wave) {
            case Wave::Square:
                return phase < 0.5f ? 0.6f : -0.6f;
            case Wave::Triangle:
                // Starts at 1, falls to -1 at phase 0.5 and climbs back.
                return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
            case Wave::Saw:
                return (2.0f * phase - 1.0f) * 0.7f;
            default:
                return std::sin(2.0f * kPi * phase);
        }
    }
    // A fixed generator, so the same sound comes out on every machine.
    float NextNoise() {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        noise_ = noise_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones in such a generator, leaves 24 bits that
        // a float holds exactly. Dividing by 2^23 gives 0 up to 2, then the shift makes it -1 up
        // to just under 1.
        return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    void Reserve(int count) {
        // Only ever grows, and new samples start silent, so a short sound added after a long one
        // cuts nothing off.
        if (static_cast<size_t>(count) > samples_.size()) samples_.resize(static_cast<size_t>(count), 0.0f);
    }

    std::vector<float> samples_;
    uint32_t noise_ = 22222u;
};

// Equal temperament: 12 semitones double the pitch, so 0 is 440 Hz, 3 is about 523 Hz and -24 is
// 110 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

void Arpeggio(Track& track, std::initializer_list<int> notes, float step, float gain, Wave wave) {
    float at = 0.0f;
    for (int note : notes) {
        // A note lasts two and a half steps, so it rings on under the next ones. With a step of
        // 0.09 s, four notes start at 0, 0.09, 0.18 and 0.27 s, and the last ends at 0.495 s.
        track.Tone(at, step * 2.5f, Note(note), Note(note), gain, wave);
        at += step;
    }
}

// A looping tune: a lead line over a bass line, one note per beat slot (-99 rests), loop exactly
// as long as its bars.
void Tune(Track& track, float beat, const std::vector<int>& lead, const std::vector<int>& bass,
          Wave leadWave) {
    // Lead notes stop at 95% of their slot, which leaves a small gap before the next. Lead and
    // bass gains add up to 0.5, so a tune stays clear of the clamp.
    for (size_t i = 0; i < lead.size(); ++i)
        if (lead[i] > -99)
            track.Tone(static_cast<float>(i) * beat, beat * 0.95f, Note(lead[i]), Note(lead[i]), 0.22f,
                       leadWave, 2.0f);
    // A bass slot spans two beats, so a bass list needs half as many entries as its lead to fill
    // the same time.
    for (size_t i = 0; i < bass.size(); ++i)
        if (bass[i] > -99)
            track.Tone(static_cast<float>(i) * beat * 2.0f, beat * 1.9f, Note(bass[i]), Note(bass[i]), 0.28f,
                       Wave::Triangle, 1.5f);
    // Notes end before their slots do, so without padding the loop would come round early. The
    // title's last lead slot is a rest and its last bass note ends at 7.95 s; this brings the
    // buffer to 8 s.
    track.LastUntil(static_cast<float>(std::max(lead.size(), bass.size() * 2)) * beat);
}

using Recipe = std::function<void(Track&)>;

// The table is built on the first call and shared after that. Recipes capture nothing and draw
// only into the Track they are given.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"ButtonBase01", [](Track& t) { t.Tone(0, 0.08f, 880, 880, 0.5f, Wave::Square, 6); }},
        {"ButtonBase02", [](Track& t) { t.Tone(0, 0.08f, 988, 1046, 0.5f, Wave::Square, 6); }},
        {"ButtonBase03", [](Track& t) { t.Tone(0, 0.09f, 660, 784, 0.5f, Wave::Triangle, 5); }},
        {"ButtonBase04", [](Track& t) { t.Tone(0, 0.10f, 523, 523, 0.55f, Wave::Sine, 4); }},
        {"ButtonExit01", [](Track& t) { t.Tone(0, 0.14f, 700, 350, 0.5f, Wave::Square, 4); }},
        {"GetItem01",
         [](Track& t) {
             Arpeggio(t, {3, 7, 10, 15}, 0.09f, 0.35f, Wave::Triangle);
         }},
        {"GetPenta",
         [](Track& t) {
             Arpeggio(t, {3, 7, 10, 14, 19}, 0.1f, 0.32f, Wave::Sine);
             // Unsmoothed hiss from 0.3 to 0.8 s, outlasting the final note, which ends at 0.65 s.
             t.Noise(0.3f, 0.5f, 0.08f, 0.0f, 4);
         }},
        {"UpgradeRune",
         [](Track& t) {
             t.Tone(0, 0.6f, 300, 1200, 0.4f, Wave::Sine, 2);
             t.Tone(0.1f, 0.5f, 600, 2400, 0.15f, Wave::Triangle, 3);
             // Comes after both tones so that it shapes them together.
             t.Tremolo(18, 0.4f);
         }},
        {"EquipItem",
         [](Track& t) {
             t.Noise(0, 0.03f, 0.4f, 0.3f);
             t.Tone(0.04f, 0.15f, 740, 740, 0.4f, Wave::Triangle);
             // Starts at 0.12 s, while the first tone still sounds until 0.19 s, so the two blend.
             t.Tone(0.12f, 0.2f, 988, 988, 0.4f, Wave::Triangle);
         }},
        {"move", [](Track& t) { t.Noise(0, 0.18f, 0.45f, 0.85f, 3); }},
        {"MakeDeck",
         [](Track& t) {
             t.Noise(0, 0.04f, 0.5f, 0.5f);
             t.Tone(0.02f, 0.3f, 330, 880, 0.45f, Wave::Square, 5);
         }},
        {"UpgradeElemental",
         [](Track& t) {
             Arpeggio(t, {0, 4, 7, 12, 16}, 0.07f, 0.35f, Wave::Square);
         }},
        {"UpgradeGold",
         [](Track& t) {
             t.Tone(0, 0.1f, 988, 988, 0.4f, Wave::Square, 3);
             t.Tone(0.08f, 0.45f, 1319, 1319, 0.4f, Wave::Square, 5);
         }},
        {"GameWin",
         [](Track& t) {
             Arpeggio(t, {3, 7, 10, 15, 15}, 0.16f, 0.35f, Wave::Square);
         }},
        {"GameLose",
         [](Track& t) {
             Arpeggio(t, {7, 3, 0, -5}, 0.22f, 0.35f, Wave::Triangle);
         }},
        {"Merge",
         [](Track& t) {
             t.Tone(0, 0.35f, 400, 1600, 0.4f, Wave::Triangle, 3);
             t.Noise(0.2f, 0.3f, 0.15f, 0.0f);
         }},
        {"LaneWarning",
         [](Track& t) {
             t.Tone(0, 0.18f, 880, 880, 0.35f, Wave::Square, 2);
             // The first tone ends at 0.18 s, so 0.06 s of silence separates the two.
             t.Tone(0.24f, 0.18f, 660, 660, 0.35f, Wave::Square, 2);
         }},
        // A low buzz falling a step: unlike any button's bright click.
        {"NotEnoughGold",
         [](Track& t) {
             t.Tone(0, 0.09f, 233, 233, 0.45f, Wave::Square, 4);
             t.Tone(0.11f, 0.14f, 175, 175, 0.45f, Wave::Square, 4);
         }},
        {"ArcherAttack",
         [](Track& t) {
             t.Tone(0, 0.12f, 1400, 500, 0.35f, Wave::Saw, 6);
             t.Noise(0, 0.06f, 0.2f, 0.1f);
         }},
        {"WizardAttack",
         [](Track& t) {
             t.Tone(0, 0.25f, 500, 800, 0.35f, Wave::Sine, 4);
             t.Tremolo(30, 0.6f);
         }},
        {"skill_Archer_IceHit",
         [](Track& t) {
             t.Tone(0, 0.4f, 2093, 2093, 0.3f, Wave::Sine, 5);
             t.Tone(0.03f, 0.35f, 2637, 2637, 0.2f, Wave::Sine, 5);
         }},
        {"skill_Archer_PoisonHit",
         [](Track& t) {
             t.Tone(0, 0.45f, 180, 120, 0.45f, Wave::Triangle, 3);
             t.Tremolo(14, 0.8f);
         }},
        {"skill_Archer_FireHit",
         [](Track& t) {
             t.Noise(0, 0.5f, 0.5f, 0.6f, 4);
             t.Tone(0, 0.3f, 120, 60, 0.4f, Wave::Sine, 3);
         }},
        {"skill_Archer_LightHit", [](Track& t) { t.Tone(0, 0.2f, 3000, 600, 0.35f, Wave::Square, 5); }},
        {"skill_Wizard_IceHit",
         [](Track& t) {
             t.Tone(0, 0.6f, 1568, 1568, 0.3f, Wave::Sine, 3);
             t.Tone(0.05f, 0.55f, 2349, 2349, 0.2f, Wave::Sine, 3);
             t.Noise(0, 0.3f, 0.1f, 0.0f);
             t.Tremolo(22, 0.3f);
         }},
        {"skill_Wizard_PoisonHit",
         [](Track& t) {
             t.Tone(0, 0.6f, 140, 90, 0.45f, Wave::Saw, 2);
             t.Noise(0, 0.6f, 0.15f, 0.9f, 2);
             t.Tremolo(9, 0.8f);
         }},
        {"skill_Wizard_FireHit",
         [](Track& t) {
             t.Noise(0, 0.7f, 0.6f, 0.75f, 3);
             t.Tone(0, 0.5f, 90, 45, 0.45f, Wave::Sine, 2);
         }},
        {"skill_Wizard_LightHit",
         [](Track& t) {
             t.Tone(0, 0.3f, 2400, 300, 0.35f, Wave::Square, 4);
             t.Tone(0.1f, 0.3f, 2000, 400, 0.25f, Wave::Saw, 4);
         }},
        // The title: a calm rising line.
        {"bgm_title",
         [](Track& t) {
             // Sixteen lead slots and eight double-length bass slots both make 8 s.
             Tune(t, 0.5f, {0, 4, 7, 12, 11, 7, 4, 2, 0, 4, 9, 7, 5, 4, 2, -99},
                  {-24, -17, -20, -19, -24, -15, -22, -17}, Wave::Sine);
         }},
        // The lobby: an easy-going tune in a major key.
        {"bgm_lobby",
         [](Track& t) {
             // 32 slots of 0.3 s make a 9.6 s loop, matched by 16 bass notes.
             Tune(t, 0.3f, {3, 7, 10, 7, 8,  7, 5, -99, 3, 5, 7, 10, 12, 10,  7, -99,
                            5, 8, 12, 8, 10, 8, 7, -99, 3, 7, 5, 2,  3,  -99, 3, -99},
                  {-21, -21, -16, -16, -19, -19, -14, -14, -21, -16, -14, -19, -21, -21, -21, -21},
                  Wave::Triangle);
         }},
        // The battle: quicker and in a minor key.
        {"bgm_gameplay",
         [](Track& t) {
             // 32 slots of 0.2 s make a 6.4 s loop.
             Tune(t, 0.2f, {0,  3, 7, 3, 0,  3, 8, 7, 0,  3, 7, 10, 12, 10, 7, 3,
                            -2, 2, 5, 2, -2, 2, 7, 5, -4, 0, 3, 0,  2,  3,  2, -1},
                  {-24, -24, -24, -24, -26, -26, -28, -29, -26, -26, -29, -29, -28, -28, -24, -25},
                  Wave::Square);
         }},
    };
    return recipes;
}

}  // namespace

bool SoundSynth::Knows(const std::string& clipName) {
    return Recipes().count(clipName) > 0;
}

std::vector<std::string> SoundSynth::Names() {
    std::vector<std::string> names;
    // Names come out in the map's sorted order, not the order of the table.
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

// Synthesises afresh on each call and keeps nothing, so a caller that plays a clip often should
// hold on to the result.
std::vector<int16_t> SoundSynth::Make(const std::string& clipName) {
    Track track;
    auto recipe = Recipes().find(clipName);
    if (recipe != Recipes().end())
        recipe->second(track);
    else
        track.Tone(0, 0.1f, 600, 600, 0.3f);
    return track.Samples();
}

}  // namespace qm::frontend
