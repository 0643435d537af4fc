#include "framework/storage/vt_save_data.h"

#include "engine/app/platform.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Vantor {

std::filesystem::path VTSaveData::PathOf(std::string_view name) const {
    const std::filesystem::path folder =
        m_folder.empty() ? eng::platform::persistentDataPath() : m_folder;
    // No data folder: no path at all, so nothing lands in the working folder.
    return folder.empty() ? std::filesystem::path() : folder / std::string(name);
}

bool VTSaveData::isExists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

bool VTSaveData::WriteData(std::string_view name, std::string_view data) const {
    const std::filesystem::path path = PathOf(name);
    if (path.empty()) return false;  // no data folder; said once when it was looked for
    const VTBytes cipher = VTEncrypt::Encrypt(data, m_bkey);
    return eng::files::writeAtomic(
        path, std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()));
}

std::string VTSaveData::ReadData(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    if (!isExists(name)) return {};
    std::optional<std::string> raw = eng::files::read(path);
    if (!raw) {
        eng::log::error(path.generic_string(), ": cannot be read");
        return {};
    }
    const VTBytes bytes(raw->begin(), raw->end());
    std::optional<VTBytes> plain = VTEncrypt::Decrypt(bytes, m_bkey);
    if (!plain) {
        eng::log::warn(path.generic_string(), ": cannot be decrypted (wrong key or damaged file)");
        return {};
    }
    return VTEncrypt::Utf8::GetString(*plain);
}

}  // namespace Vantor
