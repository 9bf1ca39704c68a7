#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/PrefsStore.h"

namespace qm {

// A player record that lives only as long as the process: tests and the simulator.
class MemoryPrefs : public PrefsStore {
public:
    void Set(std::string_view key, const Value& value) override;
    std::optional<Value> Get(std::string_view key) override;

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace qm
