/*
 * Keeps the record in a map and makes a transaction by copying it whole in Begin, so Set and
 * Remove write straight through and reads see uncommitted values.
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

void MemoryPrefs::Remove(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

bool MemoryPrefs::Begin() {
    if (before_.has_value()) return false;  // one action at a time, as every store has it
    before_ = values_;
    return true;
}

bool MemoryPrefs::Commit() {
    // The writes are already in values_, so dropping the copy is enough.
    before_.reset();
    return true;
}

void MemoryPrefs::Rollback() {
    if (before_.has_value()) values_ = std::move(*before_);
    // A moved-from optional still holds a value; without this the next Begin would be refused.
    before_.reset();
}

}  // namespace qm
