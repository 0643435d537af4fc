// Faults of the save path, injected through the probes' fault library that
// this binary is linked with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/engine.h"
#include "faults/tesk_faults.h"
#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

// Reads Linux's list of this process's open descriptors. The iterator's own descriptor is counted
// too, but in each call, so comparing two results is still exact.
size_t openDescriptors() {
    size_t n = 0;
    for (auto& e : fs::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

// Directory order is unspecified, so the names are sorted to make comparisons and indexing stable.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Clears both kinds of fault when the scope ends, also when a failed ASSERT returns early; a fault
// left armed would reach into the tests that follow.
struct NoFaults {
    ~NoFaults() {
        tesk_faults_fail(nullptr, 0);
        tesk_faults_kill_at(0);
    }
};

// Each of the three calls an atomic write depends on is made to fail in turn, and the outcome must
// be the same: old content, no stray file, no open descriptor.
TEST(SaveFaults, AFailedWriteKeepsTheOldFileAndLeavesNoDescriptorOrTemporary) {
    for (const char* call : {"write", "fsync", "rename"}) {
        SCOPED_TRACE(call);
        NoFaults guard;
        testkit::TempDir dir;
        const fs::path f = dir.path() / "UserData.Tesk";
        ASSERT_TRUE(eng::files::writeAtomic(f, "old"));
        // Counted after a successful write, so anything that write opened for good is already
        // included.
        const size_t before = openDescriptors();
        tesk_faults_fail(call, EIO);
        testkit::LogCapture log;
        // Repeated so that a descriptor or temporary lost per failure would add up.
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(eng::files::writeAtomic(f, "new"));
        // Cleared before the checks, so they do not run under the fault themselves.
        tesk_faults_fail(nullptr, 0);
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(eng::files::read(f).value(), "old");
        EXPECT_EQ(names(dir.path()), std::vector<std::string>{"UserData.Tesk"});
        EXPECT_TRUE(log.contains("UserData.Tesk")) << "the failure names the file";
    }
}

// A write killed before its rename leaves a temporary of its own name; the
// next write is not disturbed by it, and the next start clears it away.
TEST(SaveFaults, TemporariesAreUniqueAndAKilledWritesOneIsCleared) {
    testkit::TempDir dir;
    const fs::path f = dir.path() / "PmData.Tesk";
    ASSERT_TRUE(eng::files::writeAtomic(f, "v1"));
    // The kill has to hit a process other than the test, so the doomed write is made in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tesk_faults_kill_at(3);  // write, fsync, then the rename is never made
        eng::files::writeAtomic(f, "v2");
        // Reached only if the kill did not happen; the parent then sees a normal exit and fails
        // its assertion. _exit also keeps the child from running the parent's exit handlers or
        // flushing its copied buffers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const auto left = names(dir.path());
    ASSERT_EQ(left.size(), 2u);
    // names() sorts, and the target sorts before a longer name that starts with it, so the
    // temporary is looked for at index 1.
    EXPECT_NE(left[1], "PmData.Tesk.tmp") << "a fixed name would be shared by every write";
    ASSERT_TRUE(eng::files::writeAtomic(f, "v3"));
    EXPECT_EQ(names(dir.path()).size(), 2u) << "the other write's temporary is left alone";
    // Has ".tmp" in the middle of its name, so a loose match would delete a file the writer did
    // not make.
    dir.write("notes.tmp.txt", "not ours");
    eng::files::removeStaleTemps(dir.path());
    // Upper case sorts before lower case in byte order, hence PmData.Tesk first.
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"PmData.Tesk", "notes.tmp.txt"}));
    EXPECT_EQ(eng::files::read(f).value(), "v3");
}

TEST(SaveFaults, OneProcessAtATimeHoldsADataFolder) {
    testkit::TempDir dir;
    {
        eng::files::FolderLock first(dir.path());
        ASSERT_TRUE(first.ok()) << first.error();
        // Both locks are taken in this one process, so the refusal must hold between two lock
        // objects as well; a lock that merely tells processes apart would let the second through.
        eng::files::FolderLock second(dir.path());
        EXPECT_FALSE(second.ok());
        EXPECT_EQ(second.error(), "held by another process");
    }
    eng::files::FolderLock again(dir.path());
    EXPECT_TRUE(again.ok()) << "released with its holder";
}

// Dots are fine inside a name, but "." and ".." alone are directory references and are refused, as
// are separators, spaces and the empty name.
TEST(SaveFaults, TheApplicationIdentifierMustBeAPlainName) {
    struct Case {
        const char* id;
        bool plain;
    } cases[] = {
        {"com.vantor.tesk", true},
        {"Tesk_2-beta", true},
        {"../../x", false},
        {"a/b", false},
        {"..", false},
        {".", false},
        {"", false},
        {"a\\b", false},
        {"tesk x", false},
    };
    const std::string before = eng::platform::packageId();
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(eng::files::isPlainName(c.id), c.plain);
        // Plain names are only tested, not set, so the process keeps its identifier throughout the
        // loop.
        if (c.plain) continue;
        EXPECT_FALSE(eng::platform::setPackageId(c.id));
        EXPECT_EQ(eng::platform::packageId(), before) << "refused: the folder and key stay";
    }
}

TEST(SaveWriter, WritesOnlyTheNewestVersionOfEachFile) {
    testkit::TempDir dir;
    const fs::path a = dir.path() / "a", b = dir.path() / "b";
    eng::files::BackgroundWriter writer;
    for (int i = 0; i < 200; ++i) {
        // i is captured by value because the text may be produced later, when the loop has moved
        // on.
        writer.submit(a, [i] { return "a" + std::to_string(i); });
        writer.submit(b, [i] { return "b" + std::to_string(i); });
    }
    // Waits until the submitted work is done, so the files can be read right after it.
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(eng::files::read(a).value(), "a199");
    EXPECT_EQ(eng::files::read(b).value(), "b199");
    // How many versions get replaced while waiting depends on timing, so only bounds can be
    // checked: at most 2 x 200 = 400 writes, at least one for each file.
    EXPECT_LE(writer.written(), 400u);
    EXPECT_GE(writer.written(), 2u);
}

