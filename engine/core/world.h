// The world runs the frame: it keeps the loaded scenes and the persistent
// set, the update lists, routines, deferred destroys and the pending scene
// load, and holds the engine's systems (rendering, input, physics, ...).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "engine/core/content_dir.h"

#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace eng {

// Steps of one frame, in order.
enum class Phase {
    Input,          // poll devices
    PointerEvents,  // dispatch pointer events
    Update,
    Routines,
    LateUpdate,
    Animation,  // animators and tweens
    Physics,    // step and trigger/contact callbacks
    Gui,
    Render,
    EndOfFrame,  // after deferred destroys and the scene load
    Count
};

// An engine service run at given phases of the frame. The world owns it.
class System {
public:
    virtual ~System() = default;
    virtual void frame(Phase /*phase*/) {}
    // Called after the old scene's objects are gone and before the new ones wake.
    virtual void sceneChanging() {}
};

struct WorldConfig {
    std::filesystem::path contentRoot = eng::defaultContentDir();
    bool headless = true;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the engine's free functions and the game's static services use.
    static World* current();

    const WorldConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Resources& resources() { return resources_; }
    const ProjectSettings& settings() const { return settings_; }
    void setSettings(ProjectSettings s) { settings_ = std::move(s); }

    // One frame. `step` is the unscaled delta (capped at time().maximumDelta);
    // `realStep` the real seconds since the last frame (defaults to `step`).
    void runFrame(float step, float realStep = -1);
    bool inFrame() const { return inFrame_; }
    Time& time() { return time_; }

    // Scenes. A load asked for during a frame happens at the end of that frame;
    // outside a frame it happens now. Returns false when the scene is unknown
    // or its file cannot be read (the current scene keeps running).
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Builds an empty scene and makes it active (tests, tools).
    Scene& createScene(std::string name);
    void markPersistent(Object& root);

    Signal<Scene*, Scene*> activeSceneChanged;  // (old, new)
    Signal<Scene&> sceneLoaded;
    Signal<bool> appFocus, appPause;

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    // Deep copy of a tree with its components; references inside the tree
    // point at the copies. The copy goes under `parent`, or to the active scene.
    Object* instantiate(const Object& original, Object* parent = nullptr);
    Object* instantiate(std::string_view prefabPath, Object* parent = nullptr);
    void destroy(Object& o);  // at the end of the frame
    void destroy(Component& c);
    void destroyNow(Object& o);
    void destroyNow(Component& c);

    Object* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    Object* find(std::string_view path) const;  // "Root/Child" in any loaded scene
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (Scene* s : {active_.get(), persistent_.get()})
            if (s)
                for (auto& r : s->roots_)
                    if (auto* t = r->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Application notices to every enabled component.
    void notifyFocus(bool focused);
    void notifyPause(bool paused);
    void notifyQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Systems, one per type.
    template <class T, class... A>
    T& addSystem(A&&... args) {
        auto sys = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *sys;
        systemsByType_[typeid(T)] = sys.get();
        systems_.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Routines (used through Component).
    RoutineId startRoutine(Component& owner, Routine routine, std::string name);
    void stopRoutine(Component& owner, RoutineId id);
    void stopRoutines(Component& owner, std::string_view name);
    void stopAllRoutines(Component& owner);
    size_t routineCount() const;

    size_t liveComponentCount() const { return liveCount_; }

private:
    friend class Object;
    friend class Component;
    friend class Lifecycle;
    struct RoutineEntry;

    void runPhase(Phase p);
    template <class Hook>
    void runUpdates(Hook hook);
    void runRoutines();
    bool resumeRoutine(RoutineEntry& e);
    void flushDestroys();
    void applySceneLoad(int buildIndex);
    bool loadSceneAt(int buildIndex);
    void compactLive();

    // Lifecycle bookkeeping (lifecycle.cpp).
    void activateTree(Object& o);
    void deactivateTree(Object& o);
    void wakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyTree(Object& o);
    void destroyComponentNow(Component& c);

    WorldConfig config_;
    Resources resources_;
    ProjectSettings settings_;
    Time time_;
    bool inFrame_ = false;
    bool quitRequested_ = false;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pendingLoad_ = -1;

    std::vector<Component*> live_;  // slots go null on disable, compacted after the frame
    size_t liveCount_ = 0;
    bool liveDirty_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId lastRoutineId_ = 0;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    World* previous_ = nullptr;
};

}  // namespace eng
