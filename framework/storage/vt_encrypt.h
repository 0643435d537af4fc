// XXTEA over little-endian 32-bit words, with the plain text's byte length
// kept in the last word, a key forced to 16 bytes, and text and Base64 forms.
// Text is UTF-8 throughout; a std::string already holds its UTF-8 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

using VTBytes = std::vector<std::uint8_t>;

class VTEncrypt {
public:
    // Text <-> bytes, UTF-8 without a byte-order mark.
    struct Utf8 {
        static VTBytes GetBytes(std::string_view text) { return VTBytes(text.begin(), text.end()); }
        static std::string GetString(const VTBytes& bytes) {
            return std::string(bytes.begin(), bytes.end());
        }
    };
    static constexpr Utf8 utf8{};

    static constexpr std::uint32_t delta = 0x9E3779B9u;

    static VTBytes Encrypt(const VTBytes& data, const VTBytes& key);
    static VTBytes Encrypt(std::string_view data, const VTBytes& key);
    static VTBytes Encrypt(const VTBytes& data, std::string_view key);
    static VTBytes Encrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(const VTBytes& data, const VTBytes& key);
    static std::string EncryptToBase64String(std::string_view data, const VTBytes& key);
    static std::string EncryptToBase64String(const VTBytes& data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    // None on a wrong key or damaged data (the length check fails).
    static std::optional<VTBytes> Decrypt(const VTBytes& data, const VTBytes& key);
    static std::optional<VTBytes> Decrypt(const VTBytes& data, std::string_view key);
    // None also when the text is not Base64.
    static std::optional<VTBytes> DecryptBase64String(std::string_view data, const VTBytes& key);
    static std::optional<VTBytes> DecryptBase64String(std::string_view data, std::string_view key);
    // The empty string when decryption fails: callers hand the result to a
    // JSON reader, which takes "" as "nothing saved".
    static std::string DecryptToString(const VTBytes& data, const VTBytes& key);
    static std::string DecryptToString(const VTBytes& data, std::string_view key);
    static std::string DecryptBase64StringToString(std::string_view data, const VTBytes& key);
    static std::string DecryptBase64StringToString(std::string_view data, std::string_view key);

    // The steps, public for tests and tools.
    static std::vector<std::uint32_t> ToUInt32Array(const VTBytes& data, bool includeLength);
    static std::optional<VTBytes> ToByteArray(const std::vector<std::uint32_t>& words,
                                              bool includeLength);
    static VTBytes FixKey(const VTBytes& key);
    static void Encrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k);
    static void Decrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k);
    static std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::uint32_t p,
                            std::uint32_t e, const std::vector<std::uint32_t>& k) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
    }

    static std::string ToBase64(const VTBytes& bytes);
    static std::optional<VTBytes> FromBase64(std::string_view text);
};

}  // namespace Vantor
