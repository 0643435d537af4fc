// Game flow figures, in milliseconds:
// - cold start: a new tesk process, headless, from its start to the first
//   frame of "Welcome" (the process ends there; target at most 300 ms);
// - one scene change by "E_ChangeScene", from the fade's midpoint to the new
//   level active (the fade itself excluded; target at most 50 ms);
// - one full progress save (serialise, encrypt, write the file atomically;
//   target at most 5 ms). The save is a well-played one: full bags, puzzle
//   states and boards in every chapter.
// - the same save as the frame pays for it: the snapshot of both saves handed
//   to the writer thread (target at most 0.5 ms); the write itself finishes
//   off the frame, and its time is printed beside it;
// - reading a progress save whose bag holds 80,000 entries.
#include <benchmark/benchmark.h>
#include "engine/core/content_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "framework/events/vt_event_manager.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_save_point.h"
#include "game/flow/j_scene_manager.h"
#include "tesk/register_types.h"

// Times the game's save, start-up and scene-change paths with Google Benchmark. The cases that
// build a World share process-wide singletons, so they point the VTSaveData folder at a temporary
// directory before adding the game component. Afterwards they destroy the root object, let the
// World go at the end of the inner block, and only then clear the folder, reset the event manager
// and delete the directory. The cold start runs the game as a child process instead, and the
// reading case works on JSON text in memory.
extern char** environ;

namespace {

// Fills only the chapters already present in datas and writes nothing if there are none, so
// callers run it after the game component has been added.
void fill(Tesk::GameSaveData& save) {
    for (auto& chapter : save.datas) {
        // Counts cycle through 1, 2 and 3: key "1004" gets 1 + 4 % 3 = 2.
        for (int i = 0; i < 30; ++i) chapter.propDic.Set(std::to_string(1000 + i), 1 + i % 3);
        for (int i = 0; i < 40; ++i)
            chapter.puzzleDic.Set(std::to_string(i), std::vector<int>(16, i));
        chapter.hntList = std::vector<std::vector<int>>{{5, 4, 3, 2, 1}, {}, {}};
        // Has to come before the loops, which dereference boardDic.
        chapter.boardDic.emplace();
        // Four boards of 16 pieces make 64 entries per chapter; board 2, piece 3 is stored as
        // {3.75, -1.0, 3, 2}.
        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 16; ++p)
                (*chapter.boardDic)[std::to_string(b)].Set(
                    std::to_string(p), Tesk::IPieceInfo{p * 1.25, b * -0.5, p, b});
        chapter.answerData.partIndexList = std::vector<int>(60, 1);
    }
}

void BM_FullProgressSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tesk-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Vantor::VTSaveData::SP().SetFolder(dir);
    eng::platform::setPackageId("com.vantor.tesk");
    {
        eng::World world;  // the shipped content and settings
        world.createScene("Bench");
        tesk::registerAllTypes();
        eng::Object& root = world.createObject("VTDirectorGo");
        auto* game = root.add<Tesk::JGloamGame>();
        auto& save = *game->mJGameSaveDataManager();
        fill(save.mGameSaveData);
        for (auto _ : state) benchmark::DoNotOptimize(save.SaveData());
        // file_size throws when the file is missing, so this is read after the saves and before
        // the directory is removed.
        state.counters["bytes"] =
            static_cast<double>(std::filesystem::file_size(dir / "UserData.Tesk"));
        world.destroyNow(root);
    }
    Vantor::VTSaveData::SP().SetFolder({});
    Vantor::VTEventManager::ResetSP();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullProgressSave)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Creates the directory as well as naming it; the caller has to remove it. The random suffix keeps
