// A replay file as `quellmark replay` reads it: files are shared between players, so any text is
// either refused with a reason or taken whole, and what was taken writes back out (`--export`) as a
// copy that reads back the same.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "session/BattleReplay.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    session::BattleReplay read;
    std::string error;
    if (!session::BattleReplay::Parse(fuzz::Text(data, size), read, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::string copy = read.ToJson().dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    session::BattleReplay again;
    if (!session::BattleReplay::Parse(copy, again, error)) __builtin_trap();
    if (again.ToJson() != read.ToJson()) __builtin_trap();
    return 0;
}
