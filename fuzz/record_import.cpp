// A backup file for `record import`: parsed as the command parses it, checked and written whole or
// not at all. What was taken must read back exactly as the file holds it, through the game's own
// start-up load.
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefs.h"
#include "progression/PentagonData.h"
#include "record/RecordTransfer.h"

using namespace qm;

namespace {

SqlitePrefs* store = nullptr;  // the game's record, which PlayerPrefs owns

std::string Key(const char* family, int n) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%02d", family, n);
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    auto record =
        std::make_unique<SqlitePrefs>(SqlitePrefs::Options{.dataDir = fuzz::ScratchFolder("import")});
    store = record.get();
    PlayerPrefs::SetBackend(std::move(record));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    std::string error;
    if (!record::RecordTransfer::Import(document, *store, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const nlohmann::ordered_json saved = record::RecordTransfer::Export(*store);
    if (!saved["damaged"].empty() || saved["keys"].size() != document["keys"].size()) __builtin_trap();
    for (int n = 1; n <= 60; ++n) {
        if (PentagonData::Temp_GetPentagonData(n) != PlayerPrefs::GetString(Key("PENTAGON_SLOT_", n)))
            __builtin_trap();
    }
    for (int n = 1; n <= 6; ++n) {
        if (PentagonData::Temp_GetPentagonEquipData(n) != PlayerPrefs::GetString(Key("PENTAGON_EQUIP_", n)))
            __builtin_trap();
    }
    return 0;
}