// repetitions and parallel runs apart.
std::filesystem::path tempDir(const char* what) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("tesk-bench-") + what + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_ColdStartToWelcome(benchmark::State& state) {
    // The game next to this benchmark: build/<preset>/bench -> build/<preset>/tesk.
    const auto tesk = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                      "tesk" / "tesk";
    if (!std::filesystem::exists(tesk)) {
        state.SkipWithError("no tesk executable beside the benchmarks");
        return;
    }
    const auto dir = tempDir("start");
    const auto replay = dir / "to_welcome.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a child can open it.
    std::ofstream(replay)
        << R"({"steps": [{"expect": "activeScene", "name": "Welcome", "within": 5}]})";
    // The directory serves all iterations of one repetition, so anything one child stores there is
    // still present for the next.
    const std::string data = "XDG_DATA_HOME=" + dir.string();
    std::vector<std::string> args{
        tesk.string(), "--headless", "--content", eng::defaultContentDir(),
        "--scene",     "Loading",    "--replay",  replay.string()};
    // These pointers refer into the strings of args, which must stay alive and unchanged until the
    // last spawn. posix_spawn needs the closing null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore{data, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    // Inherited variables that would clash with envStore are dropped. rfind with position 0
    // matches only at the start, so "SDL_VIDEODRIVER=x11" is left out while "PATH=..." is passed
    // on.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("XDG_DATA_HOME=", 0) != 0 &&
            std::string_view(*e).rfind("SDL_", 0) != 0)
            envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so any non-zero result means no child to
        // wait for.
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("could not start tesk");
            break;
        }
        int status = 0;
        // Blocks until the child has exited, so the measured time includes its shutdown, and reaps
        // it before the next start.
        waitpid(pid, &status, 0);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        // Manual time is given in seconds: a start of 250 ms is reported as 0.25.
        state.SetIterationTime(ms / 1000.0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tesk did not reach Welcome");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartToWelcome)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(3);

void BM_SceneChangeMidpointToActive(benchmark::State& state) {
    const auto dir = tempDir("scene");
    Vantor::VTSaveData::SP().SetFolder(dir);
    eng::platform::setPackageId("com.vantor.tesk");
    {
        eng::World world;  // the shipped content, scenes and settings
        tesk::registerAllTypes();
        world.createScene("Bench");
        eng::Object& root = world.createObject("VTDirectorGo");
        // The same root and game pointer serve every iteration, so they must survive the scene
        // changes.
        world.markPersistent(root);
        auto* game = root.add<Tesk::JGloamGame>();
        auto& bus = Vantor::VTEventManager::SP();
        int level = 2;
        for (auto _ : state) {
            state.PauseTiming();
            // Starting from 2, the first pass picks level 1. Alternating keeps the wanted scene
            // different from the active one; otherwise the wait loop below would end at once.
            level = level == 1 ? 2 : 1;  // Level0_1 and Level0_2 in turn
            bus.ExecuteEvent("E_ChangeScene", {level});
            // Copied before ResetFunc clears the fade, so the callback can still be called by hand
            // once timing resumes.
            auto midpoint = game->mSceneManager()->mSceneFade.waitStageCallBack;
            game->mSceneManager()->mSceneFade.ResetFunc();  // the fade is not measured
            const std::string want = level == 1 ? "Level0_1" : "Level0_2";
            state.ResumeTiming();
            midpoint();
            // A null active scene counts as not there yet; the frames run here are part of the
            // measured time.
            while (!world.activeScene() || world.activeScene()->name() != want)
                world.runFrame(1.0f / 60);
        }
        world.destroyNow(root);
    }
    Vantor::VTSaveData::SP().SetFolder({});
    Vantor::VTEventManager::ResetSP();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneChangeMidpointToActive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

void BM_SaveOnTheFrame(benchmark::State& state) {
    const auto dir = tempDir("frame-save");
    Vantor::VTSaveData::SP().SetFolder(dir);
    eng::platform::setPackageId("com.vantor.tesk");
    {
        eng::World world;
        world.createScene("Bench");
        tesk::registerAllTypes();
        eng::Object& root = world.createObject("VTDirectorGo");
        auto* game = root.add<Tesk::JGloamGame>();
        fill(game->mJGameSaveDataManager()->mGameSaveData);
        auto& storage = Vantor::VTSaveData::SP();
        Tesk::JSavePoint& point = *game->SavePoint();
        // Baseline for the counter, so writes made during set-up are not counted.
        const std::uint64_t before = storage.Written();
        double offFrame = 0;
        for (auto _ : state) {
            point.Commit();  // what the end of a frame does
            state.PauseTiming();
            const auto t0 = std::chrono::steady_clock::now();
            // Flushing in every pass also means the next Commit does not start behind this one's
            // write.
            storage.Flush();  // the writer thread's part
            offFrame +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            state.ResumeTiming();
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["write_ms_off_frame"] = offFrame / n;
        // An average: 400 files over 200 commits would show as 2.
        state.counters["files_per_commit"] = static_cast<double>(storage.Written() - before) / n;
        world.destroyNow(root);
    }
    Vantor::VTSaveData::SP().SetFolder({});
    Vantor::VTEventManager::ResetSP();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOnTheFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

void BM_ReadSaveWithHugeBag(benchmark::State& state) {
    Tesk::GameSaveData data;
    data.datas.resize(3);
    // Keys run from "100000" to "179999", all distinct, so the bag really holds 80,000 entries.
    for (int i = 0; i < 80000; ++i) data.datas[0].propDic.Set(std::to_string(100000 + i), 1);
    // Serialised once outside the loop, so only the reading is timed.
    const std::string text = Tesk::ToJson(data).dump();
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(Tesk::GameSaveDataFromJson(text, why));
    }
    state.counters["entries"] = 80000;
}
BENCHMARK(BM_ReadSaveWithHugeBag)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
