/*
 * Encrypts bytes or text with XXTEA and decrypts them again, with Base64 as an optional text form.
 * Encryption packs the data into little-endian 32-bit words, appends the byte length as a last
 * word, mixes the words in place and unpacks them. Decryption runs the same path backwards and
 * uses the recovered length word both to cut off the padding and to reject bad input. The text and
 * Base64 overloads convert their arguments and hand over to the byte versions. Failure shows as
 * nullopt, or as an empty string from the forms that return text.
 */
#include "framework/storage/vt_encrypt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Vantor {

namespace {

// Whole words go through memcpy; on a big-endian host each word is swapped
// afterwards so the packing stays little-endian.
void loadWords(const std::uint8_t* bytes, size_t count, std::uint32_t* words) {
    // count is in bytes. A partial last word is filled only in part, so the caller must pass
    // zeroed words: bytes 01 02 03 04 05 become 0x04030201 and 0x00000005.
    std::memcpy(words, bytes, count);
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < (count + 3) / 4; ++i) words[i] = __builtin_bswap32(words[i]);
}

void storeWords(const std::uint32_t* words, size_t count, std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::big) {
        // Going byte by byte leaves the const input unswapped and lets count end inside a word.
        for (size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<std::uint8_t>(words[i >> 2] >> ((i & 3) * 8));
    } else {
        std::memcpy(bytes, words, count);
    }
}

// The key as FixKey and ToUInt32Array would make it, without their vectors.
std::array<std::uint32_t, 4> keyWords(const VTBytes& key) {
    // The zero fill pads a short key and the limit of 16 cuts a long one: "abcde" gives
    // 0x64636261, 0x00000065, 0, 0.
    std::array<std::uint32_t, 4> out{};
    if (!key.empty()) loadWords(key.data(), std::min<size_t>(key.size(), 16), out.data());
    return out;
}

std::array<std::uint32_t, 4> keyWords(const std::vector<std::uint32_t>& k) {
    std::array<std::uint32_t, 4> out{};
    for (size_t i = 0; i < 4 && i < k.size(); ++i) out[i] = k[i];
    return out;
}

// One MX step with the key word already chosen for this position.
inline std::uint32_t mix(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::uint32_t kw) {
    // y is the next word and z the previous one. The arithmetic wraps modulo 2^32, so decryption
    // undoes a step by subtracting the same value.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (kw ^ z));
}

// The key word of position p is k[(p & 3) ^ e]: fixed for the whole round
// once e is known, so the inner loop runs four positions at a time with the
// four words in registers.
void encryptWords(std::uint32_t* v, std::uint32_t n, const std::array<std::uint32_t, 4>& k) {
    // n must be at least 2; callers check this or append a length word.
    std::uint32_t z = v[n - 1], sum = 0;
    // Short data gets more rounds: 32 for 2 words, 7 for 52, and 6 from 53 words up.
    for (std::uint32_t q = 6 + 52 / n; q > 0; --q) {
        sum += VTEncrypt::delta;
        const std::uint32_t e = (sum >> 2) & 3;
        const std::uint32_t k0 = k[e], k1 = k[1 ^ e], k2 = k[2 ^ e], k3 = k[3 ^ e];
        std::uint32_t p = 0;
        // The fourth step reads v[p + 4], hence the strict bound. With n = 9 the blocks cover 0 to
        // 3 and 4 to 7, and the last word is left for the wrap-around step.
        for (; p + 4 < n; p += 4) {
            z = v[p] += mix(sum, v[p + 1], z, k0);
            z = v[p + 1] += mix(sum, v[p + 2], z, k1);
            z = v[p + 2] += mix(sum, v[p + 3], z, k2);
            z = v[p + 3] += mix(sum, v[p + 4], z, k3);
        }
        for (; p < n - 1; ++p) z = v[p] += mix(sum, v[p + 1], z, k[(p & 3) ^ e]);
        z = v[n - 1] += mix(sum, v[0], z, k[(p & 3) ^ e]);
    }
}

