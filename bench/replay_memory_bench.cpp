// The peak resident memory of the game run headless over a replay, the way
// the suite runs it: the real executable from the loading scene over a fresh
// data folder. Each replay named on the command line (content/Replays/NAME),
// or by default the ones that play a whole chapter that exist, is run in its
// own process; the kernel's high-water mark of that process is the figure.
//
//   bench_replay_memory_bench [--render] [NAME...]
//
// --render has the run draw every frame (into screenshots under a temporary
// folder), as a device does; without it the headless run draws nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The replays that play a chapter from a fresh save to its end.
const char* const kChapterReplays[] = {"slice_play", "chapter2", "chapter3"};
constexpr double kBudgetMb = 100;

// The game beside this benchmark in the build tree (bench/ and tesk/).
fs::path gameBinary() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "tesk" / "tesk";
}

struct Run {
    bool ok = false;
    double peakMb = 0;
    std::string why;
};

Run runReplay(const fs::path& game, const fs::path& content, const std::string& name, bool render) {
    Run run;
    const fs::path tmp =
        fs::temp_directory_path() / ("tesk-memory-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(tmp / "data");
    const std::string replay = (content / "Replays" / (name + ".json")).string();
    const std::string out = (tmp / "out.txt").string();
    std::vector<std::string> args{game.string(), "--headless", "--content", content.string(),
                                  "--scene",     "Loading",    "--replay",  replay};
    if (render) args.insert(args.end(), {"--screenshot-dir", (tmp / "shots").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env{"XDG_DATA_HOME=" + (tmp / "data").string(),
                                 "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) &&
            std::strncmp(*e, "SDL_AUDIODRIVER=", 16))
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) {
        run.why = std::string("cannot start ") + argv[0] + ": " + std::strerror(err);
    } else {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        const std::string log = text.str();
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 log.find(" passed, 0 failed") != std::string::npos;
        if (!run.ok) run.why = "the replay did not pass (output in " + out + ")";
    }
    if (run.ok) fs::remove_all(tmp);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path content = eng::defaultContentDir();
    const fs::path game = gameBinary();
    bool render = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render") == 0)
            render = true;
        else
            names.emplace_back(argv[i]);
    }
    if (names.empty())
        for (const char* n : kChapterReplays)
            if (fs::exists(content / "Replays" / (std::string(n) + ".json"))) names.emplace_back(n);
    if (!fs::exists(game)) {
        std::fprintf(stderr, "replay_memory_bench: no game at %s (build it first)\n", game.c_str());
        return 1;
    }
    double highest = 0;
    std::string highestName;
    bool allOk = true;
    for (auto& name : names) {
        const Run run = runReplay(game, content, name, render);
        if (!run.ok) {
            std::printf("replay %s: %s\n", name.c_str(), run.why.c_str());
            allOk = false;
            continue;
        }
        std::printf("replay %s: peak resident %.1f MB%s\n", name.c_str(), run.peakMb,
                    render ? " (drawing every frame)" : "");
        if (run.peakMb > highest) highest = run.peakMb, highestName = name;
    }
    if (highestName.empty()) return 1;
    std::printf("highest: %s %.1f MB (budget %.0f MB: %s)\n", highestName.c_str(), highest,
                kBudgetMb, highest <= kBudgetMb ? "within" : "OVER");
    return allOk && highest <= kBudgetMb ? 0 : 1;
}
