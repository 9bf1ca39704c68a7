#include "platform/PlayerPrefs.h"

#include "platform/Debug.h"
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

bool& PlayerPrefs::ActionRefused() {
    static bool refused = false;
    return refused;
}

bool PlayerPrefs::Refused(std::string_view key) {
    if (!ActionRefused()) return false;
    Debug::LogError("Player record: did not store \"" + std::string(key) +
                    "\": its action could not be started");
    return true;
}

int& PlayerPrefs::BackendCount() {
    static int count = 0;
    return count;
}

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsStore> backend) {
    OpenTransactions() = 0;
    ActionRefused() = false;
    ++BackendCount();
    Slot() = backend != nullptr ? std::move(backend) : std::make_unique<MemoryPrefs>();
}

void PlayerPrefs::Reset() {
    SetBackend(nullptr);
}

template <class T>
T PlayerPrefs::Read(std::string_view key, const T& defaultValue) {
    std::optional<PrefsStore::Value> stored = Backend().Get(key);
    if (!stored.has_value()) return defaultValue;
    const T* value = std::get_if<T>(&*stored);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (Refused(key)) return;
    Backend().Set(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (Refused(key)) return;
    Backend().Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    if (Refused(key)) return;
    Backend().Set(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}

bool PlayerPrefs::IsSaving() {
    return Backend().IsSaving();
}
bool PlayerPrefs::IsEmpty() {
    return Backend().IsEmpty();
}
std::string PlayerPrefs::KeptAside() {
    return Backend().KeptAside();
}

PlayerPrefs::Transaction::Transaction() : backend_(BackendCount()) {
    outermost_ = OpenTransactions() == 0;
    ++OpenTransactions();
    // A store that cannot begin one takes none of its writes: stored key by key, an action could
    // keep its item and lose its price.
    if (outermost_) {
        began_ = Backend().Begin();
        ActionRefused() = !began_;
    }
}

PlayerPrefs::Transaction::~Transaction() {
    Commit();
}

bool PlayerPrefs::Transaction::Commit() {
    if (done_) return true;
    done_ = true;
    // The record it was writing to is gone; ending it would end another one's.
    if (backend_ != BackendCount()) return false;
    --OpenTransactions();
    if (!outermost_) return true;
    ActionRefused() = false;
    return began_ && Backend().Commit();
}

void PlayerPrefs::Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (backend_ != BackendCount()) return;
    --OpenTransactions();
    if (outermost_) ActionRefused() = false;
    Backend().Rollback();
}

}  // namespace qm
