/*
 * Tests how Resources turns a name into a file below its root: without extension, cached, and
 * refusing names that lead outside. Folder listing and a prefab that nests itself are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/json_asset.h"
#include "engine/core/resources.h"
#include "testkit/testkit.h"

namespace {

TEST(Resources, LoadsByPathWithoutExtensionAndCaches) {
    testkit::TempDir dir;
    dir.write("Configs/LevelCfg0.json", "[1, 2]");
    eng::Resources res(dir.path());
    auto a = res.load<eng::TextAsset>("Configs/LevelCfg0");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "[1, 2]");
    EXPECT_EQ(res.load<eng::TextAsset>("Configs/LevelCfg0"), a);
    // The type counts as well as the path: the cached TextAsset doesn't stand in the way of
    // loading the same file as JSON.
    auto j = res.load<eng::JsonAsset>("Configs/LevelCfg0");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->json.size(), 2u);
}

TEST(Resources, RefusesPathsOutsideTheContentRoot) {
    testkit::TempDir dir;
    dir.write("content/Ok.txt", "fine");
    dir.write("secret.txt", "outside");
    // Both links lie inside the root by name but lead out of it on disk, so comparing the path
    // text alone wouldn't be enough to refuse them.
    std::filesystem::create_directory_symlink(dir.path(), dir.path() / "content/Link");
    std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "content/Leak.txt");
    eng::Resources res(dir.path() / "content");
    const char* refused[] = {"../secret", "/etc/passwd",    "Link/secret",
                             "Leak",      "a/../../secret", "a\\b",
                             "",          "./Ok",           "c:/x"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        testkit::LogCapture logs;
        EXPECT_EQ(res.load<eng::TextAsset>(name), nullptr);
        EXPECT_EQ(logs.count(eng::LogLevel::Error), 1u);
    }
    EXPECT_NE(res.load<eng::TextAsset>("Ok"), nullptr);
}

TEST(Resources, MissingResourceIsReportedOnceAndListsFolders) {
    testkit::TempDir dir;
    dir.write("Audio/BG1.ogg", "x");
    dir.write("Audio/Sub/Pdj004.wav", "x");
    dir.write("Audio/readme.md", "x");
    eng::Resources res(dir.path());
    testkit::LogCapture logs;
    EXPECT_EQ(res.load<eng::TextAsset>("Configs/None"), nullptr);
    // The failure is remembered, so asking again gives null without a second error.
    EXPECT_EQ(res.load<eng::TextAsset>("Configs/None"), nullptr);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.contains("no resource 'Configs/None'"));
    EXPECT_EQ(res.list("Audio", {".ogg", ".wav"}),
              (std::vector<std::string>{"Audio/BG1", "Audio/Sub/Pdj004"}));
}

TEST(Resources, PrefabThatContainsItselfIsRefused) {
    testkit::WorldFixture fx;
    fx.content.write("Prefabs/Loop.json",
                     R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]})");
    testkit::LogCapture logs;
    // The outer prefab is still built, and the nested use of itself is reported.
    EXPECT_NE(fx.world->instantiate("Prefabs/Loop"), nullptr);
    EXPECT_TRUE(logs.contains("needs itself"));
}

}  // namespace
