#pragma once

#include <string>

namespace qm {

// A sound asset: the front-end finds the sound by name; the core only needs its length.
struct AudioClip {
    std::string name;
    float length = 0.0f;  ///< seconds
};

}  // namespace qm
