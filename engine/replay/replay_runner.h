// Plays a JSON script of input steps through the real input pipeline
// (synthesised SDL finger, mouse and key events handed to Input), checks
// conditions, and reports: a line per failed step, then
// "replay: N passed, N failed".
//
//   {"steps": [
//     {"tap": "Room/Door"},                 {"tap": [320, 568]},
//     {"press": [100, 200], "finger": 1},   {"move": "Room/Lock", "finger": 1, "frames": 10},
//     {"release": 1},
//     {"drag": {"from": "Room/Key", "to": "Room/Door", "frames": 20, "finger": 0}},
//     {"tap": "Room/Door", "mouse": true},  {"press": [100, 200], "mouse": true},
//     {"move": "Room/Lock", "mouse": true}, {"release": "mouse"},
//     {"drag": {"from": "Room/Key", "to": "Room/Door", "mouse": true}},
//     {"key": "Escape"},
//     {"wait": 30},                          {"waitSeconds": 1.5},
//     {"expect": "objectNear", "path": "Room/Key", "position": [2, 0], "within": 10},
//     {"screenshot": "door_open"}
//   ]}
//
// Targets are points [x, y] (y down) in pixels of the design picture (the
// project's reference resolution), placed on the screen as the fixed-height
// view places that picture, so a script aims at the same thing in a window of
// any size; or an object path, aimed at the object's collider centre (else
// its position) through the main camera.
// "mouse": true does a step with the left mouse button instead of a finger.
// "key" presses a key (SDL's key name) in one frame and lets it go in the next.
// "within" lets an expectation wait up to that many frames for it to hold;
// one still waiting when the run ends (the game quit) gets a last look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/replay/conditions.h"
#include "engine/replay/replay_script.h"

namespace eng {

class ReplayRunner : public System {
public:
    ReplayRunner(std::filesystem::path file, std::filesystem::path screenshotDir = {});
    // From JSON text already read (tests); `file` only names it in messages.
    ReplayRunner(const Json& script, std::string file, std::filesystem::path screenshotDir = {});

    // Writes what is on screen to a PNG file; the renderer sets it. Without
    // it, screenshot steps are skipped with a note.
    static std::function<bool(const std::filesystem::path&)>& screenshotHook();
    // Where an object is on screen; the default aims at its collider or its
    // position through the main camera. The UI layer may replace it.
    std::function<std::optional<Vec2>(Object&)> objectScreenPoint;

    // Whether the last frame was drawn for real; empty: always. A screenshot
    // step after a frame that was not drawn waits one drawn frame.
    std::function<bool()> lastFrameDrawn;
    // Whether a screenshot step may run at the next frame, so that this
    // frame's picture is wanted (and after the run, for the last picture).
    bool wantsThisFrameDrawn() const;

    // Where a point of the design picture (`design` pixels across and down)
    // lies on a screen of `screenSize` pixels.
    static Vec2 designToScreen(Vec2 point, Vec2 design, Vec2 screenSize);

    void frame(Phase phase) override;

    bool finished() const { return finished_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // Ends the run: steps not reached count as failed; prints the summary,
    // sets the exit code and asks the world to quit. Safe to call twice.
    void finish();
    // Every line printed, for tests.
    const std::vector<std::string>& report() const { return report_; }
    // How often a scene of that name was loaded since the replay's first frame.
    int sceneLoads(std::string_view name) const;
    void sceneChanging() override { sceneChanged_ = true; }

private:
    using Step = ReplayStep;
    void runStep(World& w, Step& s);
    bool resolve(World& w, const Json& target, Vec2& out, std::string& error);
    void fingerEvent(std::uint32_t type, int finger, Vec2 at);
    void mouseEvent(std::uint32_t type, Vec2 at);
    // A finger, or the mouse (kMouseLeftId) for steps with "mouse": true.
    void pointerEvent(std::uint32_t fingerType, int pointer, Vec2 at);
    void keyEvent(std::uint32_t type, std::int32_t key);
    void countSceneLoad(World& w);
    void pass();
    void fail(const Step& s, const std::string& why);
    void say(const std::string& line);
    static std::optional<Vec2> defaultScreenPoint(Object& o);

    std::string file_;
    std::filesystem::path screenshotDir_;
    std::vector<Step> steps_;
    size_t current_ = 0;
    int frameInStep_ = 0;
    double stepStartTime_ = 0;
    Vec2 from_, to_;
    std::map<int, Vec2> fingers_;  // fingers (and the mouse) down and where they are
    std::int32_t key_ = 0;         // the key of a "key" step, pressed last frame
    std::map<std::string, int, std::less<>> sceneLoads_;
    bool sceneChanged_ = false;
    bool started_ = false;
    int passed_ = 0, failed_ = 0;
    bool finished_ = false;
    bool usedFrame_ = false;
    bool drawNext_ = false;  // a screenshot step waits for a drawn frame
    std::vector<std::string> report_;
};

}  // namespace eng
