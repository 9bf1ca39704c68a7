#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::web {

// The keyed digest of a record row in the browser: HMAC-SHA-512 cut to its first 32 bytes, the
// algorithm of the desktop record's digests (libsodium's crypto_auth), written here because the
// page is built without libsodium. The browser's own crypto answers only asynchronously, and a
// read of the record must answer at once.
class RecordDigest {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kSize = 32;
    using Key = std::array<unsigned char, kKeySize>;

    static std::string Of(const Key& key, std::string_view message);
    // SHA-512 of the message, 64 bytes.
    static std::string Sha512(std::string_view message);
    // Compares in a time that does not depend on where the two first differ.
    static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace qm::web
