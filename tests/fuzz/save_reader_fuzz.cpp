// Arbitrary bytes as the progress save, on the path a start-up reads it:
// decrypted under the package key when the first byte says so, then read as
// the save's JSON. A save that reads back is written and read again and must
// come back the same. Nothing may crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/json.h"
#include "framework/storage/vt_encrypt.h"
#include "game/flow/game_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        static const Vantor::VTBytes key = [] {
            const std::string id = "com.vantor.tesk";
            return Vantor::VTBytes(id.begin(), id.end());
        }();
        const Vantor::VTBytes cipher(text.begin(), text.end());
        text = Vantor::VTEncrypt::DecryptToString(cipher, key);
    }
    std::string why;
    const auto save = Tesk::GameSaveDataFromJson(text, why);
    if (!save) {
        if (why.empty()) std::abort();  // a refused save always says why
        return 0;
    }
    const auto again = Tesk::GameSaveDataFromJson(Tesk::ToJson(*save).dump(), why);
    if (!again || !(*again == *save)) std::abort();
    return 0;
}
