/*
 * Computes the keyed digest from plain SHA-512. Sha512 pads a message to whole 128-byte blocks and
 * passes them in order to Compress, which folds each one into eight 64-bit words of state. Of runs
 * Sha512 twice, the second time over the first result, with the key mixed into the front of both
 * inputs. No state is kept between calls.
 */
#include "web/RecordDigest.h"

#include <vector>

namespace qm::web {

namespace {

// FIPS 180-4, 4.2.3: the first 64 bits of the fractional parts of the cube roots of the first
// 80 primes.
constexpr uint64_t kRound[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};

// n must be from 1 to 63, since a shift by 64 is undefined; the calls below use constants from 1
// to 61.
constexpr uint64_t Rotr(uint64_t x, int n) {
    return (x >> n) | (x << (64 - n));
}

// Reads exactly 128 bytes from block and updates state in place.
void Compress(uint64_t state[8], const unsigned char* block) {
    uint64_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = 0;
        // The first byte becomes the highest, whatever the byte order of the machine.
        for (int b = 0; b < 8; ++b) w[t] = (w[t] << 8) | block[t * 8 + b];
    }
    for (int t = 16; t < 80; ++t) {
        uint64_t s0 = Rotr(w[t - 15], 1) ^ Rotr(w[t - 15], 8) ^ (w[t - 15] >> 7);
        uint64_t s1 = Rotr(w[t - 2], 19) ^ Rotr(w[t - 2], 61) ^ (w[t - 2] >> 6);
        // Each new word needs words up to 16 places back, so the loop can start only once the
        // block has filled the first 16: w[16] comes from w[0], w[1], w[9] and w[14]. The sums
        // wrap modulo 2^64, as the algorithm requires.
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 80; ++t) {
        // The (e & f) ^ (~e & g) part takes each bit from f where e has a one and from g where it
        // has a zero.
        uint64_t t1 = h + (Rotr(e, 14) ^ Rotr(e, 18) ^ Rotr(e, 41)) + ((e & f) ^ (~e & g)) + kRound[t] + w[t];
        uint64_t t2 = (Rotr(a, 28) ^ Rotr(a, 34) ^ Rotr(a, 39)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable is copied on before it is overwritten, and e needs the
        // old d.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Added to the old state, not put in its place, so the result depends on the blocks before
    // this one.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

}  // namespace

std::string RecordDigest::Sha512(std::string_view message) {
    uint64_t state[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
                         0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    // The message, a one bit, zeros, and its length in bits as 128 bits, to a multiple of 128 bytes.
    std::vector<unsigned char> padded(message.begin(), message.end());
    // 0x80 is the one bit with seven zeros after it. Filling up to 112 leaves 16 bytes for the
    // length: a 3-byte message takes 1 + 108 + 16 more and fills one block, while a 112-byte
    // message has no room left and takes two.
    padded.push_back(0x80);
    while (padded.size() % 128 != 112) padded.push_back(0);
    const uint64_t bits = static_cast<uint64_t>(message.size()) * 8;
    for (int b = 0; b < 8; ++b) padded.push_back(0);  // the high 64 bits of the length
    for (int shift = 56; shift >= 0; shift -= 8) padded.push_back(static_cast<unsigned char>(bits >> shift));
    for (std::size_t offset = 0; offset < padded.size(); offset += 128) Compress(state, &padded[offset]);

    std::string out;
    for (uint64_t word : state)
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>(word >> shift));
    return out;
}

// RFC 2104 with a key shorter than SHA-512's 128-byte block, as every record key is.
std::string RecordDigest::Of(const Key& key, std::string_view message) {
    // The key covers the first 32 bytes; the other 96 keep the pad value, just as if the key had
    // been filled up with zeros.
    std::string inner(128, '\x36');
    std::string outer(128, '\x5c');
    for (std::size_t i = 0; i < key.size(); ++i) {
        inner[i] = static_cast<char>(inner[i] ^ key[i]);
        outer[i] = static_cast<char>(outer[i] ^ key[i]);
    }
    inner.append(message);
    outer.append(Sha512(inner));
    return Sha512(outer).substr(0, kSize);
}

bool RecordDigest::Equal(std::string_view a, std::string_view b) {
    // Only the length is compared early, so a row with an empty digest is refused here.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace qm::web
