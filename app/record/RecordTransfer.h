#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PrefsStore.h"
#include "platform/SqlitePrefs.h"

namespace qm::record {

// A player record as one JSON object, {"keys": {KEY: value, ...}, "damaged": [KEY, ...]}: to back a
// save up and to move it to another machine.
class RecordTransfer {
public:
    // What a store holds: every key with a row, and those of them whose row fails its check.
    struct Listing {
        std::vector<std::string> keys;
        std::vector<std::string> damaged;
    };

    // Every key of the game that the record holds with a sound value, and the keys whose stored
    // value fails its check.
    static nlohmann::ordered_json Export(PrefsStore& record, const Listing& listing);
    // Checks the whole document first: an unknown key, a value of the wrong kind or out of range
    // refuses it with the reason in `error`, and nothing is written. "damaged" is only read back.
    static bool Import(const nlohmann::json& document, PrefsStore& record, bool recordOpen,
                       std::string& error);

    // The desktop's record file.
    static nlohmann::ordered_json Export(SqlitePrefs& record) {
        SqlitePrefs::Listing listing = record.List();
        return Export(record, Listing{listing.keys, listing.damaged});
    }
    static bool Import(const nlohmann::json& document, SqlitePrefs& record, std::string& error) {
        return Import(document, record, record.IsOpen(), error);
    }
};

}  // namespace qm::record
