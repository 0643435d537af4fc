/*
 * Round trips through a temporary directory check that writes replace whole files, that damaged
 * files are kept under a new name, and that preferences come back from disk with their kinds. The
 * preferences tests lean on the file helpers: they read the ".damaged" copy to see that a rejected
 * file was kept.
 */
#include <gtest/gtest.h>

#include "engine/app/preferences.h"
#include "engine/core/files.h"
#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    testkit::TempDir dir;
    // The test does not create "sub", so the first write has to make the parent directory itself.
    const fs::path f = dir.path() / "sub" / "save.bin";
    ASSERT_TRUE(eng::files::writeAtomic(f, "first"));
    ASSERT_TRUE(eng::files::writeAtomic(f, "second"));
    EXPECT_EQ(eng::files::read(f).value(), "second");
    EXPECT_FALSE(fs::exists(f.string() + ".tmp"));
}

TEST(Files, SetAsideNeverOverwritesAnEarlierCopy) {
    testkit::TempDir dir;
    const fs::path f = dir.write("UserData", "one");
    EXPECT_EQ(eng::files::setAside(f).filename(), "UserData.damaged");
    // The same name is set aside twice; ".damaged" is taken by then, so the second copy moves on
    // to ".1".
    dir.write("UserData", "two");
    EXPECT_EQ(eng::files::setAside(f).filename(), "UserData.damaged.1");
    EXPECT_EQ(eng::files::read(dir.path() / "UserData.damaged").value(), "one");
    EXPECT_EQ(eng::files::read(dir.path() / "UserData.damaged.1").value(), "two");
}

TEST(Preferences, ValuesKeepTheirKindAcrossASave) {
    testkit::TempDir dir;
    const fs::path f = dir.path() / "prefs.json";
    {
        // The inner block ends this store before another opens the file, so the values checked
        // below come from disk.
        eng::Preferences p(f);
        p.setInt("isUnlockPart2", 1);
        p.setFloat("volume", 0.25f);
        p.setString("UserUUID", "abc");
        p.setInt("gone", 5);
        p.remove("gone");
        ASSERT_TRUE(p.save());
    }
    eng::Preferences p(f);
    EXPECT_EQ(p.getInt("isUnlockPart2"), 1);
    EXPECT_FLOAT_EQ(p.getFloat("volume"), 0.25f);
    EXPECT_EQ(p.getString("UserUUID"), "abc");
    EXPECT_FALSE(p.has("gone"));
    EXPECT_EQ(p.getInt("UserUUID", 7), 7);  // another kind reads as the fallback
    EXPECT_EQ(p.getString("missing", "d"), "d");
}

TEST(Preferences, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    // A number no double holds once threw past the reader and aborted every start.
    const char* damaged[] = {"{not json",
                             "[1, 2]",
                             R"({"a": 3})",
                             R"({"a": {"int": "x"}})",
                             R"({"a": {"float": 1e999}})",
                             R"({"a": {"int": 4294967296}})",
                             R"({"a": {"float": 1e300}})"};
    // The numeric cases fail on range: 4294967296 is 2^32, too big for a 32-bit int, and 1e300
    // fits a double but not a float.
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        testkit::TempDir dir;
        const fs::path f = dir.write("prefs.json", text);
        testkit::LogCapture logs;
        eng::Preferences p(f);
        EXPECT_FALSE(p.has("a"));
        EXPECT_TRUE(logs.contains("preferences are damaged"));
        EXPECT_EQ(eng::files::read(dir.path() / "prefs.json.damaged").value(), text);
        p.setInt("a", 1);
        EXPECT_TRUE(p.save());
        EXPECT_EQ(eng::Preferences(f).getInt("a"), 1);
    }
}

}  // namespace
