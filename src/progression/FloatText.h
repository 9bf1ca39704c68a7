#pragma once

#include <string>

namespace qm {

// Bonus values as the option texts show them.
class FloatText {
public:
    // The shortest decimal text that reads back as the same float: 60 gives "60", 1.5 "1.5",
    // -3 "-3".
    static std::string Shortest(float value);
};

}  // namespace qm
