#pragma once

#include <cstdlib>
#include <string>

#include "platform/Debug.h"

namespace qm {

// Caches that check themselves: in the sanitizer build (QM_CHECK_CACHES) every kept answer is
// compared with a fresh computation as it is used, and a cache that missed a change stops the run
// right there, where its cause is still near. Elsewhere the checks compile to nothing.
#ifdef QM_CHECK_CACHES
constexpr bool kCheckCaches = true;
#else
constexpr bool kCheckCaches = false;
#endif

inline void CheckCache(bool sameAsFresh, const char* what) {
    if (sameAsFresh) return;
    Debug::LogError(std::string("A cache missed a change: ") + what);
    std::abort();
}

}  // namespace qm
