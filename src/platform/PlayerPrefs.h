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

    // Writes are already stored; kept so that callers used to a save step have one.
    static void Save() {}

    // Null puts back a fresh in-memory record.
    static void SetBackend(std::unique_ptr<PrefsStore> backend);
    static PrefsStore& Backend();
    // A fresh in-memory record, as at the start of a run.
    static void Reset();

private:
    template <class T>
    static T Read(std::string_view key, const T& defaultValue);

    static std::unique_ptr<PrefsStore>& Slot();
};

}  // namespace qm
