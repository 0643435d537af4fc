// The base of everything that lives on an object. The world calls the hooks
// in this order: awake, onEnable, start, update / lateUpdate / onGui every
// frame, onDisable, onDestroy.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class Object;
class Transform;
class World;

// The kinds the frame looks up on every object each frame. An object keeps
// its components of these kinds as they come and go, so the frame needs no
// type search (see Object::get and Object::forEachOfKind).
enum class FrameKind : std::uint8_t { None, RectTransform, Graphic, RectMask, Canvas, Count };

// Marks T as the class that owns a frame kind: Object::get<T> then reads the
// object's record instead of searching. Specialised next to each such class.
template <class T>
inline constexpr FrameKind kFrameKindOf = FrameKind::None;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool started() const { return started_; }
    FrameKind frameKind() const { return frameKind_; }

    // Per-frame hooks; the world calls them for every enabled component of an
    // active object, after its start.
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGui() {}

    // Application notices, sent to every enabled component.
    virtual void onAppFocus(bool /*focused*/) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onAppQuit() {}

    // Messages by name: return true when this component handles the name.
    virtual bool receiveMessage(std::string_view /*name*/, const std::any& /*arg*/) { return false; }

    // Routines run on this component and end with it, or when its object is
    // deactivated.
    RoutineId startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

protected:
    // For the classes that own a frame kind (and so their subclasses).
    explicit Component(FrameKind kind) : frameKind_(kind) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Object;
    friend class World;
    friend class Lifecycle;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // enabled and active in hierarchy, in the update list
    bool destroying_ = false;  // a deferred destroy is pending
    int liveIndex_ = -1;
    FrameKind frameKind_ = FrameKind::None;
};

}  // namespace eng
