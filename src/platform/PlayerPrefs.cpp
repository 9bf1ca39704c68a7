/*
 * Routes typed reads and writes of the player record to one replaceable store, an in-memory one
 * until SetBackend gives another. The outermost Transaction begins an action on that store and
 * inner ones only count themselves in and out. If the store cannot begin it, writes go to a side
 * map that reads consult first and that is dropped when the action ends. The store, the open
 * action, the side map and the counters are shared statics with no locking.
 */
#include "platform/PlayerPrefs.h"

#include <exception>
#include <map>
#include <optional>

#include "platform/Debug.h"
#include "platform/MemoryPrefs.h"
#include "platform/PrefsTransaction.h"

namespace qm {

namespace {

// The open action's scope on the record, made by its outermost Transaction.
std::optional<PrefsTransaction>& OpenAction() {
    static std::optional<PrefsTransaction> action;
    return action;
}

// The writes of an action the record refused: read back inside the action, never stored.
std::optional<std::map<std::string, PrefsStore::Value, std::less<>>>& RefusedWrites() {
    static std::optional<std::map<std::string, PrefsStore::Value, std::less<>>> writes;
    return writes;
}

}  // namespace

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

int& PlayerPrefs::BackendCount() {
    static int count = 0;
    return count;
}

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsStore> backend) {
    // An action open on the old record ends with it, untouched by the scope that opened it.
    if (OpenAction()) OpenAction()->Abandon();
    // Abandon has marked the action done, so destroying it here neither commits nor rolls back the
    // old store.
    OpenAction().reset();
    RefusedWrites().reset();
    OpenTransactions() = 0;
    // Scopes still on the stack compare this with the count they began under; the mismatch keeps
    // them from lowering the zeroed counter or ending the new record's action.
    ++BackendCount();
    Slot() = backend != nullptr ? std::move(backend) : std::make_unique<MemoryPrefs>();
}

void PlayerPrefs::Reset() {
    SetBackend(nullptr);
}

template <class T>
T PlayerPrefs::Read(std::string_view key, const T& defaultValue) {
    std::optional<PrefsStore::Value> stored;
    if (RefusedWrites()) {
        auto found = RefusedWrites()->find(key);
        if (found != RefusedWrites()->end()) stored = found->second;
    }
    // Only a key absent from the refused writes falls through to the store. After a refused
    // SetFloat, GetInt on that key gives the default even if the store holds an int.
    if (!stored.has_value()) stored = Backend().Get(key);
    if (!stored.has_value()) return defaultValue;
    const T* value = std::get_if<T>(&*stored);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::Write(std::string_view key, PrefsStore::Value value) {
    if (RefusedWrites()) {
        Debug::LogError("Player record: did not store \"" + std::string(key) +
                        "\": its action could not be started");
        RefusedWrites()->insert_or_assign(std::string(key), std::move(value));
        return;
    }
    Backend().Set(key, value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    Write(key, value);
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

void PlayerPrefs::EndAction() {
    OpenAction().reset();
    RefusedWrites().reset();
}

PlayerPrefs::Transaction::Transaction() : backend_(BackendCount()), exceptions_(std::uncaught_exceptions()) {
    // Taken before the increment, so only the scope that finds the count at 0 owns the action.
    outermost_ = OpenTransactions() == 0;
    ++OpenTransactions();
    if (!outermost_) return;
    OpenAction().emplace(Backend());
    if (!OpenAction()->began()) RefusedWrites().emplace();
}

PlayerPrefs::Transaction::~Transaction() {
    // Compared with the count at the start, not with zero: a scope opened while an exception is
    // already unwinding sees 1 at both ends and still commits.
    if (std::uncaught_exceptions() > exceptions_)
        Rollback();
    else
        Commit();
}

bool PlayerPrefs::Transaction::Commit() {
    if (done_) return true;
    done_ = true;
    // The record it was writing to is gone; ending it would end another one's.
    if (backend_ != BackendCount()) return false;
    --OpenTransactions();
    if (!outermost_) return true;
    // False as well when the store refused the action or an inner scope rolled it back, since the
    // finished PrefsTransaction answers with what it stored.
    const bool stored = OpenAction() && OpenAction()->Commit();
    EndAction();
    return stored;
}

void PlayerPrefs::Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (backend_ != BackendCount()) return;
    --OpenTransactions();
    // An inner scope's rollback drops the whole action; the outermost scope then stores nothing.
    if (OpenAction()) OpenAction()->Rollback();
    // Emptied but left in place, so later writes in the outer scope are still refused instead of
    // reaching the store.
    if (RefusedWrites()) RefusedWrites()->clear();
    if (outermost_) EndAction();
}

}  // namespace qm
