// The kill probe: the playable slice is played by the game itself, killed by
// the fault library just before one step (a write, a sync or a rename) of its
// saves, for steps spread over the whole run. Each time the saves are then
// loaded as a restart loads them, and must hold a state the player could
// have reached: every item of the chapter exactly once (in the room, in the
// bag, or used), the recipe's progress matching its parts, the saved level
// reachable. That is what keeps the chapter finishable.
// TESK_KILL_PROBE_ALL=1 kills at every step instead of a spread of them;
// TESK_KILL_PROBE_BINARY=path probes another build of the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "engine/app/platform.h"
#include "engine/core/content_dir.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "framework/events/vt_event_manager.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/game_types.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/kl_config.h"
#include "testkit/testkit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Tesk::JGloamGame;

const char* kId = "com.vantor.tesk";  // the shipped applicationIdentifier

// Starts the game on the slice replay over `data`, the fault library preloaded.
pid_t startSlice(const fs::path& data, const std::vector<std::string>& faults) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("TESK_FAULT_", 0) != 0 && v.rfind("XDG_DATA_HOME=", 0) != 0 &&
            v.rfind("LD_PRELOAD=", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("XDG_DATA_HOME=" + data.string());
    env.push_back("LD_PRELOAD=" TESK_FAULTS_LIB);
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    // The fault library comes ahead of a sanitizer's runtime.
    env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    for (auto& f : faults) env.push_back(f);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string replay = std::string(eng::defaultContentDir()) + "/Replays/slice_play.json";
    const char* other = std::getenv("TESK_KILL_PROBE_BINARY");
    const std::string binary = other ? other : TESK_BINARY;
    std::vector<std::string> args = {binary,    "--headless", "--content", eng::defaultContentDir(),
                                     "--scene", "Loading",    "--replay",  replay};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &io, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&io);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// What a restart over `folder` finds, and what is wrong with it ("" when
// nothing is).
std::string checkRestart(const fs::path& folder) {
    eng::World world;
    Vantor::VTEventManager::ResetSP();
    eng::registerEngineTypes();
    Tesk::registerGameTypes();
    Tesk::JGameHooks::Get() = {};
    Tesk::KLConfig::Set(nullptr);
    eng::platform::setPackageId(world.settings().applicationIdentifier);
    Vantor::VTSaveData::SP().SetFolder(folder);
    world.createScene("Boot");
    eng::Object& go = world.createObject("VTDirectorGo");
    world.markPersistent(go);
    JGloamGame* game = go.add<JGloamGame>();

    const Tesk::ProjData& chapter = game->mJGameSaveDataManager()->mGameSaveData.datas[0];
    auto bag = [&](int id) {
        const int* n = chapter.propDic.Find(std::to_string(id));
        return n ? *n : 0;
    };
    const auto& machines = game->mJPMSaveManager()->mPMSaveDataArray[0].mPmDataDic;
    auto state = [&](const char* scene, const char* path) -> std::string {
        const auto* list = machines.Find(std::to_string(world.settings().sceneIndex(scene)));
        if (list)
            for (auto& item : *list)
                if (item.objName == path) return item.stateName;
        return "";  // never recorded: still in its start state
    };
    auto in = [](const std::string& s, std::set<std::string> states) {
        return states.count(s) > 0;
    };
    const bool caseTaken =
        in(state("Level0_1", "Level/Stage1/Pickup_CompassCase"), {"S_Got", "S_Taken"});
    const bool needleTaken =
        in(state("Level0_1", "Level/Stage2/Pickup_Needle"), {"S_Got", "S_Taken"});
    const bool letterTaken = state("Level0_1", "Level/Stage1/Pickup_Letter") == "S_Taken";
    const bool keyTaken = state("Level0_2", "Level/Stage1/Pickup_IronKey") == "S_Taken";
    const std::string recipe = state("Level0_1", "CompassRecipe");
    const int parts = recipe == "S_Mended" ? 2 : recipe == "S_One" ? 1 : 0;
    const bool mended = parts == 2;
    const bool studyUsed = in(state("Level0_1", "Level/Stage1/StudyDoor"),
                              {"S_Unlock", "S_Swing", "S_Open", "S_Leave"});
    const bool stairUsed = in(state("Level0_2", "Level/Stage1/StairDoor"),
                              {"S_Unlock", "S_Swing", "S_Solved", "S_End", "S_Open"});
    const int level = chapter.sceneLevelIndex;

    std::string wrong;
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) wrong += what + "; ";
    };
    expect(bag(101) + !caseTaken + mended == 1, "compass case not exactly once");
    expect(bag(102) + !needleTaken + mended == 1, "needle not exactly once");
    expect(bag(103) + studyUsed == static_cast<int>(mended), "compass not exactly once");
    expect(bag(104) + !letterTaken == 1, "letter not exactly once");
    expect(bag(105) + !keyTaken + stairUsed == 1, "iron key not exactly once");
    expect(parts == caseTaken + needleTaken,
           "recipe progress " + recipe + " does not match its parts");
    // 8 is the finished chapter, which only its stair door can record.
    expect(level == 0 || level == 1 || level == 2 || level == 8,
           "saved level " + std::to_string(level));
    expect(level != 2 || studyUsed, "in the landing with the study door shut");
    expect(level != 8 || stairUsed, "chapter finished with the stair door shut");
    if (!wrong.empty())
        wrong += "(bag " + std::to_string(chapter.propDic.Count()) + " entries, level " +
                 std::to_string(level) + ")";

    world.destroyNow(go);
    Tesk::JGameHooks::Get() = {};
    Tesk::KLConfig::Set(nullptr);
    Vantor::VTSaveData::SP().SetFolder({});
    Vantor::VTEventManager::ResetSP();
    return wrong;
}

