#pragma once

#include <string>

namespace qm {

// Number texts and percent chances shared by every screen and by the battle.
class Utility {
public:
    // A whole number with a comma every three digits: 1320 gives "1,320", -4290 gives "-4,290".
    static std::string SetComma(int num);
    // long and long long are both taken so that either 64-bit argument picks an overload without
    // ambiguity.
    static std::string SetComma(long num);
    static std::string SetComma(long long num);
    // The same for a text holding a 64-bit whole number (blanks around it and a sign allowed); any
    // other text comes back unchanged, so a label never loses what it showed.
    static std::string SetComma(const std::string& num);

    // True with chance Prob in 100: draws 1..100 and answers Prob >= draw. It always draws, so the
    // generator advances the same whatever Prob is.
    static bool bProbability(int Prob);
};

}  // namespace qm