void decryptWords(std::uint32_t* v, std::uint32_t n, const std::array<std::uint32_t, 4>& k) {
    // Starts at the sum encryption ended with, wrapped in the same way, and is back at zero after
    // the same number of rounds.
    std::uint32_t y = v[0], sum = (6 + 52 / n) * VTEncrypt::delta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = n - 1;
        // Down to the next multiple of four one at a time, then four at a time.
        for (; p > 0 && (p & 3) != 3; --p) y = v[p] -= mix(sum, y, v[p - 1], k[(p & 3) ^ e]);
        const std::uint32_t k0 = k[e], k1 = k[1 ^ e], k2 = k[2 ^ e], k3 = k[3 ^ e];
        // p is now 0 or has a remainder of 3, so k3 comes first. With n = 9, position 8 is done
        // singly, 7 to 4 as a block, and 3 to 1 in the loop below; a block at p = 3 would read
        // before v[0].
        for (; p > 4; p -= 4) {
            y = v[p] -= mix(sum, y, v[p - 1], k3);
            y = v[p - 1] -= mix(sum, y, v[p - 2], k2);
            y = v[p - 2] -= mix(sum, y, v[p - 3], k1);
            y = v[p - 3] -= mix(sum, y, v[p - 4], k0);
        }
        for (; p > 0; --p) y = v[p] -= mix(sum, y, v[p - 1], k[(p & 3) ^ e]);
        // Position 0 comes last because encryption did it first; v[n - 1] is by now back to its
        // value from before the round, which is the z used then.
        y = v[0] -= mix(sum, y, v[n - 1], k0);
        sum -= VTEncrypt::delta;
    }
}

}  // namespace

std::vector<std::uint32_t> VTEncrypt::ToUInt32Array(const VTBytes& data, bool includeLength) {
    // Rounds up: 5 bytes need 2 words, and the length makes a third.
    const size_t n = data.size() / 4 + (data.size() % 4 != 0);
    std::vector<std::uint32_t> words(includeLength ? n + 1 : n, 0);
    if (!data.empty()) loadWords(data.data(), data.size(), words.data());
    if (includeLength) words[n] = static_cast<std::uint32_t>(data.size());
    return words;
}

std::optional<VTBytes> VTEncrypt::ToByteArray(const std::vector<std::uint32_t>& words,
                                              bool includeLength) {
    const std::int64_t m = static_cast<std::int64_t>(words.size()) * 4;
    std::int64_t length = m;
    if (includeLength) {
        if (words.empty()) return std::nullopt;
        const std::int64_t L = words.back();
        // The length must fit the word count after up to 3 bytes of padding. Three words make m =
        // 12, so 5 to 8 pass. Signed 64-bit values keep m - 7 from wrapping when there is just one
        // word.
        if (L < m - 7 || L > m - 4) return std::nullopt;
        length = L;
    }
    VTBytes out(static_cast<size_t>(length));
    if (!out.empty()) storeWords(words.data(), out.size(), out.data());
    return out;
}

VTBytes VTEncrypt::FixKey(const VTBytes& key) {
    VTBytes fixed(16, 0);
    for (size_t i = 0; i < key.size() && i < 16; ++i) fixed[i] = key[i];
    return fixed;
}

void VTEncrypt::Encrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    // One word has no neighbour to mix with, so shorter input stays unchanged.
    if (v.size() < 2) return;
    encryptWords(v.data(), static_cast<std::uint32_t>(v.size()), keyWords(k));
}

void VTEncrypt::Decrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    if (v.size() < 2) return;
    decryptWords(v.data(), static_cast<std::uint32_t>(v.size()), keyWords(k));
}

// ---- the public forms ----------------------------------------------------------

VTBytes VTEncrypt::Encrypt(const VTBytes& data, const VTBytes& key) {
    if (data.empty()) return data;
    std::vector<std::uint32_t> v = ToUInt32Array(data, true);
    encryptWords(v.data(), static_cast<std::uint32_t>(v.size()), keyWords(key));
    // Without the length flag ToByteArray has no failing path, so the dereference holds. The
    // length word is written out as data: 5 bytes of input give 12 of output.
    return *ToByteArray(v, false);
}
VTBytes VTEncrypt::Encrypt(std::string_view data, const VTBytes& key) {
    return Encrypt(Utf8::GetBytes(data), key);
}
VTBytes VTEncrypt::Encrypt(const VTBytes& data, std::string_view key) {
    return Encrypt(data, Utf8::GetBytes(key));
}
VTBytes VTEncrypt::Encrypt(std::string_view data, std::string_view key) {
    return Encrypt(Utf8::GetBytes(data), Utf8::GetBytes(key));
}

