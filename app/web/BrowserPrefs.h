#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"
#include "platform/RecordRow.h"
#include "web/RecordDigest.h"

namespace qm::web {

// The player record in the browser. The page reads every stored row before the game starts and
// keeps them here, so a read answers at once; each write goes out to the browser's storage as a
// batch of rows, which the page has stored before it steps the game again. Rows are those of the
// desktop record (RecordRow), with the browser's own digest function (RecordDigest), so a row that
// fails it reads as absent while every other row reads.
class BrowserPrefs : public PrefsStore {
public:
    struct Row {
        std::string key;
        int kind = 0;
        std::string bytes;
        std::string digest;
    };
    // Stores rows together, durably, in one transaction of the browser's storage.
    using Sink = std::function<void(const std::vector<Row>&)>;

    BrowserPrefs(const RecordDigest::Key& key, const std::vector<Row>& stored, Sink sink);
    ~BrowserPrefs() override;

    void Set(std::string_view key, const Value& value) override;
    std::optional<Value> Get(std::string_view key) override;
    // Goes out as a row of kind 0, which the page deletes.
    void Remove(std::string_view key) override;

    // Writes between Begin and Commit go out as one batch; Rollback drops them.
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;
    bool IsEmpty() override { return rows_.empty(); }
    // False from a batch the browser could not store until all it holds is stored again (the page
    // tries the rows again): the player is told, and nothing is sold meanwhile.
    bool IsSaving() const override { return saving_; }
    std::string LastError() const override { return lastError_; }
    // What the page says of its stores: `stored` false with why a batch failed, true once nothing
    // written is left unstored.
    void StoreOutcome(bool stored, std::string_view why);

    // Every key with a row, in key order, and those of them whose row fails its digest.
    struct Listing {
        std::vector<std::string> keys;
        std::vector<std::string> damaged;
    };
    Listing List() const;

    // The row a write of `value` stores, as the desktop record would store it.
    static Row Encode(const RecordDigest::Key& key, std::string_view name, const Value& value);

    // Rows as the page keeps them in IndexedDB: {"key", "kind", "value" and "digest" in hex}.
    static std::string RowsToJson(const std::vector<Row>& rows);
    // The rows the page read back; one it cannot make sense of is left out, as a row that fails its
    // digest reads as absent, and nothing the storage holds can stop the game from starting.
    static std::vector<Row> RowsFromJson(std::string_view json);
    // This browser's digest key as the page keeps it (64 hex digits); nothing when it is not one.
    static std::optional<RecordDigest::Key> KeyFromHex(std::string_view hex);

private:
    std::optional<Value> Verified(const Row& row) const;

    RecordDigest::Key key_{};
    Sink sink_;
    std::map<std::string, Row, std::less<>> rows_;
    bool inTransaction_ = false;
    std::map<std::string, Row, std::less<>> before_;  // the rows as they were at Begin
    std::vector<Row> pending_;
    BadRowReport badRows_;
    bool saving_ = true;
    std::string lastError_;
};

}  // namespace qm::web
