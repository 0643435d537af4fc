/*
 * Turns SDL events into per-frame state for touches, mouse, wheel and keys, which other code then
 * polls. handleEvent writes that state: it ages it first, then sends fingers to fingerEvent and
 * changes of the left button to mouseTouchEvent, which mirrors the button as a Touch. frame ages
 * too, so last frame's edges also vanish when no event arrives; whichever call comes first in a
 * frame does the work. Down and up edges last one frame, while held state lasts until a release, a
 * focus loss or reset.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/screen.h"

namespace eng {

Input* Input::current() {
    World* w = World::current();
    return w ? w->system<Input>() : nullptr;
}

Input::Input() : mousePresent(platform::platformKind() == platform::PlatformKind::Desktop) {}

bool Input::touchSupported() const {
    return touchOverride_ ? *touchOverride_ : platform::touchSupported();
}

const Touch* Input::primaryPointer() const {
    if (!touches_.empty()) return &touches_.front();
    return mouseTouchLive_ ? &mouseTouch_ : nullptr;
}

void Input::mouseTouchEvent(Uint32 type, Vec2 at) {
    if (type == SDL_MOUSEBUTTONDOWN) {
        mouseTouch_ = {kMouseLeftId, at, {}, TouchPhase::Began};
        mouseTouchLive_ = true;
        return;
    }
    // A released mouse touch stays live until the next ageing so that its end can be seen; motion
    // must not revive it.
    if (!mouseTouchLive_ || mouseTouch_.released()) return;
    // Several events in one frame add up: moves from 10 to 14 to 20 leave a delta of 10.
    mouseTouch_.deltaPosition += at - mouseTouch_.position;
    mouseTouch_.position = at;
    if (type == SDL_MOUSEBUTTONUP)
        mouseTouch_.phase = TouchPhase::Ended;
    else if (mouseTouch_.phase != TouchPhase::Began)
        mouseTouch_.phase = TouchPhase::Moved;
}

const Touch* Input::touch(int index) const {
    return index >= 0 && index < touchCount() ? &touches_[index] : nullptr;
}

const Touch* Input::touchById(int fingerId) const {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::frame(Phase phase) {
    if (phase == Phase::Input) ageIfNewFrame();
}

// Does its work once per frameCount value, so later calls in a frame keep the edges already
// gathered. Without a world there is no frame count, and every call counts as a new frame.
void Input::ageIfNewFrame() {
    World* w = World::current();
    const std::int64_t frame = w ? w->time().frameCount : agedFrame_ + 1;
    if (frame == agedFrame_) return;
    agedFrame_ = frame;
    std::erase_if(touches_, [](const Touch& t) { return t.released(); });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // This reads the old phase, so it must come before the next line. In the other order an Ended
    // touch would become Stationary and stay live.
    if (mouseTouch_.released()) mouseTouchLive_ = false;
    mouseTouch_.phase = mouseTouchLive_ ? TouchPhase::Stationary : TouchPhase::Ended;
    mouseTouch_.deltaPosition = {};
    for (int b = 0; b < kMouseButtons; ++b) down_[b] = up_[b] = false;
    scroll_ = {};
    keysDown_.clear();
    keysUp_.clear();
}

// No up edges are reported. A finger still on the screen loses its id, so its later motion and up
// events are ignored until it goes down again. The mouse position is kept.
void Input::reset() {
    touches_.clear();
    fingerIds_.clear();
    mouseTouchLive_ = false;
    for (int b = 0; b < kMouseButtons; ++b) held_[b] = down_[b] = up_[b] = false;
    scroll_ = {};
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
}

// At x = 100 in a window 800 points wide and drawn 1600 pixels wide, the result is 100 * 1600 /
// 800 = 200. Without a known window or with a zero size the point is returned unscaled, so nothing
// divides by zero.
Vec2 Input::windowToScreen(Uint32 windowId, float x, float y) const {
    // Window points to drawable pixels (they differ on high-DPI screens).
    if (SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(win, &w, &h);
        const Vec2 s = screen::size();
        if (w > 0 && h > 0) return {x * s.x / w, y * s.y / h};
    }
    return {x, y};
}

void Input::fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type) {
    const Vec2 size = screen::size();
    const Vec2 pos{f.x * size.x, f.y * size.y};  // SDL gives 0..1
    auto known = fingerIds_.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (known != fingerIds_.end()) return;  // a repeated down for a finger we track
        // The refused finger gets no entry in fingerIds_, so its motion and up events are dropped
        // below as well. A touch that ended this frame still counts as present here.
        if (!multiTouchEnabled && !touches_.empty()) return;
        // Phones number fingers from 0 and reuse the lowest free id; an id
        // whose touch ended this frame is not free until that end is seen.
        int id = 0;
        // With ids 0 and 2 in touches_, a new finger gets 1.
        auto taken = [&](int n) {
            return std::any_of(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == n; });
        };
        while (taken(id)) ++id;
        fingerIds_[f.fingerId] = id;
        touches_.push_back({id, pos, {}, TouchPhase::Began});
        return;
    }
    if (known == fingerIds_.end()) return;
    const int id = known->second;
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == id; });
    if (it == touches_.end()) return;
    if (type == SDL_FINGERMOTION) {
        it->deltaPosition += pos - it->position;
        it->position = pos;
        // Began outlasts motion in the same frame; otherwise a finger that lands and slides at
        // once would never be seen as pressed.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {  // SDL_FINGERUP
        it->deltaPosition += pos - it->position;
        it->position = pos;
        it->phase = TouchPhase::Ended;
        // Only the SDL id is forgotten now. The touch itself stays in touches_ as Ended until the
        // next ageing.
        fingerIds_.erase(known);
    }
}

void Input::handleEvent(const SDL_Event& e) {
    ageIfNewFrame();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            fingerEvent(e.tfinger, e.type);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already a touch
            mousePresent = true;
            mousePosition_ = windowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                            static_cast<float>(e.motion.y));
            if (held_[0]) mouseTouchEvent(SDL_MOUSEMOTION, mousePosition_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mousePresent = true;
            mousePosition_ = windowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                            static_cast<float>(e.button.y));
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b < 0) break;
            // Compares with held_ before it is updated below, so a second down while held starts
            // no new touch and an up without a down ends none.
            if (b == 0 && held_[0] != (e.type == SDL_MOUSEBUTTONDOWN))
                mouseTouchEvent(e.type, mousePosition_);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!held_[b]) down_[b] = true;
                held_[b] = true;
            } else {
                if (held_[b]) up_[b] = true;
                held_[b] = false;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Wheel steps add up within a frame; a flipped wheel reports reversed signs, which the
            // factor turns back.
            scroll_ += Vec2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} *
                       (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_KEYDOWN:
            // Tested before the insert below, since afterwards the key would always look held.
            // Auto-repeat sets no down edge.
            if (!e.key.repeat && !keysHeld_.contains(e.key.keysym.sym))
                keysDown_.insert(e.key.keysym.sym);
            keysHeld_.insert(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            if (keysHeld_.erase(e.key.keysym.sym)) keysUp_.insert(e.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            // Buttons released outside a window we no longer hear about.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Must run before the loop clears held_[0]. Held buttons get an up edge here,
                // whereas keys leave keysHeld_ without one.
                if (held_[0]) mouseTouchEvent(SDL_MOUSEBUTTONUP, mousePosition_);
                for (int b = 0; b < kMouseButtons; ++b) {
                    if (held_[b]) up_[b] = true;
                    held_[b] = false;
                }
                keysHeld_.clear();
            }
            break;
        default:
            break;
    }
}

bool Input::buttonDown(std::string_view name) const {
    if (name == "Submit")
        return keyDown(SDLK_RETURN) || keyDown(SDLK_KP_ENTER) || keyDown(SDLK_SPACE);
    if (name == "Cancel") return keyDown(SDLK_ESCAPE);
    if (name == "Horizontal") return keyDown(SDLK_LEFT) || keyDown(SDLK_RIGHT);
    if (name == "Vertical") return keyDown(SDLK_UP) || keyDown(SDLK_DOWN);
    return false;
}

// Opposite keys held together cancel to 0. Up is +1, although screen positions grow downwards.
float Input::axisRaw(std::string_view name) const {
    if (name == "Horizontal")
        return (key(SDLK_RIGHT) ? 1.0f : 0.0f) - (key(SDLK_LEFT) ? 1.0f : 0.0f);
    if (name == "Vertical") return (key(SDLK_UP) ? 1.0f : 0.0f) - (key(SDLK_DOWN) ? 1.0f : 0.0f);
    return 0;
}

}  // namespace eng
