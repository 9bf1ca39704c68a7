#pragma once

#include <utility>
#include <vector>

namespace qm {

// A list for the length of one call (or one routine), taken from a pool and given back with its
// room kept: walks that may run inside each other (an Awake that builds, an OnDestroy that
// destroys) each get their own, and once the pool has grown a frame allocates nothing for them.
template <typename T>
class ScratchList {
public:
    ScratchList() {
        std::vector<std::vector<T>>& pool = Pool();
        if (!pool.empty()) {
            items_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchList() {
        items_.clear();
        Pool().push_back(std::move(items_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        // Never freed, so a list given back during the program's exit still finds it.
        static auto* pool = new std::vector<std::vector<T>>();
        return *pool;
    }

    std::vector<T> items_;
};

}  // namespace qm
