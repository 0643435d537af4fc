/*
 * Gives each test surroundings of its own: a randomly named folder, a log sink that stores what it
 * hears, and a headless world fed from such a folder. The settings and the font go into the folder
 * before the world is constructed on it. The destructors remove the folder and put the earlier
 * sink back.
 */
#include "testkit/testkit.h"

#include <fstream>
#include <random>

#include "engine/core/content_dir.h"

namespace testkit {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("tesk-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& relative, const std::string& text) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, and nested captures must end in reverse order, since
    // each one restores the sink it replaced.
    previous_ = eng::log::setSink([this](eng::LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        levels_.push_back(level);
    });
}

LogCapture::~LogCapture() { eng::log::setSink(previous_); }

bool LogCapture::contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(eng::LogLevel level) const {
    size_t n = 0;
    for (auto l : levels_) n += l == level;
    return n;
}

WorldFixture::WorldFixture(const std::string& projectSettings) {
    if (!projectSettings.empty()) content.write("ProjectSettings.json", projectSettings);
    const fs::path font = fs::path(eng::defaultContentDir()) / "Fonts/Default.otf";
    std::error_code ec;
    fs::create_directories(content.path() / "Fonts", ec);
    // A hard link cannot cross file systems; when it fails, the font is copied instead.
    fs::create_hard_link(font, content.path() / "Fonts/Default.otf", ec);
    if (ec) fs::copy_file(font, content.path() / "Fonts/Default.otf", ec);
    eng::WorldConfig config;
    config.contentRoot = content.path();
    config.headless = true;
    world = std::make_unique<eng::World>(config);
}

void WorldFixture::frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame(1.0f / 60.0f);
}

}  // namespace testkit
