// Named text files, encrypted, in the persistent data folder. A write goes to
// a temporary file beside the old one and is renamed over it only once it is
// complete and synced, so a crash mid-write never costs the previous save.
// Writes handed over with WriteDataLater happen on a writer thread; the frame
// only hands over a snapshot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/background_writer.h"
#include "framework/events/vt_singleton.h"
#include "framework/storage/vt_encrypt.h"

namespace Vantor {

class VTSaveData : public VTSingleton<VTSaveData> {
public:
    void Init(std::string_view key) { m_bkey = VTEncrypt::Utf8::GetBytes(key); }

    bool isExists(std::string_view name) const;
    // Writes now (after anything handed over before). False (with the reason
    // logged) when the file could not be written; the previous file is then
    // unchanged.
    bool WriteData(std::string_view name, std::string_view data);
    // Hands the newest version of a file to the writer thread: `makeText`
    // runs there and must own what it reads. Encrypted with the key of now.
    void WriteDataLater(std::string_view name, std::function<std::string()> makeText);
    // Waits for every handed-over write; false when one failed since the last flush.
    bool Flush() { return m_writer.flush(); }
    // Failed writes since the last call.
    int TakeFailures() { return m_writer.takeFailures(); }
    std::uint64_t Written() const { return m_writer.written(); }

    // "" when the file is missing, unreadable or cannot be decrypted.
    std::string ReadData(std::string_view name) const;

    // Where a file lives: the persistent data folder (or the folder tests set).
    std::filesystem::path PathOf(std::string_view name) const;
    void SetFolder(std::filesystem::path folder);

private:
    VTBytes m_bkey;
    std::filesystem::path m_folder;
    eng::files::BackgroundWriter m_writer;
};

}  // namespace Vantor
