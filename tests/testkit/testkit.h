// Shared test helpers: a world on a temporary content folder, log capture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace testkit {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (folders made as needed) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    size_t count(eng::LogLevel level) const;
    void clear() { lines_.clear(), levels_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<eng::LogLevel> levels_;
    eng::LogSink previous_;
};

// A headless world whose content root is a temporary folder. The project's
// font is linked in (texts read it from the content root only).
struct WorldFixture {
    TempDir content;
    std::unique_ptr<eng::World> world;
    explicit WorldFixture(const std::string& projectSettings = "");
    void frames(int n = 1);  // fixed 1/60 s steps
};

}  // namespace testkit
