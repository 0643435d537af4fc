// Named text files, encrypted, in the persistent data folder. A write goes to
// a temporary file beside the old one and is renamed over it only once it is
// complete and synced, so a crash mid-write never costs the previous save.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/events/vt_singleton.h"
#include "framework/storage/vt_encrypt.h"

namespace Vantor {

class VTSaveData : public VTSingleton<VTSaveData> {
public:
    void Init(std::string_view key) { m_bkey = VTEncrypt::Utf8::GetBytes(key); }

    bool isExists(std::string_view name) const;
    // False (with the reason logged) when the file could not be written; the
    // previous file is then unchanged.
    bool WriteData(std::string_view name, std::string_view data) const;
    // "" when the file is missing, unreadable or cannot be decrypted.
    std::string ReadData(std::string_view name) const;

    // Where a file lives: the persistent data folder (or the folder tests set).
    std::filesystem::path PathOf(std::string_view name) const;
    void SetFolder(std::filesystem::path folder) { m_folder = std::move(folder); }

private:
    VTBytes m_bkey;
    std::filesystem::path m_folder;
};

}  // namespace Vantor
