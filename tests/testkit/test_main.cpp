// The suites' entry point: every test runs on SDL's dummy video and audio
// drivers, however it is started (ctest, a debugger, by hand), and over a
// data folder of its own process: the game takes a lock on its data folder,
// and tests run in parallel must not share one (nor touch the player's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string data = (std::filesystem::temp_directory_path() / "tesk-data-XXXXXX").string();
    const bool own = mkdtemp(data.data()) != nullptr;
    if (own) setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    if (own) std::filesystem::remove_all(data, ec);
    return result;
}
