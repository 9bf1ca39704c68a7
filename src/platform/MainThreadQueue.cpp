#include "platform/MainThreadQueue.h"

namespace qm {

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(queue_);
    }
    // Callbacks posted while these run wait for the next frame.
    for (auto& callback : due) callback();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace qm
