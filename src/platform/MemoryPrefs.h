#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/PrefsStore.h"

namespace qm {

// A player record that lives only as long as the process: tests and the simulator.
class MemoryPrefs : public PrefsStore {
public:
    void Set(std::string_view key, const Value& value) override;
    std::optional<Value> Get(std::string_view key) override;
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;

private:
    using Values = std::map<std::string, Value, std::less<>>;
    Values values_;
    std::optional<Values> before_;  ///< the record as it was when the open transaction began
};

}  // namespace qm
