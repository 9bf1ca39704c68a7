#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PrefsStore.h"

namespace qm {

// The game's only way to the player record. Every write stores at once; a key that was never
// written, was written with another kind, or fails the store's integrity check reads as the default.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, const std::string& value);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");

    // False while the record cannot be written (closed, read-only, a full disk): what the player
    // does then is not kept, so the game says so and takes no payment.
    static bool IsSaving();
    // A record that has never been written to: the first run's.
    static bool IsEmpty();
    // Where an earlier record that could not be used was kept when this one opened; empty if none.
    static std::string KeptAside();

    // One player action that writes several keys: its writes are stored together when the scope
    // ends (or at Commit), or not at all, so a kill in between loses nothing and pays nothing
    // twice; an exception thrown through the scope rolls it back. Reads inside see the action's
    // writes. A scope opened inside another joins it. When the record cannot begin an action, the
    // action's writes are refused: reads inside still see them, but none is stored.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Stores the action now; false when it could not be stored (the record is as before:
        // a store that cannot begin the action takes none of its writes).
        // An inner scope's Commit leaves the storing to the outermost one and answers true.
        bool Commit();
        // Drops the action's writes: the record is as before the outermost scope began.
        void Rollback();

    private:
        bool outermost_ = false;
        bool done_ = false;
        int backend_ = 0;     ///< the backend it began on; one set since then is not its to end
        int exceptions_ = 0;  ///< in flight when the scope began
    };

    // Null puts back a fresh in-memory record.
    static void SetBackend(std::unique_ptr<PrefsStore> backend);
    static PrefsStore& Backend();
    // A fresh in-memory record, as at the start of a run.
    static void Reset();

private:
    template <class T>
    static T Read(std::string_view key, const T& defaultValue);

    static std::unique_ptr<PrefsStore>& Slot();
    static int& OpenTransactions();
    static int& BackendCount();
    static void Write(std::string_view key, PrefsStore::Value value);
    static void EndAction();
};

}  // namespace qm
