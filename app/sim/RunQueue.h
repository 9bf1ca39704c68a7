#pragma once

#include <atomic>

namespace qm::sim {

// The runs of a sweep still to start, shared by its worker processes: each worker takes the next
// run as it finishes one, so a long battle holds up only its own worker, not a fixed share of the
// sweep. Made before the workers are forked; every copy of the process sees the same counter.
class RunQueue {
public:
    explicit RunQueue(int total);
    ~RunQueue();
    RunQueue(const RunQueue&) = delete;
    RunQueue& operator=(const RunQueue&) = delete;

    // False when the shared counter could not be made (the sweep cannot go in parallel then).
    bool Ready() const { return next_ != nullptr; }
    // The index of the next run to start, each index once over all processes; -1 once all are taken.
    int Take();

private:
    std::atomic<int>* next_ = nullptr;
    int total_;
};

}  // namespace qm::sim
