/*
 * Turns a value into a kind number and bytes and back, and builds the message whose keyed digest
 * ties those bytes to their key. Verified rebuilds that message from the row as read, compares
 * digests and only then decodes. Encode and Decode mirror each other, so a change to one layout
 * needs the same change in the other, and rows already stored follow the old one.
 */
#include "platform/RecordRow.h"

#include <cstdint>
#include <cstring>

#include "platform/Debug.h"

namespace qm {

namespace {

void AppendLittleEndian(std::string& out, uint32_t value) {
    // Shifting instead of copying memory gives the same order on every machine: 258 becomes 02 01
    // 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

uint32_t ReadLittleEndian(std::string_view bytes) {
    uint32_t value = 0;
    // Reads exactly four bytes, so the caller checks the size first. The unsigned cast keeps a
    // byte of 0x80 or more from sign-extending over the higher bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    return value;
}

bool SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char differ = 0;
    // Gathers the differences of all bytes with no early exit, so the time taken does not tell
    // where the first one lies.
    for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

}  // namespace

RecordRow::Encoded RecordRow::Encode(const PrefsStore::Value& value) {
    Encoded out{Kind::String, {}};
    if (const int* i = std::get_if<int>(&value)) {
        out.kind = Kind::Int;
        AppendLittleEndian(out.bytes, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        // The bit pattern (memcpy: the page's standard library has no bit_cast).
        uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        out.kind = Kind::Float;
        AppendLittleEndian(out.bytes, bits);
    } else {
        out.bytes = std::get<std::string>(value);
    }
    return out;
}

std::optional<PrefsStore::Value> RecordRow::Decode(int kind, std::string_view bytes) {
    switch (static_cast<Kind>(kind)) {
        case Kind::Int:
            if (bytes.size() != 4) return std::nullopt;
            return PrefsStore::Value{static_cast<int>(static_cast<int32_t>(ReadLittleEndian(bytes)))};
        case Kind::Float: {
            if (bytes.size() != 4) return std::nullopt;
            const uint32_t bits = ReadLittleEndian(bytes);
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            return PrefsStore::Value{value};
        }
        case Kind::String:
            return PrefsStore::Value{std::string(bytes)};
    }
    return std::nullopt;
}

std::string RecordRow::Message(std::string_view key, int kind, std::string_view bytes) {
    std::string message;
    message.reserve(4 + key.size() + 1 + bytes.size());
    // The length marks where the key ends, so no key text can pass for the kind or bytes after it.
    // Key "hp" with the Int 5 gives 11 bytes: 02 00 00 00, h, p, 01, 05 00 00 00.
    AppendLittleEndian(message, static_cast<uint32_t>(key.size()));
    message.append(key);
    message.push_back(static_cast<char>(kind));
    message.append(bytes);
    return message;
}

std::optional<PrefsStore::Value> RecordRow::Verified(const DigestOf& digest, std::string_view key, int kind,
                                                     std::string_view bytes, std::string_view stored) {
    // Message keeps only the low byte of the kind, so 257 would digest like 1; kinds outside a
    // byte are refused first.
    if (kind < 0 || kind > 0xFF) return std::nullopt;
    if (!SameDigest(stored, digest(Message(key, kind, bytes)))) return std::nullopt;
    // Can still give nothing, for an unknown kind or a number that is not four bytes long.
    return Decode(kind, bytes);
}

void BadRowReport::Report(std::string_view key) {
    if (reported_.find(key) != reported_.end()) return;
    reported_.emplace(key);
    Debug::LogWarning("Player record: the stored value of \"" + std::string(key) +
                      "\" fails its check and reads as the default");
}

void BadRowReport::Forget(std::string_view key) {
    auto found = reported_.find(key);
    if (found != reported_.end()) reported_.erase(found);
}

}  // namespace qm
