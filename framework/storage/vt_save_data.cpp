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

void VTSaveData::SetFolder(std::filesystem::path folder) {
    // Writes handed over for the old folder land there, not in the new one.
    m_writer.flush();
    m_folder = std::move(folder);
}

namespace {
std::string encrypted(std::string_view text, const VTBytes& key) {
    const VTBytes cipher = VTEncrypt::Encrypt(text, key);
    return std::string(reinterpret_cast<const char*>(cipher.data()), cipher.size());
}
}  // namespace

bool VTSaveData::WriteData(std::string_view name, std::string_view data) {
    // After what was handed over, so an older version never lands last.
    m_writer.flush();
    const std::filesystem::path path = PathOf(name);
    if (path.empty()) return false;  // no data folder; said once when it was looked for
    return eng::files::writeAtomic(path, encrypted(data, m_bkey));
}

void VTSaveData::WriteDataLater(std::string_view name, std::function<std::string()> makeText) {
    std::filesystem::path path = PathOf(name);
    if (path.empty()) return;  // no data folder; said once when it was looked for
    m_writer.submit(std::move(path),
                    [key = m_bkey, make = std::move(makeText)] { return encrypted(make(), key); });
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
