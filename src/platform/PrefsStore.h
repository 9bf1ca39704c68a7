#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

// Where the player record lives: values of three kinds by key. A backend keeps the kind with the
// value, and reports a value it cannot vouch for (absent, failed integrity, unreadable) as nothing.
class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~PrefsStore() = default;

    // Stores at once; a failure is the backend's to log, never the caller's to handle.
    virtual void Set(std::string_view key, const Value& value) = 0;
    virtual std::optional<Value> Get(std::string_view key) = 0;

    // An action's writes held together: none of them is stored until Commit, and Rollback (or a
    // process that ends first) leaves the record as it was before Begin. Reads in between see them.
    // Commit is false when the writes could not all be stored; the record is then as before Begin.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
};

}  // namespace qm
