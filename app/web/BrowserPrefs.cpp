/*
 * Keeps the record's rows in a map and hands each change to a sink, at once or gathered between
 * Begin and Commit. Set encodes a value with its digest, and Get checks that digest on each read,
 * so a damaged row is found when it is read and not when it is loaded. The static converters carry
 * rows and the key to and from the page as text.
 */
#include "web/BrowserPrefs.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"

namespace qm::web {

namespace {

// The unsigned char matters: a signed byte above 127 would shift to a negative index. Byte 0xAF
// gives "af".
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One bad digit or an odd length rejects the whole text. Empty text is valid and gives an empty
// string, so an empty value stays distinct from a malformed one.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

std::optional<std::string> HexMember(const nlohmann::json& item, const char* name) {
    auto found = item.find(name);
    if (found == item.end() || !found->is_string()) return std::nullopt;
    return FromHex(found->get_ref<const std::string&>());
}

}  // namespace

// Value and digest are arbitrary bytes, and dump throws on strings that are not UTF-8, hence the
// hex.
std::string BrowserPrefs::RowsToJson(const std::vector<Row>& rows) {
    nlohmann::json batch = nlohmann::json::array();
    for (const Row& row : rows)
        batch.push_back(
            {{"key", row.key}, {"kind", row.kind}, {"value", Hex(row.bytes)}, {"digest", Hex(row.digest)}});
    return batch.dump();
}

std::vector<BrowserPrefs::Row> BrowserPrefs::RowsFromJson(std::string_view json) {
    std::vector<Row> rows;
    // With exceptions off, broken JSON parses to a discarded value, which is no array, so the
    // result is an empty list.
    nlohmann::json stored = nlohmann::json::parse(json, nullptr, false);
    if (!stored.is_array()) return rows;
    for (const nlohmann::json& item : stored) {
        if (!item.is_object()) continue;
        auto key = item.find("key");
        auto kind = item.find("kind");
        std::optional<std::string> bytes = HexMember(item, "value");
        std::optional<std::string> digest = HexMember(item, "digest");
        if (key == item.end() || !key->is_string() || kind == item.end() || !kind->is_number_integer() ||
            !bytes || !digest)
            continue;
        // Checked at 64 bits before narrowing: 4294967297 cast straight to a 32-bit int would pass
        // as kind 1.
        const auto kindNumber = kind->get<int64_t>();
        if (kindNumber < 0 || kindNumber > 0xFF) continue;
        rows.push_back({key->get<std::string>(), static_cast<int>(kindNumber), *bytes, *digest});
    }
    return rows;
}

std::optional<RecordDigest::Key> BrowserPrefs::KeyFromHex(std::string_view hex) {
    std::optional<std::string> bytes = FromHex(hex);
    // The size check also keeps the copy below inside the key's fixed array.
    if (!bytes || bytes->size() != RecordDigest::kKeySize) return std::nullopt;
    RecordDigest::Key key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

BrowserPrefs::BrowserPrefs(const RecordDigest::Key& key, const std::vector<Row>& stored, Sink sink)
    : key_(key), sink_(std::move(sink)) {
    // Of two stored rows with the same key, the later one stays.
    for (const Row& row : stored) rows_[row.key] = row;
}

BrowserPrefs::~BrowserPrefs() {
    key_.fill(0);
}

BrowserPrefs::Row BrowserPrefs::Encode(const RecordDigest::Key& key, std::string_view name,
                                       const Value& value) {
    RecordRow::Encoded encoded = RecordRow::Encode(value);
    Row row{std::string(name), static_cast<int>(encoded.kind), std::move(encoded.bytes), {}};
    // Reads the row's own bytes, since those in encoded have been moved away.
    row.digest = RecordDigest::Of(key, RecordRow::Message(name, row.kind, row.bytes));
    return row;
}

std::optional<PrefsStore::Value> BrowserPrefs::Verified(const Row& row) const {
    return RecordRow::Verified([this](std::string_view message) { return RecordDigest::Of(key_, message); },
                               row.key, row.kind, row.bytes, row.digest);
}

void BrowserPrefs::Set(std::string_view key, const Value& value) {
    Row row = Encode(key_, key, value);
    // The map changes even inside a transaction, so Get sees the new value before Commit.
    rows_[row.key] = row;
    badRows_.Forget(key);  // a value written again is good again
    if (inTransaction_) {
        // Writes queue in order and are not merged: Set then Remove of one key sends both rows,
        // the removal last.
        pending_.push_back(std::move(row));
    } else {
        sink_({row});
    }
}

std::optional<PrefsStore::Value> BrowserPrefs::Get(std::string_view key) {
    auto found = rows_.find(key);
    if (found == rows_.end()) return std::nullopt;
    std::optional<Value> value = Verified(found->second);
    // The failing row stays in the map, so List still names it until a Set or Remove.
    if (!value.has_value()) badRows_.Report(key);
    return value;
}

void BrowserPrefs::Remove(std::string_view key) {
    auto found = rows_.find(key);
    // Removing an absent key sends nothing to the sink.
    if (found == rows_.end()) return;
    rows_.erase(found);
    Row removed{std::string(key), 0, {}, {}};
    if (inTransaction_) {
        pending_.push_back(std::move(removed));
    } else {
        sink_({removed});
    }
}

bool BrowserPrefs::Begin() {
    // Transactions do not nest: a second Begin is refused and leaves the open one's snapshot and
    // queue as they were.
    if (inTransaction_) return false;
    inTransaction_ = true;
    before_ = rows_;
    pending_.clear();
    return true;
}

bool BrowserPrefs::Commit() {
    if (!inTransaction_) return false;
    inTransaction_ = false;
    // True means the batch was handed over, not that it is stored; that answer comes later through
    // StoreOutcome.
    if (!pending_.empty()) sink_(pending_);
    pending_.clear();
    before_.clear();
    return true;
}

void BrowserPrefs::Rollback() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    rows_ = std::move(before_);
    before_.clear();
    pending_.clear();
}

void BrowserPrefs::StoreOutcome(bool stored, std::string_view why) {
    // Only a change of state goes further, so a run of failures logs once and keeps its first
    // reason.
    if (stored == saving_) return;
    saving_ = stored;
    if (stored) {
        Debug::Log("Player record: stored again");
        return;
    }
    lastError_ = why;
    Debug::LogWarning("Player record: the browser did not store a write: " + lastError_);
}

BrowserPrefs::Listing BrowserPrefs::List() const {
    Listing listing;
    for (const auto& [key, row] : rows_) {
        listing.keys.push_back(key);
        // A damaged key appears in both lists.
        if (!Verified(row).has_value()) listing.damaged.push_back(key);
    }
    return listing;
}

}  // namespace qm::web
