/*
 * Plays a list of steps by building SDL events and handing them to Input, one frame at a time. At
 * the input phase, frame runs the current step and those after it until one sets usedFrame_, so
 * steps that need no frame finish together while a tap spreads over two. current_ and frameInStep_
 * mark the place in the script, and from_, to_ and key_ carry a step's data to its next frame.
 * fingers_ records which pointers are down and where; the event builders update it, and the step
 * checks and the final clean-up read it. finish settles whatever is left and reports the totals.
 */
#include "engine/replay/replay_runner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics/collider2d.h"

namespace eng {
namespace {
// Finger ids we hand SDL, kept apart from any real device's.
constexpr SDL_TouchID kReplayTouchDevice = 0x7e91a7;
// A script's finger number is added to this, so finger 1 becomes 0x7e910001.
constexpr SDL_FingerID kFingerBase = 0x7e910000;

// Reports no error: an absent key, a fraction such as 1.5 or a value that is no object all give
// the fallback. The drag step relies on this, as it reads its options before checking that it has
// an object.
int intArg(const Json& j, const char* key, int fallback) {
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>()
                                                                          : fallback;
}

bool mouseStep(const Json& j) {
    return j.is_object() && j.contains("mouse") && j["mouse"].is_boolean() &&
           j["mouse"].get<bool>();
}

std::string pointerName(int pointer) {
    return pointer == kMouseLeftId ? std::string("the mouse button")
                                   : "finger " + std::to_string(pointer);
}

// The name is joined to the screenshot directory, so slashes and ".." are refused to keep the file
// inside it: "door_open" passes, "a/b" does not.
bool safeScreenshotName(const std::string& n) {
    if (n.empty() || n.size() > 100 || n[0] == '.' || n[0] == '-') return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return n.find("..") == std::string::npos;
}
}  // namespace

// One hook is shared by all runners. It is returned by reference so that the renderer can assign
// it.
std::function<bool(const std::filesystem::path&)>& ReplayRunner::screenshotHook() {
    static std::function<bool(const std::filesystem::path&)> hook;
    return hook;
}

ReplayRunner::ReplayRunner(std::filesystem::path file, std::filesystem::path screenshotDir)
    : file_(file.string()), screenshotDir_(std::move(screenshotDir)) {
    objectScreenPoint = defaultScreenPoint;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // An unreadable file becomes a single step with its error already set, so it is reported
        // and counted like any other failed step.
        steps_.push_back({"file", {}, "file", "cannot be read", {}});
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The reader gets find so that each expectation's condition is built before the run starts.
    steps_ = readReplayText(text.str(), replay_conditions::find);
}

ReplayRunner::ReplayRunner(const Json& script, std::string file,
                           std::filesystem::path screenshotDir)
    : file_(std::move(file)), screenshotDir_(std::move(screenshotDir)) {
    objectScreenPoint = defaultScreenPoint;
    steps_ = readReplayScript(script, replay_conditions::find);
}

Vec2 ReplayRunner::designToScreen(Vec2 point, Vec2 design, Vec2 screenSize) {
    // The view keeps its height: the picture scales with the screen's height
    // and stays centred across its width, however wide the screen is.
    if (design.x <= 0 || design.y <= 0 || screenSize.y <= 0) return point;
    // With a 400 x 800 design on a 1000 x 400 screen the scale is 0.5, so the point (100, 200)
    // lands at x = 500 + (100 - 200) * 0.5 = 450 and y = 100. Points outside the design are not
    // clamped.
    const float scale = screenSize.y / design.y;
    return {screenSize.x / 2 + (point.x - design.x / 2) * scale, point.y * scale};
}

std::optional<Vec2> ReplayRunner::defaultScreenPoint(Object& o) {
    Vec3 at = o.transform().position();
    if (auto* c = o.get<Collider2D>()) {
        const Rect b = c->bounds();
        // A collider whose bounds have no extent at all is passed over in favour of the object's
        // position. z is kept from the object, since bounds are flat.
        if (b.w > 0 || b.h > 0) at = {b.center().x, b.center().y, at.z};
    }
    return mainCameraWorldToScreen(at);
}

void ReplayRunner::say(const std::string& line) {
    report_.push_back(line);
    std::printf("%s\n", line.c_str());
    // Flushed at each line, so the lines already reported are not lost in a buffer if the process
    // dies.
    std::fflush(stdout);
}

// frameInStep_ must go back to 0 because steps take 0 to mean their first frame. usedFrame_ is
// left alone, so a step that sent an event still ends the frame.
void ReplayRunner::pass() {
    ++passed_;
    ++current_;
    frameInStep_ = 0;
}

// A failure does not stop the run; the next step follows, in the same frame if this one has used
// none.
void ReplayRunner::fail(const Step& s, const std::string& why) {
    say("replay: " + file_ + ": " + s.label + " failed: " + why);
    ++failed_;
    ++current_;
    frameInStep_ = 0;
}

bool ReplayRunner::resolve(World& w, const Json& target, Vec2& out, std::string& error) {
    if (target.is_array() && target.size() == 2 && target[0].is_number() && target[1].is_number()) {
        // The screen size is read at each call, so a window resized during the run still gets the
        // right point.
        out = designToScreen({target[0].get<float>(), target[1].get<float>()},
                             w.settings().referenceResolution, screen::size());
        return true;
    }
    if (target.is_string()) {
        const std::string path = target.get<std::string>();
        Object* o = w.find(path);
        if (!o) {
            error = "no active object '" + path + "'";
            return false;
        }
        // objectScreenPoint is public and may be empty; calling it then would throw, so it counts
        // as having no place on screen.
        auto p = objectScreenPoint ? objectScreenPoint(*o) : std::nullopt;
        if (!p) {
            error = "'" + path + "' has no place on screen";
            return false;
        }
        out = *p;
        return true;
    }
    error = "a target is an object path or [x, y] in design pixels";
    return false;
}

void ReplayRunner::fingerEvent(std::uint32_t type, int finger, Vec2 at) {
    Input* in = Input::current();
    // Without an Input nothing is sent or recorded and usedFrame_ stays false, so the script goes
    // on within the same frame.
    if (!in) return;
    const Vec2 size = screen::size();
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kReplayTouchDevice;
    e.tfinger.fingerId = kFingerBase + finger;
    // SDL wants finger positions as fractions of the window: x = 320 on a screen 1280 wide is sent
    // as 0.25. The deltas below use the same scale.
    e.tfinger.x = size.x > 0 ? at.x / size.x : 0;
    e.tfinger.y = size.y > 0 ? at.y / size.y : 0;
    auto it = fingers_.find(finger);
    // A finger that was not down has no earlier place, so its first event carries a zero delta.
    const Vec2 before = it != fingers_.end() ? it->second : at;
    e.tfinger.dx = size.x > 0 ? (at.x - before.x) / size.x : 0;
    e.tfinger.dy = size.y > 0 ? (at.y - before.y) / size.y : 0;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    in->handleEvent(e);
    usedFrame_ = true;
    // The record changes only after the event is built, because the delta needs the old place.
    if (type == SDL_FINGERUP)
        fingers_.erase(finger);
    else
        fingers_[finger] = at;
}

void ReplayRunner::mouseEvent(std::uint32_t type, Vec2 at) {
    Input* in = Input::current();
    if (!in) return;
    auto it = fingers_.find(kMouseLeftId);
    const Vec2 before = it != fingers_.end() ? it->second : at;
    // A motion counts as a drag only if the button is already recorded as down. The motion sent
    // just before a press therefore has no button held.
    const bool down =
        type == SDL_MOUSEBUTTONDOWN || (type == SDL_MOUSEMOTION && it != fingers_.end());
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.timestamp = SDL_GetTicks();
        e.motion.which = 0;  // a real mouse, not one made from touches
        e.motion.state = down ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
        // Both ends are rounded before subtracting, so the relative steps add up to the whole
        // move: 0, 0.4, 0.8, 1.2 gives 0, 1, 0 and not three zeros.
        e.motion.xrel = x - static_cast<int>(std::lround(before.x));
        e.motion.yrel = y - static_cast<int>(std::lround(before.y));
    } else {
        e.button.timestamp = SDL_GetTicks();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // Window id 0: the point is in screen pixels already.
    in->handleEvent(e);
    usedFrame_ = true;
    // A motion with the button up is not recorded, so an entry in fingers_ keeps meaning
    // "pressed".
    if (type == SDL_MOUSEBUTTONUP)
        fingers_.erase(kMouseLeftId);
    else if (down)
        fingers_[kMouseLeftId] = at;
}

// Steps speak in finger event types whichever pointer they use; this turns them into mouse events
// when the pointer is the mouse.
void ReplayRunner::pointerEvent(std::uint32_t fingerType, int pointer, Vec2 at) {
    if (pointer != kMouseLeftId) return fingerEvent(fingerType, pointer, at);
    if (fingerType == SDL_FINGERDOWN) {
        mouseEvent(SDL_MOUSEMOTION, at);  // the mouse goes there first, as a hand would
        mouseEvent(SDL_MOUSEBUTTONDOWN, at);
    } else {
        mouseEvent(fingerType == SDL_FINGERUP ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, at);
    }
}

void ReplayRunner::keyEvent(std::uint32_t type, std::int32_t key) {
    Input* in = Input::current();
    if (!in) return;
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode is looked up from the key through the current keyboard layout, so code reading
    // either field sees the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    in->handleEvent(e);
    usedFrame_ = true;
}

int ReplayRunner::sceneLoads(std::string_view name) const {
    auto it = sceneLoads_.find(name);
    return it == sceneLoads_.end() ? 0 : it->second;
}

// The exchange comes first in the test so that the flag is cleared even when nothing is counted. A
// load before the first frame is thus dropped rather than counted one frame late.
void ReplayRunner::countSceneLoad(World& w) {
    // Loads happen at the end of a frame; the next frame's input sees the new scene.
    if (std::exchange(sceneChanged_, false) && started_ && w.activeScene())
        ++sceneLoads_[w.activeScene()->name()];
    started_ = true;
}

void ReplayRunner::frame(Phase phase) {
    if (phase != Phase::Input || finished_) return;
    World* w = World::current();
    if (!w) return;
    // Counted before the steps run, so a sceneLoads expectation in this frame already includes the
    // latest load.
    countSceneLoad(*w);
    // Steps that take no frame (expectations that hold, failures) run on at once.
    while (current_ < steps_.size()) {
        // Cleared before each step, as the flag tells only whether that step took the frame.
        usedFrame_ = false;
        runStep(*w, steps_[current_]);
        if (usedFrame_) return;
    }
    finish();
}

bool ReplayRunner::wantsThisFrameDrawn() const {
    // drawNext_ means that a screenshot step is already waiting for this picture.
    if (finished_ || drawNext_) return true;
    World* w = World::current();
    // The steps the next frame can reach before one of them takes that frame.
    for (size_t i = current_; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        // Only the current step can be partly done; later ones start from 0.
        const int at = i == current_ ? frameInStep_ : 0;
        if (!s.error.empty()) continue;  // fails at once
        if (s.kind == "screenshot") return true;
        if (s.kind == "expect") continue;  // may hold at once
        if (s.kind == "wait") {
            const Json& wait = (*s.args)["wait"];
            // Mirrors the wait step: for a wait of 3 with 3 frames spent, the next frame passes it
            // and the search goes on, but with 2 spent it takes that frame and no picture is
            // needed.
            const int frames = wait.is_number_integer() ? wait.get<int>() : -1;
            if (frames < 0 || at >= frames) continue;
            return false;
        }
        if (s.kind == "waitSeconds") {
            // The first frame only starts the clock; later ones pass once the
            // time is reached, which a generous margin covers.
            const Json& secs = (*s.args)["waitSeconds"];
            if (!secs.is_number() || secs.get<double>() < 0) continue;  // fails at once
            if (at == 0) return false;
            if (!w) return true;
            // For a wait of 1.5 seconds begun at 10, 0.5 is left at time 11 and the answer is no.
            // At 11.3 only 0.2 is left, so the steps behind it are looked at as well.
            const double left = secs.get<double>() - (w->time().time - stepStartTime_);
            if (left > 0.25) return false;
            continue;
        }
        return false;  // taps, presses, moves, releases and drags take a frame
    }
    return false;  // the run ends at the next frame, and that frame is drawn
}

void ReplayRunner::runStep(World& w, Step& s) {
    // This must come before args is dereferenced, since the step made for an unreadable file has
    // none.
    if (!s.error.empty()) return fail(s, s.error);
    const Json& a = *s.args;
    const int finger = mouseStep(a) ? kMouseLeftId : intArg(a, "finger", 0);
    std::string error;

    if (s.kind == "tap") {
        if (frameInStep_ == 0) {
            // The point is fixed at the press, so the release lands on the same spot even if the
            // object has moved by then.
            if (!resolve(w, a["tap"], from_, error)) return fail(s, error);
            if (fingers_.contains(finger)) return fail(s, pointerName(finger) + " is already down");
            pointerEvent(SDL_FINGERDOWN, finger, from_);
            frameInStep_ = 1;
        } else {
            pointerEvent(SDL_FINGERUP, finger, from_);
            pass();
        }
    } else if (s.kind == "press") {
        if (!resolve(w, a["press"], from_, error)) return fail(s, error);
        if (fingers_.contains(finger)) return fail(s, pointerName(finger) + " is already down");
        pointerEvent(SDL_FINGERDOWN, finger, from_);
        // The step is over, but its event has used the frame, so the next step begins one frame
        // later with the pointer still down.
        pass();
    } else if (s.kind == "move") {
        // At least 1, as the number divides the progress below.
        const int frames = std::max(1, intArg(a, "frames", 1));
        if (frameInStep_ == 0) {
            if (!fingers_.contains(finger)) return fail(s, pointerName(finger) + " is not down");
            if (!resolve(w, a["move"], to_, error)) return fail(s, error);
            from_ = fingers_[finger];
        }
        // Counted up before the event, so 4 frames give 1/4, 2/4, 3/4 and 4/4 of the way and the
        // last one lands on the target. The target was resolved in the first frame and is not
        // followed if it moves.
        ++frameInStep_;
        pointerEvent(SDL_FINGERMOTION, finger,
                     lerp(from_, to_, static_cast<float>(frameInStep_) / frames));
        if (frameInStep_ >= frames) pass();
    } else if (s.kind == "release") {
        const Json& r = a["release"];
        // A number names the finger and "mouse" the button; anything else falls back to the step's
        // own "finger" or "mouse" field.
        const int id = r.is_number_integer() ? r.get<int>() : r == "mouse" ? kMouseLeftId : finger;
        if (!fingers_.contains(id)) return fail(s, pointerName(id) + " is not down");
        pointerEvent(SDL_FINGERUP, id, fingers_[id]);
        pass();
    } else if (s.kind == "drag") {
        const Json& d = a["drag"];
        const int frames = std::max(1, intArg(d, "frames", 10));
        // Options inside the drag win; those beside it on the step serve as the fallback.
        const int dragFinger = mouseStep(d) ? kMouseLeftId : intArg(d, "finger", finger);
        if (frameInStep_ == 0) {
            if (!d.is_object() || !d.contains("from") || !d.contains("to"))
                return fail(s, "a drag needs \"from\" and \"to\"");
            if (!resolve(w, d["from"], from_, error) || !resolve(w, d["to"], to_, error))
                return fail(s, error);
            if (fingers_.contains(dragFinger))
                return fail(s, pointerName(dragFinger) + " is already down");
            pointerEvent(SDL_FINGERDOWN, dragFinger, from_);
            // Pressing, moving and lifting each take their own frames, so a drag over 10 frames
            // lasts 12 in all.
            frameInStep_ = 1;
        } else if (frameInStep_ <= frames) {
            pointerEvent(SDL_FINGERMOTION, dragFinger,
                         lerp(from_, to_, static_cast<float>(frameInStep_) / frames));
            ++frameInStep_;
        } else {
            pointerEvent(SDL_FINGERUP, dragFinger, to_);
            pass();
        }
    } else if (s.kind == "key") {
        if (frameInStep_ == 0) {
            const SDL_Keycode key = a["key"].is_string()
                                        ? SDL_GetKeyFromName(a["key"].get<std::string>().c_str())
                                        : SDLK_UNKNOWN;
            // SDL gives SDLK_UNKNOWN for a name it does not know, so a misspelt key and a value
            // that is no text fail alike.
            if (key == SDLK_UNKNOWN) return fail(s, "\"key\" takes a key name such as \"Escape\"");
            key_ = key;
            keyEvent(SDL_KEYDOWN, key_);
            frameInStep_ = 1;
        } else {
            keyEvent(SDL_KEYUP, key_);
            pass();
        }
    } else if (s.kind == "wait") {
        const int frames = a["wait"].is_number_integer() ? a["wait"].get<int>() : -1;
        if (frames < 0) return fail(s, "\"wait\" takes a whole number of frames");
        // A wait of 2 uses two frames and passes at the start of the third, where the next step
        // runs at once. A wait of 0 uses none.
        if (frameInStep_ >= frames) return pass();
        ++frameInStep_;
        usedFrame_ = true;
    } else if (s.kind == "waitSeconds") {
        if (!a["waitSeconds"].is_number() || a["waitSeconds"].get<double>() < 0)
            return fail(s, "\"waitSeconds\" takes a number of seconds");
        if (frameInStep_ == 0) stepStartTime_ = w.time().time;
        // The first frame only starts the clock, so even 0 seconds takes one frame. The tiny
        // allowance keeps rounding in the subtraction from costing an extra frame.
        if (frameInStep_ > 0 &&
            w.time().time - stepStartTime_ >= a["waitSeconds"].get<double>() - 1e-9)
            return pass();
        ++frameInStep_;
        usedFrame_ = true;
    } else if (s.kind == "expect") {
        const int within = intArg(a, "within", 0);
        ConditionResult r;
        // A condition that throws fails its own step instead of ending the whole run.
        try {
            r = s.condition(w);
        } catch (const std::exception& e) {
            return fail(s, std::string("the condition failed: ") + e.what());
        }
        if (r.ok) return pass();
        // The check comes before the wait, so a "within" of 10 allows 11 looks: one in the first
        // frame and one in each of the ten after it.
        if (frameInStep_ < within) {
            ++frameInStep_;
            usedFrame_ = true;
            return;
        }
        fail(s, r.detail);
    } else if (s.kind == "screenshot") {
        const std::string name =
            a["screenshot"].is_string() ? a["screenshot"].get<std::string>() : std::string();
        if (!safeScreenshotName(name))
            return fail(
                s, "a screenshot name is letters, digits, '-', '_' and '.', not '" + name + "'");
        auto& hook = screenshotHook();
        // A run without a renderer counts the step as passed, so the same script can serve both
        // kinds of run.
        if (!hook) {
            say("replay: " + file_ + ": " + s.label + " '" + name +
                "' skipped: nothing renders in this run");
            return pass();
        }
        // The wait happens once at most: with frameInStep_ at 1 the picture is taken whatever
        // lastFrameDrawn says.
        if (frameInStep_ == 0 && lastFrameDrawn && !lastFrameDrawn()) {
            frameInStep_ = 1;
            drawNext_ = true;
            usedFrame_ = true;
            return;
        }
        drawNext_ = false;
        const std::filesystem::path dir =
            screenshotDir_.empty() ? std::filesystem::path("screenshots") : screenshotDir_;
        std::error_code ec;
        // The error code form does not throw. A directory that could not be made shows up as the
        // hook failing to write the file.
        std::filesystem::create_directories(dir, ec);
        std::filesystem::path file = dir / name;
        // The ending is appended, not swapped in, so "v1.2" becomes "v1.2.png".
        if (file.extension() != ".png") file += ".png";
        if (!hook(file)) return fail(s, "could not write " + file.string());
        pass();
    }
}

void ReplayRunner::finish() {
    if (finished_) return;
    finished_ = true;
    // An expectation still waiting gets a last look at how the run ended.
    if (World* w = World::current(); w && current_ < steps_.size()) {
        Step& s = steps_[current_];
        // A pass moves current_ on, so the loop below does not count this step as failed as well.
        if (s.kind == "expect" && s.error.empty() && s.condition && s.condition(*w).ok) pass();
    }
    for (; current_ < steps_.size(); ++current_) {
        const Step& s = steps_[current_];
        say("replay: " + file_ + ": " + s.label + " failed: " +
            (s.error.empty() ? std::string("not finished when the run ended") : s.error));
        ++failed_;
    }
    // Fingers (and the mouse) left down are lifted so nothing stays pressed.
    for (auto it = fingers_.begin(); it != fingers_.end(); it = fingers_.begin())
        pointerEvent(SDL_FINGERUP, it->first, it->second);
    say("replay: " + std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
    // A single failed or unreached step is enough to make the exit code 1.
    setExitCode(failed_ > 0 ? 1 : 0);
    if (World* w = World::current()) w->requestQuit();
}

}  // namespace eng
