#include "framework/storage/vt_encrypt.h"

namespace Vantor {

std::vector<std::uint32_t> VTEncrypt::ToUInt32Array(const VTBytes& data, bool includeLength) {
    const size_t n = (data.size() + 3) / 4;
    std::vector<std::uint32_t> words(includeLength ? n + 1 : n, 0);
    for (size_t i = 0; i < data.size(); ++i)
        words[i >> 2] |= static_cast<std::uint32_t>(data[i]) << ((i & 3) * 8);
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
        if (L < m - 7 || L > m - 4) return std::nullopt;
        length = L;
    }
    VTBytes out(static_cast<size_t>(length));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(words[i >> 2] >> ((i & 3) * 8));
    return out;
}

VTBytes VTEncrypt::FixKey(const VTBytes& key) {
    VTBytes fixed(16, 0);
    for (size_t i = 0; i < key.size() && i < 16; ++i) fixed[i] = key[i];
    return fixed;
}

void VTEncrypt::Encrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    const std::uint32_t n = static_cast<std::uint32_t>(v.size());
    if (n < 2) return;
    std::uint32_t z = v[n - 1], y, sum = 0;
    for (std::uint32_t q = 6 + 52 / n; q > 0; --q) {
        sum += delta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += MX(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += MX(sum, y, z, p, e, k);
    }
}

void VTEncrypt::Decrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    const std::uint32_t n = static_cast<std::uint32_t>(v.size());
    if (n < 2) return;
    const std::uint32_t q = 6 + 52 / n;
    std::uint32_t z, y = v[0], sum = q * delta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = n - 1;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= MX(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= MX(sum, y, z, p, e, k);
        sum -= delta;
    }
}

// ---- the public forms ----------------------------------------------------------

VTBytes VTEncrypt::Encrypt(const VTBytes& data, const VTBytes& key) {
    if (data.empty()) return data;
    std::vector<std::uint32_t> v = ToUInt32Array(data, true);
    Encrypt(v, ToUInt32Array(FixKey(key), false));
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
    if (data.empty()) return data;
    std::vector<std::uint32_t> v = ToUInt32Array(data, false);
    Decrypt(v, ToUInt32Array(FixKey(key), false));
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
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t w = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(w >> 18) & 63];
        out += kAlphabet[(w >> 12) & 63];
        out += kAlphabet[(w >> 6) & 63];
        out += kAlphabet[w & 63];
    }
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
    if (clean.size() % 4 != 0) return std::nullopt;
    VTBytes out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int s[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = clean[i + j];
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
        out.push_back(static_cast<std::uint8_t>(w >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(w >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

}  // namespace Vantor
