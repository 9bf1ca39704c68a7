#include "record/RecordTransfer.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "progression/RecordKeys.h"

namespace qm::record {

namespace {

using Kind = RecordKeys::Kind;

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
    for (const std::string& held : keys) {
        if (held == key) return true;
    }
    return false;
}

bool KindMatches(Kind kind, const PrefsStore::Value& value) {
    switch (kind) {
        case Kind::Int:
            return std::holds_alternative<int>(value);
        case Kind::Float:
            return std::holds_alternative<float>(value);
        case Kind::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

// The stored value for one entry of the file, or a reason to refuse the file.
std::optional<PrefsStore::Value> Convert(const std::string& key, Kind kind, const nlohmann::json& value,
                                         std::string& error) {
    switch (kind) {
        case Kind::Int:
            if (value.is_number_integer()) {
                if (value.is_number_unsigned() ? value.get<uint64_t>() <= std::numeric_limits<int>::max()
                                               : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                     value.get<int64_t>() <= std::numeric_limits<int>::max())
                    return static_cast<int>(value.get<int64_t>());
                error = "\"" + key + "\" is out of the range of a whole number";
                return std::nullopt;
            }
            error = "\"" + key + "\" must be a whole number";
            return std::nullopt;
        case Kind::Float:
            if (value.is_number()) {
                double number = value.get<double>();
                if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max())
                    return static_cast<float>(number);
                error = "\"" + key + "\" is out of the range of a number";
                return std::nullopt;
            }
            error = "\"" + key + "\" must be a number";
            return std::nullopt;
        case Kind::String:
            if (value.is_string() && RecordKeys::IsValidText(key, value.get<std::string>()))
                return value.get<std::string>();
            error = value.is_string() ? "\"" + key + "\" holds a text the game cannot read"
                                      : "\"" + key + "\" must be a text";
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

nlohmann::ordered_json RecordTransfer::Export(PrefsStore& record, const Listing& listing) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    nlohmann::ordered_json damaged = nlohmann::ordered_json::array();
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        if (!Holds(listing.keys, entry.key)) continue;
        if (Holds(listing.damaged, entry.key)) {
            damaged.push_back(entry.key);
            continue;
        }
        std::optional<PrefsStore::Value> value = record.Get(entry.key);
        // A value of another kind reads as the default in the game, so it is not part of the save.
        if (!value || !KindMatches(entry.kind, *value)) continue;
        std::visit([&](const auto& v) { keys[entry.key] = v; }, *value);
    }
    return {{"keys", std::move(keys)}, {"damaged", std::move(damaged)}};
}

bool RecordTransfer::Import(const nlohmann::json& document, PrefsStore& record, bool recordOpen,
                            std::string& error) {
    if (!document.is_object()) {
        error = "the file must hold one JSON object";
        return false;
    }
    for (const auto& [member, value] : document.items()) {
        if (member != "keys" && member != "damaged") {
            error = "unknown member \"" + member + "\"";
            return false;
        }
    }
    auto keys = document.find("keys");
    if (keys == document.end() || !keys->is_object()) {
        error = "\"keys\" must be an object of record keys";
        return false;
    }
    auto damaged = document.find("damaged");
    if (damaged != document.end() && !damaged->is_array()) {
        error = "\"damaged\" must be a list of keys";
        return false;
    }

    std::vector<std::pair<std::string, PrefsStore::Value>> writes;
    for (const auto& [key, value] : keys->items()) {
        std::optional<Kind> kind = RecordKeys::KindOf(key);
        if (!kind) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        std::optional<PrefsStore::Value> stored = Convert(key, *kind, value, error);
        if (!stored) return false;
        writes.emplace_back(key, std::move(*stored));
    }
    if (!recordOpen) {
        error = "the player record cannot be opened";
        return false;
    }
    for (const auto& [key, value] : writes) record.Set(key, value);
    return true;
}

}  // namespace qm::record
