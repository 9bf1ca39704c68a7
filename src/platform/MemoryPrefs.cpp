/*
 * Keeps the values in an ordered map and makes a transaction by copying the whole map at Begin,
 * which Rollback moves back and Commit discards.
 */
#include "platform/MemoryPrefs.h"

namespace qm {

void MemoryPrefs::Set(std::string_view key, const Value& value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

std::optional<PrefsStore::Value> MemoryPrefs::Get(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemoryPrefs::Begin() {
    before_ = values_;
    return true;
}

bool MemoryPrefs::Commit() {
    before_.reset();
    return true;
}

void MemoryPrefs::Rollback() {
    // With no snapshot held, as after Commit, the values stay as they are.
    if (before_.has_value()) values_ = std::move(*before_);
    before_.reset();
}

}  // namespace qm
