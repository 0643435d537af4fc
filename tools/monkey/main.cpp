// monkey: random input over every scene of the build list. For each scene it
// writes a replay of seeded random gestures (taps, drags, long presses,
// several fingers at once, the back key) and plays it on the game, headless;
// a run that crashes, trips a sanitizer or does not finish its replay fails.
//
//   monkey --tesk PATH [--content DIR] [--out DIR] [--scene NAME]...
//          [--gestures N] [--seed N] [--keep]
//
// Prints one line per scene and "monkey: S scenes, G gestures, C crashes".
// The replay and log of a failed run (of every run with --keep) stay in
// --out, to play it again.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Same numbers for the same seed on every platform (std distributions differ).
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
};

constexpr int kWidth = 640, kHeight = 1136;  // the headless screen

Json point(Rng& r) {
    // Now and then just off the screen, where nothing should be hit.
    if (r.below(20) == 0)
        return Json::array({r.between(-40, kWidth + 40), r.between(-40, kHeight + 40)});
    return Json::array({r.below(kWidth), r.below(kHeight)});
}

// One gesture as replay steps; every step is one the runner can always play.
void gesture(Rng& r, Json& steps) {
    const int kind = r.below(100);
    if (kind < 45) {
        steps.push_back({{"tap", point(r)}});
    } else if (kind < 70) {
        steps.push_back(
            {{"drag", {{"from", point(r)}, {"to", point(r)}, {"frames", r.between(1, 20)}}}});
    } else if (kind < 78) {
        steps.push_back({{"press", point(r)}});
        steps.push_back({{"wait", r.between(20, 60)}});
        steps.push_back({{"release", 0}});
    } else if (kind < 93) {
        const int fingers = r.between(2, 4);
        for (int f = 0; f < fingers; ++f) steps.push_back({{"press", point(r)}, {"finger", f}});
        for (int m = r.between(1, 4); m > 0; --m)
            for (int f = 0; f < fingers; ++f)
                steps.push_back({{"move", point(r)}, {"finger", f}, {"frames", r.between(1, 6)}});
        // Fingers lift in the order they went down, or backwards.
        const bool reverse = r.below(2) == 0;
        for (int f = 0; f < fingers; ++f)
            steps.push_back({{"release", reverse ? fingers - 1 - f : f}});
    } else {
        steps.push_back({{"key", "AC Back"}});
    }
    if (r.below(3) == 0) steps.push_back({{"wait", r.between(1, 40)}});
}

std::vector<std::string> buildList(const fs::path& content) {
    std::ifstream in(content / "ProjectSettings.json");
    const Json settings = Json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (!settings.is_object() || !settings.contains("scenes") || !settings["scenes"].is_array())
        return out;
    for (auto& s : settings["scenes"]) {
        if (s.is_string())
            out.push_back(s.get<std::string>());
        else if (s.is_object() && s.contains("name") && s["name"].is_string())
            out.push_back(s["name"].get<std::string>());
    }
    return out;
}

// Runs the game; its output goes to `log`. The exit status as waitpid gives it.
int run(const std::vector<std::string>& args, const fs::path& log, const fs::path& data) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::FILE* f = std::fopen(log.c_str(), "w");
        if (!f) _exit(127);
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int usage(const char* why) {
    std::fprintf(
        stderr,
        "monkey: %s\nusage: monkey --tesk PATH [--content DIR] [--out DIR] [--scene NAME]... "
        "[--gestures N] [--seed N] [--keep]\n",
        why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path tesk, content = TESK_CONTENT_DIR, out = "monkey";
    std::vector<std::string> scenes;
    long gestures = 250;
    std::uint64_t seed = 1;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keep") {
            keep = true;
            continue;
        }
        if (i + 1 >= argc) return usage(("missing the value of " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--tesk")
            tesk = v;
        else if (a == "--content")
            content = v;
        else if (a == "--out")
            out = v;
        else if (a == "--scene")
            scenes.push_back(v);
        else if (a == "--gestures")
            gestures = std::strtol(v.c_str(), nullptr, 10);
        else if (a == "--seed")
            seed = std::strtoull(v.c_str(), nullptr, 10);
        else
            return usage(("unknown option " + a).c_str());
    }
    if (tesk.empty()) return usage("--tesk is needed");
    if (gestures < 1) return usage("--gestures takes a positive number");
    if (scenes.empty()) scenes = buildList(content);
    if (scenes.empty()) return usage("no scenes in ProjectSettings.json");
    fs::create_directories(out);

    long total = 0;
    int crashes = 0;
    for (size_t n = 0; n < scenes.size(); ++n) {
        const std::string& scene = scenes[n];
        // Each scene its own numbers, so one scene's run replays alone.
        std::uint64_t mix = seed;
        for (char c : scene) mix = (mix ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        Rng rng{mix};
        Json steps = Json::array({{{"wait", 2}}});
        for (long g = 0; g < gestures; ++g) gesture(rng, steps);
        const fs::path replay = out / ("monkey_" + scene + ".json");
        const fs::path log = out / ("monkey_" + scene + ".log");
        const fs::path data = out / ("data_" + scene);
        std::ofstream(replay) << Json{{"steps", steps}}.dump(1) << "\n";
        fs::remove_all(data);
        fs::create_directories(data);
        const int status = run({tesk.string(), "--headless", "--content", content.string(),
                                "--scene", scene, "--replay", replay.string(),
                                // a run that stops making progress ends instead of hanging
                                "--frames", std::to_string(gestures * 200)},
                               log, data);
        const std::string text = readAll(log);
        std::string why;
        if (WIFSIGNALED(status))
            why = "killed by signal " + std::to_string(WTERMSIG(status));
        else if (text.find("ERROR: AddressSanitizer") != std::string::npos ||
                 text.find("ERROR: LeakSanitizer") != std::string::npos ||
                 text.find("runtime error:") != std::string::npos)
            why = "a sanitizer reported an error";
        else if (text.find("replay: ") == std::string::npos)
            // Steps may be left when the back key quits the game; no summary at all means it died.
            why = "the game ended without its replay summary (exit " +
                  std::to_string(WEXITSTATUS(status)) + ")";
        total += gestures;
        if (why.empty()) {
            std::printf("monkey: %s: %ld gestures, ok\n", scene.c_str(), gestures);
            if (!keep) {
                fs::remove(replay);
                fs::remove(log);
                fs::remove_all(data);
            }
        } else {
            ++crashes;
            std::printf("monkey: %s: %ld gestures, CRASH: %s (seed %llu; %s, %s)\n", scene.c_str(),
                        gestures, why.c_str(), static_cast<unsigned long long>(seed),
                        replay.c_str(), log.c_str());
            const size_t tail = text.size() > 3000 ? text.size() - 3000 : 0;
            std::printf("%s\n", text.substr(tail).c_str());
        }
        std::fflush(stdout);
    }
    std::printf("monkey: %zu scenes, %ld gestures, %d crashes\n", scenes.size(), total, crashes);
    return crashes == 0 ? 0 : 1;
}
