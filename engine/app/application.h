// The program around the world: command line, SDL, the window or the
// headless loop, and the frame clock.
#pragma once

#include <SDL.h>
#include "engine/core/content_dir.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace eng {

struct AppOptions {
    bool headless = false;
    long frames = -1;  // stop after this many frames; -1 runs until quit
    std::filesystem::path contentRoot = eng::defaultContentDir();
    std::filesystem::path screenshotDir;  // headless renders are written here
    std::filesystem::path replayFile;     // scripted input to play
    std::string scene;                    // start here instead of the first scene
    bool help = false;                    // "--help" or "-h": print usage() and stop
};

// The command line's usage under a program name, for --help and a bad argument.
std::string usage(std::string_view program);

// What `run` returns when the loop ends normally; a replay with failed steps
// sets it non-zero.
void setExitCode(int code);
int exitCode();

// "--headless", "--frames N", "--content DIR", "--screenshot-dir DIR",
// "--replay FILE", "--scene NAME", "--help"/"-h". Returns nothing and fills
// `error` on a bad argument.
std::optional<AppOptions> parseArgs(const std::vector<std::string>& args, std::string& error);

// Polls SDL's queue at the start of each frame, turns window and app events
// into the world's focus, pause and quit notices, and hands every event to
// its listeners (the input system).
class EventPump : public System {
public:
    void frame(Phase phase) override;
    Signal<const SDL_Event&> events;
};

// The window and its SDL renderer. It clears at the start of a frame and
// presents at its end; the render system draws in between.
class Window : public System {
public:
    Window(const std::string& title, Vec2 designSize);
    ~Window() override;
    bool ok() const { return window_ && renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    Vec2 pixelSize() const;
    void frame(Phase phase) override;
    Color clearColor{0.1f, 0.1f, 0.12f, 1};

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    World& world() { return *world_; }
    const AppOptions& options() const { return options_; }

    // Calls `startup`, loads the first scene of the build list, runs frames
    // until quit (or the frame count); returns the exit code.
    int run(const std::function<void(World&)>& startup = {});

private:
    AppOptions options_;
    bool sdlReady_ = false;
    bool packageIdOk_ = true;
    std::unique_ptr<World> world_;
};

}  // namespace eng