long readCount(const fs::path& file) {
    std::ifstream in(file);
    long n = 0;
    in >> n;
    return n;
}

}  // namespace

TEST(KillProbe, TheSliceStaysFinishableAfterAKillAtAnyStepOfItsSaves) {
    testkit::TempDir dir;
    // A whole run first: how many steps its saves take.
    const fs::path count = dir.path() / "steps";
    const int whole =
        waitFor(startSlice(dir.path() / "whole", {"TESK_FAULT_COUNT_FILE=" + count.string()}));
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << "the slice does not play through";
    const long steps = readCount(count);
    ASSERT_GT(steps, 20);
    EXPECT_EQ(checkRestart(dir.path() / "whole" / kId), "");

#if defined(__SANITIZE_ADDRESS__)
    const long spread = 12;
#else
    const long spread = 36;
#endif
    const bool all = std::getenv("TESK_KILL_PROBE_ALL") != nullptr;
    std::vector<long> at;
    for (long i = 1; i <= (all ? steps : spread); ++i)
        at.push_back(all ? i : 1 + (i - 1) * (steps - 1) / (spread - 1));

    int kills = 0, inconsistent = 0;
    constexpr size_t kTogether = 4;
    for (size_t first = 0; first < at.size(); first += kTogether) {
        std::vector<std::pair<long, pid_t>> running;
        for (size_t i = first; i < std::min(at.size(), first + kTogether); ++i) {
            const fs::path data = dir.path() / std::to_string(at[i]);
            running.push_back(
                {at[i], startSlice(data, {"TESK_FAULT_KILL_AT=" + std::to_string(at[i])})});
        }
        for (auto& [step, pid] : running) {
            ASSERT_GT(pid, 0);
            const int status = waitFor(pid);
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
            const std::string wrong = checkRestart(dir.path() / std::to_string(step) / kId);
            if (!wrong.empty()) ++inconsistent;
            EXPECT_EQ(wrong, "") << "killed before step " << step << " of " << steps;
        }
    }
    std::printf("kill probe: %ld save steps in a run, %d kills, %d restarts inconsistent\n", steps,
                kills, inconsistent);
    EXPECT_GE(kills, static_cast<int>(at.size()) * 3 / 4) << "most runs are killed mid-save";
}
