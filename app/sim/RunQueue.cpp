#include "sim/RunQueue.h"

#include <sys/mman.h>

#include <new>

namespace qm::sim {

// A lock-free atomic is address-free, so one in memory shared over fork works across processes.
static_assert(std::atomic<int>::is_always_lock_free);

RunQueue::RunQueue(int total) : total_(total) {
    void* shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) next_ = new (shared) std::atomic<int>(0);
}

RunQueue::~RunQueue() {
    if (next_ != nullptr) munmap(next_, sizeof(std::atomic<int>));
}

int RunQueue::Take() {
    if (next_ == nullptr) return -1;
    int index = next_->fetch_add(1, std::memory_order_relaxed);
    return index < total_ ? index : -1;
}

}  // namespace qm::sim
