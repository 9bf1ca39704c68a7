/*
 * Passes typed reads and writes to one replaceable backend, an in-memory one until another is set.
 * Nested transactions share a counter, so that only the scope that raises it from zero begins and
 * commits on the backend.
 */
#include "platform/PlayerPrefs.h"

#include "platform/MemoryPrefs.h"

namespace qm {

std::unique_ptr<PrefsStore>& PlayerPrefs::Slot() {
    static std::unique_ptr<PrefsStore> backend = std::make_unique<MemoryPrefs>();
    return backend;
}

PrefsStore& PlayerPrefs::Backend() {
    return *Slot();
}

int& PlayerPrefs::OpenTransactions() {
    static int open = 0;
    return open;
}

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsStore> backend) {
    OpenTransactions() = 0;
    Slot() = backend != nullptr ? std::move(backend) : std::make_unique<MemoryPrefs>();
}

void PlayerPrefs::Reset() {
    SetBackend(nullptr);
}

template <class T>
T PlayerPrefs::Read(std::string_view key, const T& defaultValue) {
    std::optional<PrefsStore::Value> stored = Backend().Get(key);
    if (!stored.has_value()) return defaultValue;
    // get_if gives null when the key holds another kind, so GetInt on a stored float 2.5 returns
    // the default instead of converting or throwing.
    const T* value = std::get_if<T>(&*stored);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Backend().Set(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Backend().Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    Backend().Set(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}

PlayerPrefs::Transaction::Transaction() {
    // Read before the increment: with two nested scopes the count goes 0, 1, 2, and only the first
    // sees zero.
    outermost_ = OpenTransactions() == 0;
    ++OpenTransactions();
    // A store that cannot begin one keeps writing key by key: the action still happens.
    if (outermost_) began_ = Backend().Begin();
}

PlayerPrefs::Transaction::~Transaction() {
    // A scope left by an early return still stores its writes; after an explicit Commit or
    // Rollback, done_ makes this do nothing.
    Commit();
}

bool PlayerPrefs::Transaction::Commit() {
    if (done_) return true;
    done_ = true;
    --OpenTransactions();
    if (!outermost_) return true;
    return began_ && Backend().Commit();
}

void PlayerPrefs::Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    --OpenTransactions();
    Backend().Rollback();
}

}  // namespace qm
