#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefsStore.h"
#include "platform/SqlitePrefs.h"

namespace qm::test {

// The record's rows by key, as the tests of interrupted actions compare them.
using Record = std::map<std::string, PrefsStore::Value>;

// Every row of the record file, read as the next start of the game would.
inline Record ReadRecord(const std::filesystem::path& dir) {
    SqlitePrefs prefs(SqlitePrefs::Options{dir});
    Record record;
    for (const std::string& key : prefs.List().keys) {
        if (std::optional<PrefsStore::Value> value = prefs.Get(key)) record.emplace(key, *value);
    }
    return record;
}

inline std::string Describe(const Record& record) {
    std::string text;
    for (const auto& [key, value] : record) {
        text += key + "=";
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    text += "\"" + v + "\"";
                } else {
                    text += std::to_string(v);
                }
            },
            value);
        text += " ";
    }
    return text;
}

template <class T>
T* FindComponent() {
    for (GameObject* object : Engine::Objects()) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace qm::test
