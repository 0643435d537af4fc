// A small key-value store (int, float, string) kept as JSON in the
// persistent folder. Saves replace the file atomically; a damaged file is
// set aside, logged, and the store starts empty.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

namespace eng {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    // The store of the running game, in the persistent data folder.
    static Preferences& shared();
    static void resetShared();  // forget it (tests point the folder elsewhere)

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void removeAll();

    bool save();  // writes only when something changed
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<Json> values_;  // an object of {"int"|"float"|"string": value}
    bool dirty_ = false;
};

}  // namespace eng