TEST(SaveWriter, AFailedWriteIsReportedOnce) {
    NoFaults guard;
    testkit::TempDir dir;
    eng::files::BackgroundWriter writer;
    tesk_faults_fail("fsync", ENOSPC);
    testkit::LogCapture log;
    writer.submit(dir.path() / "x", [] { return std::string("x"); });
    EXPECT_FALSE(writer.flush());
    // Taking the failures also resets the count, so the same failure is not reported again.
    EXPECT_EQ(writer.takeFailures(), 1);
    EXPECT_EQ(writer.takeFailures(), 0);
    tesk_faults_fail(nullptr, 0);
    // A failure must not stick: once the fault is gone, the same writer and path succeed.
    writer.submit(dir.path() / "x", [] { return std::string("y"); });
    EXPECT_TRUE(writer.flush());
}

// Killed at each step of its writes, the writer leaves each file as one
// whole version: the one before, or a newer one, never a mix.
TEST(SaveWriter, AKillAtAnyStepLeavesEachFileOldOrNew) {
    constexpr size_t kSize = 300 * 1024;
    // Fills a version with one letter, so a mix shows up anywhere in the file. For v = 3 that is
    // 'D', and the first 8 bytes become "version3"; the replacement is also 8 long, so the size
    // stays at kSize.
    auto version = [](int v) {
        std::string s(kSize, static_cast<char>('A' + v % 26));
        s.replace(0, 8, "version" + std::to_string(v % 10));
        return s;
    };
    // The variable extends the sweep. If a write takes three counted calls, 6 versions of 2 files
    // make 36 steps, so 24 stays within them and 60 runs past the last.
    const long steps = std::getenv("TESK_KILL_PROBE_ALL") ? 60 : 24;
    for (long kill = 1; kill <= steps; ++kill) {
        SCOPED_TRACE("killed at step " + std::to_string(kill));
        testkit::TempDir dir;
        const fs::path files[] = {dir.path() / "UserData.Tesk", dir.path() / "PmData.Tesk"};
        // Both files exist whole before the child starts, so a missing file is a failure even for
        // the earliest kill.
        for (auto& f : files) ASSERT_TRUE(eng::files::writeAtomic(f, version(0)));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tesk_faults_kill_at(kill);
            // Created after the fork, because a fork carries over only the calling thread and a
            // writer's thread from the parent would be missing in the child.
            eng::files::BackgroundWriter writer;
            for (int v = 1; v <= 6; ++v) {
                for (auto& f : files) writer.submit(f, [&version, v] { return version(v); });
                // Flushing each round keeps a version from being replaced while queued, so the
                // kill steps spread over all six.
                writer.flush();
            }
            _exit(0);
        }
        int status = 0;
        // The status is not checked: a late step may let the child finish normally, and the files
        // must be whole either way.
        waitpid(child, &status, 0);
        for (auto& f : files) {
            // A file that cannot be read becomes an empty string and fails the size check instead
            // of throwing.
            const std::string got = eng::files::read(f).value_or("");
            ASSERT_EQ(got.size(), kSize) << f.filename();
            bool whole = false;
            for (int v = 0; v <= 6 && !whole; ++v) whole = got == version(v);
            EXPECT_TRUE(whole) << f.filename() << " is a mix of versions";
        }
    }
}

}  // namespace

namespace {

// The game refuses to start on a content whose identifier is not a plain
// name, and while another copy holds its data folder.
TEST(SaveFaults, TheApplicationStartsOnlyOnAPlainIdentifierAndAFreeFolder) {
    // The last two cases share one identifier and differ only in the held folder, so the lock
    // alone explains the refusal.
    eng::registerEngineTypes();
    struct Case {
        const char* id;
        bool holdFolder;
        int code;
        const char* says;
    } cases[] = {
        {"../../x", false, 1, "must be a plain name"},
        {"com.vantor.locktest", true, 1, "another copy of the game is running"},
        {"com.vantor.locktest", false, 0, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.holdFolder ? " held" : ""));
        testkit::TempDir content, data;
        content.write("ProjectSettings.json",
                      std::string(R"({"applicationIdentifier": ")") + c.id +
                          R"(", "scenes": [{"name": "Empty", "path": "Scenes/Empty"}]})");
        content.write("Scenes/Empty.json", R"({"objects": []})");
        eng::platform::setPersistentDataPath(data.path());
        // Declared after the temporary folders, so the lock is released before its folder is
        // removed; it stays empty when the case needs no holder.
        std::optional<eng::files::FolderLock> other;
        if (c.holdFolder) other.emplace(data.path());
        // The exit code outlives an application, so an earlier case's 1 must not carry over into
        // the next result.
        eng::setExitCode(0);
        eng::AppOptions o;
        o.headless = true;
        o.frames = 2;
        o.contentRoot = content.path();
        testkit::LogCapture log;
        {
            // The inner scope ends the application before the log is checked and the paths it used
            // are put back.
            eng::Application app(o);
            EXPECT_EQ(app.run(), c.code);
        }
        if (*c.says) {
            EXPECT_TRUE(log.contains(c.says));
        }
        // The data path and identifier are process-wide and would otherwise stay with later tests.
        eng::platform::setPersistentDataPath({});
        eng::platform::setPackageId("com.example.game");
    }
}

}  // namespace
