#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace qm {

// Platform callbacks (purchases, videos, sign-in) are queued here and delivered at the start of
// a frame on the main loop, never in the middle of game code.
class MainThreadQueue {
public:
    static void Post(std::function<void()> callback);
    static void Drain();
    static void Clear();
    static size_t Pending();

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::function<void()>> queue_;
};

}  // namespace qm
