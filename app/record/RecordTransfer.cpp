#include "record/RecordTransfer.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/PrefsTransaction.h"
#include "progression/PentagonData.h"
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

// The stored alternative must be exactly the one the table names: an int held under a Float key
// does not match, and Export then leaves the key out.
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

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// The stored value for one entry of the file, or a reason to refuse the file. A number must lie in
// the range the game itself can write, so that the game reads it back as it stands.
std::optional<PrefsStore::Value> Convert(const RecordKeys::Entry& entry, const nlohmann::json& value,
                                         std::string& error) {
    const std::string& key = entry.key;
    auto inRange = [&](double number) {
        if (number >= entry.lowest && number <= entry.highest) return true;
        // The buffer holds only the fixed text and two %g numbers, which stay short at any
        // magnitude. The key, whose length is not bounded here, is joined on afterwards as a
        // std::string.
        char range[96];
        std::snprintf(range, sizeof range, " is out of the range the game uses (%g to %g)", entry.lowest,
                      entry.highest);
        error = Quoted(key) + range;
        return false;
    };
    switch (entry.kind) {
        case Kind::Int: {
            // The test is on the JSON type, not on the value: 3 passes, while 3.0 is parsed as a
            // floating-point number and refused.
            if (!value.is_number_integer()) {
                error = Quoted(key) + " must be a whole number";
                return std::nullopt;
            }
            // Compared as a double: every int of the ranges is exact, and a 64-bit number far
            // outside them stays far outside.
            const double number =
                value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>()) : value.get<double>();
            if (!inRange(number)) return std::nullopt;
            // The narrowing to int relies on the range check just before it, so the range of an
            // Int entry has to lie within int.
            return static_cast<int>(value.get<int64_t>());
        }
        case Kind::Float: {
            // Looser than the Int case: a whole number such as 2 is accepted too and stored as
            // 2.0f.
            if (!value.is_number()) {
                error = Quoted(key) + " must be a number";
                return std::nullopt;
            }
            const double number = value.get<double>();
            if (!inRange(number)) return std::nullopt;
            return static_cast<float>(number);
        }
        case Kind::String:
            if (value.is_string() && RecordKeys::IsValidText(key, value.get<std::string>()))
                return value.get<std::string>();
            error = value.is_string() ? Quoted(key) + " holds a text the game cannot read"
                                      : Quoted(key) + " must be a text";
            return std::nullopt;
    }
    return std::nullopt;
}

// An equip text names the inventory position of the item it equips; the game never writes one
// whose position is empty or holds another item. Empty when the file's equipment is sound.
std::string EquipWithoutItem(const nlohmann::json& keys) {
    for (int slot = 1; slot <= 6; ++slot) {
        char equipKey[32];
        std::snprintf(equipKey, sizeof equipKey, "PENTAGON_EQUIP_%02d", slot);
        auto equip = keys.find(equipKey);
        if (equip == keys.end() || !equip->is_string() || equip->get_ref<const std::string&>().empty())
            continue;
        const std::string& text = equip->get_ref<const std::string&>();
        const int index = PentagonData::GetSplitPentaEquipData(text, 0);
        const int position = PentagonData::GetSplitPentaEquipData(text, 1);
        char slotKey[32];
        std::snprintf(slotKey, sizeof slotKey, "PENTAGON_SLOT_%02d", position);
        auto held = keys.find(slotKey);
        const std::string item = held != keys.end() && held->is_string() ? held->get<std::string>() : "";
        if (PentagonData::GetInvenPentaIndex(item) != index)
            return Quoted(equipKey) + " equips inventory position " + std::to_string(position) +
                   ", which does not hold that item";
    }
    return {};
}

}  // namespace

nlohmann::ordered_json RecordTransfer::Export(PrefsStore& record, const Listing& listing) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    nlohmann::ordered_json damaged = nlohmann::ordered_json::array();
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        // The listing decides what exists, so a key without a row is left out of the file and no
        // default is written in its place.
        if (!Holds(listing.keys, entry.key)) continue;
        if (Holds(listing.damaged, entry.key)) {
            damaged.push_back(entry.key);
            continue;
        }
        std::optional<PrefsStore::Value> value = record.Get(entry.key);
        // A value of another kind reads as the default in the game, so it is not part of the save.
        if (!value || !KindMatches(entry.kind, *value)) continue;
        // The visit hands over the bare int, float or string, so the JSON value takes the matching
        // type. Keys appear in the order of the table, because ordered_json keeps insertion order.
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
        const RecordKeys::Entry* entry = RecordKeys::Find(key);
        if (entry == nullptr) {
            error = "unknown key " + Quoted(key);
            return false;
        }
        std::optional<PrefsStore::Value> stored = Convert(*entry, value, error);
        if (!stored) return false;
        writes.emplace_back(key, std::move(*stored));
    }
    error = EquipWithoutItem(*keys);
    if (!error.empty()) return false;
    if (!recordOpen) {
        error = "the player record cannot be opened";
        return false;
    }

    // The record becomes the backup, whole or not at all: a key it lacks goes back to its default.
    auto failed = [&](const std::string& what) {
        error =
            what + ": " + (record.LastError().empty() ? "the record cannot be written" : record.LastError());
        return false;
    };
    if (!record.IsSaving()) return failed("the player record cannot be written");
    // The game's own scope for an action: an exception on the way leaves the record as it was.
    PrefsTransaction action(record);
    if (!action.began()) return failed("could not start writing the player record");
    for (const auto& [key, value] : writes) {
        record.Set(key, value);
        if (!record.IsSaving()) {
            action.Rollback();
            return failed("could not write " + Quoted(key));
        }
    }
    for (const RecordKeys::Entry& entry : RecordKeys::All()) {
        if (keys->contains(entry.key)) continue;
        record.Remove(entry.key);
        if (!record.IsSaving()) {
            action.Rollback();
            return failed("could not reset " + Quoted(entry.key) + " to its default");
        }
    }
    if (!action.Commit()) return failed("could not store the player record");
    return true;
}

}  // namespace qm::record
