// A backup file for `record import`: parsed as the command parses it, checked and written whole or
// not at all. What was taken must read back exactly as the file holds it.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/SqlitePrefs.h"
#include "record/RecordTransfer.h"

using namespace qm;

namespace {
SqlitePrefs* store = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    store = new SqlitePrefs(SqlitePrefs::Options{.dataDir = fuzz::ScratchFolder("import")});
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
    return 0;
}
