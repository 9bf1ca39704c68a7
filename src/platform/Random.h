#pragma once

#include <cstdint>

namespace qm {

// The game's one random generator: PCG32 (XSH RR, 64-bit state), so that a seed gives the same
// draws on every machine and library.
class Random {
public:
    static void InitState(uint64_t seed);

    // A whole number from min up to but not including maxExclusive; min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A fractional number from min to max, both ends included.
    static float Range(float min, float maxInclusive);
    // A fractional number from 0 to 1, both ends included.
    static float value();

    static uint32_t NextUInt();

    // The generator's whole state, so that a kept battle can start from where it began.
    struct State {
        uint64_t state, increment;
    };
    static State GetState() { return {state_, increment_}; }
    static void SetState(State s) {
        state_ = s.state;
        increment_ = s.increment;
    }

private:
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t increment_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace qm
