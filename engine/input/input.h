// Raw input state for one frame, fed by SDL events: touches, the mouse, keys.
// On a desktop the mouse is the pointer; SDL finger events become touches.
// Whether the device has a touch screen or a mouse is asked of the platform,
// never guessed from the first event.
// State ages once per frame, so what was pressed or ended last frame is gone
// before this frame's events arrive.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/pointer_ids.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, y down
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    bool released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

class Input : public System {
public:
    static constexpr int kMouseButtons = 3;  // left, right, middle

    // The input of the current world, or null when it has none.
    static Input* current();

    Input();

    void frame(Phase phase) override;
    // One SDL event; the event pump calls this for everything it polls.
    void handleEvent(const SDL_Event& e);

    // Touches in the order their fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const;
    const Touch* touchById(int fingerId) const;
    // The finger for code that follows one finger (drags, taps that close
    // things): the first touch, else the left mouse button as a touch with
    // finger id kMouseLeftId while it is held and in the frame it is let go.
    // Null when neither. Valid until the next event.
    const Touch* primaryPointer() const;

    // Only the first finger counts while multi-touch is off.
    bool multiTouchEnabled = true;
    // Whether this device has a touch screen, asked of the platform (SDL's
    // touch devices; always on a phone). Tests fix it with setTouchSupported.
    bool touchSupported() const;
    void setTouchSupported(bool on) { touchOverride_ = on; }
    // A desktop has a mouse; a phone has one once a real mouse event arrives.
    bool mousePresent = true;

    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scroll_; }
    bool mouseButton(int button) const { return valid(button) && held_[button]; }
    bool mouseButtonDown(int button) const { return valid(button) && down_[button]; }
    bool mouseButtonUp(int button) const { return valid(button) && up_[button]; }

    bool key(SDL_Keycode k) const { return keysHeld_.contains(k); }
    bool keyDown(SDL_Keycode k) const { return keysDown_.contains(k); }
    bool keyUp(SDL_Keycode k) const { return keysUp_.contains(k); }
    // Escape on a desktop, the back button (AC Back) on a phone.
    bool backPressed() const { return keyDown(SDLK_ESCAPE) || keyDown(SDLK_AC_BACK); }

    // Named buttons and axes for UI navigation: "Submit" (Return, keypad
    // Enter, Space), "Cancel" (Escape), "Horizontal" and "Vertical" (arrows).
    bool buttonDown(std::string_view name) const;
    float axisRaw(std::string_view name) const;

    // Clears everything held (focus loss, tests).
    void reset();

private:
    static bool valid(int b) { return b >= 0 && b < kMouseButtons; }
    void ageIfNewFrame();
    void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type);
    void mouseTouchEvent(Uint32 type, Vec2 at);
    Vec2 windowToScreen(Uint32 windowId, float x, float y) const;

    std::int64_t agedFrame_ = -1;
    std::vector<Touch> touches_;
    std::map<SDL_FingerID, int> fingerIds_;  // SDL finger → our small id
    std::optional<bool> touchOverride_;
    Touch mouseTouch_{kMouseLeftId, {}, {}, TouchPhase::Ended};
    bool mouseTouchLive_ = false;
    Vec2 mousePosition_, scroll_;
    bool held_[kMouseButtons] = {}, down_[kMouseButtons] = {}, up_[kMouseButtons] = {};
    std::unordered_set<SDL_Keycode> keysHeld_, keysDown_, keysUp_;
};

}  // namespace eng