std::string VTEncrypt::EncryptToBase64String(const VTBytes& data, const VTBytes& key) {
    return ToBase64(Encrypt(data, key));
}
std::string VTEncrypt::EncryptToBase64String(std::string_view data, const VTBytes& key) {
    return ToBase64(Encrypt(data, key));
}
std::string VTEncrypt::EncryptToBase64String(const VTBytes& data, std::string_view key) {
    return ToBase64(Encrypt(data, key));
}
std::string VTEncrypt::EncryptToBase64String(std::string_view data, std::string_view key) {
    return ToBase64(Encrypt(data, key));
}

std::optional<VTBytes> VTEncrypt::Decrypt(const VTBytes& data, const VTBytes& key) {
    // Mirrors Encrypt, which returns empty data unchanged; this is a success, not nullopt.
    if (data.empty()) return data;
    std::vector<std::uint32_t> v = ToUInt32Array(data, false);
    if (v.size() >= 2) decryptWords(v.data(), static_cast<std::uint32_t>(v.size()), keyWords(key));
    return ToByteArray(v, true);
}
std::optional<VTBytes> VTEncrypt::Decrypt(const VTBytes& data, std::string_view key) {
    return Decrypt(data, Utf8::GetBytes(key));
}

std::optional<VTBytes> VTEncrypt::DecryptBase64String(std::string_view data, const VTBytes& key) {
    std::optional<VTBytes> bytes = FromBase64(data);
    if (!bytes) return std::nullopt;
    return Decrypt(*bytes, key);
}
std::optional<VTBytes> VTEncrypt::DecryptBase64String(std::string_view data, std::string_view key) {
    return DecryptBase64String(data, Utf8::GetBytes(key));
}

std::string VTEncrypt::DecryptToString(const VTBytes& data, const VTBytes& key) {
    std::optional<VTBytes> plain = Decrypt(data, key);
    // Failure and an empty plaintext look the same here; callers that must tell them apart need
    // the optional form.
    return plain ? Utf8::GetString(*plain) : std::string();
}
std::string VTEncrypt::DecryptToString(const VTBytes& data, std::string_view key) {
    return DecryptToString(data, Utf8::GetBytes(key));
}
std::string VTEncrypt::DecryptBase64StringToString(std::string_view data, const VTBytes& key) {
    std::optional<VTBytes> plain = DecryptBase64String(data, key);
    return plain ? Utf8::GetString(*plain) : std::string();
}
std::string VTEncrypt::DecryptBase64StringToString(std::string_view data, std::string_view key) {
    return DecryptBase64StringToString(data, Utf8::GetBytes(key));
}

// ---- Base64, standard alphabet, padded ------------------------------------------

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string VTEncrypt::ToBase64(const VTBytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 so the unsigned size cannot wrap below zero on short input.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t w = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(w >> 18) & 63];
        out += kAlphabet[(w >> 12) & 63];
        out += kAlphabet[(w >> 6) & 63];
        out += kAlphabet[w & 63];
    }
    // One leftover byte gives two characters and "==", two give three and "=": "M" becomes "TQ==".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t w = (bytes[i] << 16) | (rest > 1 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(w >> 18) & 63];
        out += kAlphabet[(w >> 12) & 63];
        out += rest > 1 ? kAlphabet[(w >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<VTBytes> VTEncrypt::FromBase64(std::string_view text) {
    // Whitespace is allowed between groups, as other decoders do.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean += c;
    // Unpadded text fails here, while empty text passes and decodes to empty bytes.
    if (clean.size() % 4 != 0) return std::nullopt;
    VTBytes out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int s[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = clean[i + j];
            // Padding counts only in the last two places of the final group; elsewhere '=' reaches
            // sextet, which returns -1, and the text is rejected.
            if (c == '=' && last && j >= 2) {
                s[j] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            s[j] = sextet(c);
            if (s[j] < 0) return std::nullopt;
        }
        const std::uint32_t w = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        // Each '=' drops one output byte: "TQ==" gives 0x4D0000, of which only 0x4D is kept.
        out.push_back(static_cast<std::uint8_t>(w >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(w >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

}  // namespace Vantor
