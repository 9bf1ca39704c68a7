#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qm {
class SqlitePrefs;
}

namespace qm::record {

// A player record as one JSON object, {"keys": {KEY: value, ...}, "damaged": [KEY, ...]}: to back a
// save up and to move it to another machine.
class RecordTransfer {
public:
    // Every key of the game that the record holds with a sound value, and the keys whose stored
    // value fails its check.
    static nlohmann::ordered_json Export(SqlitePrefs& record);
    // Checks the whole document first: an unknown key, a value of the wrong kind or out of range
    // refuses it with the reason in `error`, and nothing is written. "damaged" is only read back.
    static bool Import(const nlohmann::json& document, SqlitePrefs& record, std::string& error);
};

}  // namespace qm::record
