/*
 * Checks the parts of the application around the game itself: command line options, the system
 * language, links, the data folder and the preference store. The platform functions and the shared
 * store keep process-wide state, such as the environment, the package id and the current folder.
 * The tests therefore set what they need before each call, and the last one puts its changes back
 * for whatever runs after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/app/preferences.h"
#include "testkit/testkit.h"

namespace {

using eng::platform::SystemLanguage;

TEST(AppArgs, ParsesAndRejects) {
    std::string error;
    auto o = eng::parseArgs({"--headless", "--frames", "120"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    // In turn: a missing value, a negative count, digits followed by a letter, and an unknown
    // option.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--fast"}};
    for (auto& args : bad) {
        // Emptied each time, so a text left from the case before cannot pass for a new one.
        error.clear();
        EXPECT_FALSE(eng::parseArgs(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    // Help is asked for, not refused, wherever it stands on the line.
    const std::vector<std::vector<std::string>> help = {
        {"--help"}, {"-h"}, {"--headless", "-h"}, {"--help", "--fast"}};
    // Even an unknown option after --help does not turn the request into an error.
    for (auto& args : help) {
        error.clear();
        auto h = eng::parseArgs(args, error);
        ASSERT_TRUE(h) << args[0] << ": " << error;
        EXPECT_TRUE(h->help);
    }
    EXPECT_NE(eng::usage("tesk").find("--help"), std::string::npos);
}

// Chinese is split by country, with plain Chinese when none is given. A language outside the
// table, here Dutch, falls back to English, and "PT" with "br" shows that letter case does not
// matter.
TEST(Platform, LocalesMapToLanguages) {
    struct Case {
        const char *lang, *country;
        SystemLanguage expected;
    } cases[] = {
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh", "HK", SystemLanguage::ChineseTraditional},
        {"zh", "", SystemLanguage::Chinese},
        {"ja", "JP", SystemLanguage::Japanese},
        {"ko", "KR", SystemLanguage::Korean},
        {"en", "US", SystemLanguage::English},
        {"nl", "NL", SystemLanguage::English},
        {"PT", "br", SystemLanguage::Portuguese},
    };
    for (auto& c : cases)
        EXPECT_EQ(eng::platform::languageFromLocale(c.lang, c.country), c.expected)
            << c.lang << "_" << c.country;
}

TEST(Platform, OnlyWebAndStoreLinksOpen) {
    eng::platform::setHeadless(true);
    EXPECT_TRUE(eng::platform::openUrl("https://example.org/game"));
    EXPECT_TRUE(eng::platform::openUrl("market://details?id=x"));
    // Neither a local file nor a bare option has one of the accepted link schemes.
    EXPECT_FALSE(eng::platform::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(eng::platform::openUrl("--help"));
}

TEST(Platform, PersistentFolderFollowsXdgDataHome) {
    const auto dir = std::filesystem::temp_directory_path() / "tesk-xdg-test";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    eng::platform::setPackageId("com.test.xdg");
    const auto p = eng::platform::persistentDataPath();
    // rfind with position 0 can match only at the start, so this asks whether the path begins with
    // the folder.
    EXPECT_EQ(p.string().rfind(dir.string(), 0), 0u) << p;
    // The test does not create the folder itself; asking for the path has to do it.
    EXPECT_TRUE(std::filesystem::is_directory(p));
    std::filesystem::remove_all(dir);
}

TEST(Platform, AnUnwritableDataFolderIsSaidOnceAndNothingIsSavedElsewhere) {
    // A file where the data folder would go: it can be neither made nor
    // written, whoever runs the test (root ignores read-only modes).
    testkit::TempDir dir;
    const auto blocker = dir.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    const auto cwd = std::filesystem::current_path();
    // A save that fell back to a relative path would now land in the temporary folder, where the
    // check for prefs.json looks.
    std::filesystem::current_path(dir.path());
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    eng::platform::setPackageId("com.test.unwritable");
    testkit::LogCapture log;
    // Every call must give an empty path, but the log may mention it once only.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(eng::platform::persistentDataPath().empty());
    size_t said = 0;
    for (auto& line : log.lines())
        said += line.find("No writable data folder") != std::string::npos;
    EXPECT_EQ(said, 1u);
    // The preference store keeps playing in memory and writes nothing.
    eng::Preferences::resetShared();
    eng::Preferences::shared().setInt("AcceptUserAgreement", 1);
    // Saving reports failure, and the value set before it can still be read.
    EXPECT_FALSE(eng::Preferences::shared().save());
    EXPECT_EQ(eng::Preferences::shared().getInt("AcceptUserAgreement"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
    // The shared store goes first, so later tests do not see the value set here. The current
    // folder is restored before the temporary one is removed at the end of the scope.
    eng::Preferences::resetShared();
    std::filesystem::current_path(cwd);
    unsetenv("XDG_DATA_HOME");
    eng::platform::setPackageId("com.example.game");
}

}  // namespace
