#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/PrefsStore.h"

namespace qm {

// The record's row format, the same in every store that keeps rows (the desktop file, the
// browser's storage): a value as its kind and bytes (ints and float bit patterns little-endian, so
// every float comes back exactly), and a keyed digest over the key's length and text, the kind and
// the bytes, so a row cannot be given another key, kind or value, and a row from another install
// fails. Each store brings its own keyed digest function.
class RecordRow {
public:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    struct Encoded {
        Kind kind;
        std::string bytes;
    };
    // The keyed digest of a message: the store's key and algorithm.
    using DigestOf = std::function<std::string(std::string_view message)>;

    static Encoded Encode(const PrefsStore::Value& value);
    // What the store digests for a row.
    static std::string Message(std::string_view key, int kind, std::string_view bytes);
    // The row's value when its digest is the one the key gives it and its bytes fit its kind; else
    // nothing. The digests are compared in a time that does not depend on where they first differ.
    static std::optional<PrefsStore::Value> Verified(const DigestOf& digest, std::string_view key, int kind,
                                                     std::string_view bytes, std::string_view stored);

private:
    static std::optional<PrefsStore::Value> Decode(int kind, std::string_view bytes);
};

// Says once per key that its stored row fails its check (the log would fill up otherwise); a key
// written again is good again.
class BadRowReport {
public:
    void Report(std::string_view key);
    void Forget(std::string_view key);

private:
    std::set<std::string, std::less<>> reported_;
};

}  // namespace qm
