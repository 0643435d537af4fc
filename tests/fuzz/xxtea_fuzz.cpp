// XXTEA decryption of arbitrary bytes under arbitrary keys, Base64 decoding of
// arbitrary text, and the round trip. Nothing may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/storage/vt_encrypt.h"

using namespace Vantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte: key length (0..40, so short, exact and long keys all occur).
    const size_t keyLength = std::min<size_t>(data[0] % 41, size - 1);
    const VTBytes key(data + 1, data + 1 + keyLength);
    const VTBytes bytes(data + 1 + keyLength, data + size);

    if (auto plain = VTEncrypt::Decrypt(bytes, key)) {
        // A length that passed the check always lies within the cipher text.
        if (plain->size() > bytes.size()) std::abort();
    }
    (void)VTEncrypt::DecryptToString(bytes, key);

    const std::string text(bytes.begin(), bytes.end());
    (void)VTEncrypt::DecryptBase64StringToString(text, key);

    const VTBytes cipher = VTEncrypt::Encrypt(bytes, key);
    if (!bytes.empty() && cipher.size() != 4 * ((bytes.size() + 3) / 4 + 1)) std::abort();
    auto back = VTEncrypt::Decrypt(cipher, key);
    if (!back || *back != bytes) std::abort();
    auto fromBase64 = VTEncrypt::FromBase64(VTEncrypt::ToBase64(bytes));
    if (!fromBase64 || *fromBase64 != bytes) std::abort();
    return 0;
}
