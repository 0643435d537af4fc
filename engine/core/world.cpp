/*
 * Runs the frame: input phases, queued starts, updates, routines and late updates, then the other
 * phases, the queued destroys and a queued scene load. Work that would disturb a walk in progress
 * is put off. Disabled components leave null slots in live_, stopped routines are only marked
 * finished, and a load asked for while inFrame_ is set is only noted in pendingLoad_. The end of
 * runFrame settles all three. gCurrent is the world that code reaches through current(); runFrame
 * and startRoutine set it for their duration and then restore the earlier one.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/clone.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_io.h"

namespace eng {
namespace {
World* gCurrent = nullptr;

// Hands the raw handle back to a Routine, whose destructor frees the coroutine; the counterpart of
// routine.release() in startRoutine.
void freeRoutine(Routine::Handle h) {
    Routine owner(h);
}
}  // namespace

// One started routine. The handle is the outermost coroutine; nested ones hang off it through
// promise().child. Entries are held by unique_ptr, so references to them survive growth of
// routines_ when a resumed routine starts another.
struct World::RoutineEntry {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // identity even after the owner is gone
    Routine::Handle handle;
    RoutineId id = 0;
    std::string name;
    bool finished = false;
};

World* World::current() {
    return gCurrent;
}

// The parameter is already moved from when resources_ is built, so the path is read from config_.
// This needs config_ to stay declared before resources_.
World::World(WorldConfig config) : config_(std::move(config)), resources_(config_.contentRoot) {
    previous_ = gCurrent;
    gCurrent = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    const auto settingsFile = config_.contentRoot / "ProjectSettings.json";
    // Without a settings file the default settings stay.
    if (std::filesystem::exists(settingsFile)) settings_ = ProjectSettings::load(settingsFile);
}

World::~World() {
    inFrame_ = true;  // nothing loads while the world ends
    // Objects go first, while routines and systems still exist for the destroy hooks to use. The
    // loop relies on destroyTree taking the root out of roots_.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        while (!s->roots_.empty()) destroyTree(*s->roots_.back());
    }
    active_.reset();
    persistent_.reset();
    for (auto& r : routines_) freeRoutine(r->handle);
    routines_.clear();
    while (!systems_.empty()) systems_.pop_back();  // newest first
    // If a newer world is current, it stays current.
    if (gCurrent == this) gCurrent = previous_;
}

// Calls the hook on components that are still live and have had their start. It walks by index
// because a hook may append to live_ and move its storage.
template <class Hook>
void World::runUpdates(Hook hook) {
    // Components enabled during the walk are appended and wait for next frame.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) hook(*c);
    }
}

// ---- the frame -----------------------------------------------------------

void World::runFrame(float step, float realStep) {
    World* outer = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    // With a step of 0.5, the default maximumDelta of 1/3 and a timeScale of 0.5, unscaledDelta
    // becomes 0.333 and delta 0.167. A negative step counts as 0 here.
    const float dt = std::clamp(step, 0.0f, time_.maximumDelta);
    time_.unscaledDelta = dt;
    time_.delta = dt * time_.timeScale;
    time_.time += time_.delta;
    time_.unscaledTime += dt;
    // Real time takes the uncapped value, so a 0.5 second stall adds the full 0.5 here.
    time_.realtime += realStep < 0 ? step : realStep;
    time_.timeSinceLevelLoad += time_.delta;
    ++time_.frameCount;

    runPhase(Phase::Input);
    runPhase(Phase::PointerEvents);

    // Components that became enabled since the last frame start first.
    std::vector<Ref<Component>> starting;
    // The queue is emptied before any start runs, so a component enabled by a start hook is queued
    // for the next frame. The Ref and the flags are checked again because an earlier start may
    // have destroyed or disabled a later component.
    starting.swap(startQueue_);
    for (auto& r : starting)
        if (Component* c = r.get(); c && c->live_ && !c->started_) {
            // Set before the call, so a second entry for the same component in this list does not
            // start it twice.
            c->started_ = true;
            c->start();
        }
    runUpdates([](Component& c) { c.update(); });
    runPhase(Phase::Update);
    runRoutines();
    runPhase(Phase::Routines);
    runUpdates([](Component& c) { c.lateUpdate(); });
    runPhase(Phase::LateUpdate);
    runPhase(Phase::Animation);
    runPhase(Phase::Physics);
    runUpdates([](Component& c) { c.onGui(); });
    runPhase(Phase::Gui);
    runPhase(Phase::Render);

    flushDestroys();
    if (pendingLoad_ >= 0) {
        // Cleared before the load, so that a load requested by the new scene's hooks is kept for
        // the next frame and not overwritten afterwards.
        const int index = std::exchange(pendingLoad_, -1);
        applySceneLoad(index);
        // Carries out destroys requested while the scenes were being swapped.
        flushDestroys();
    }
    compactLive();
    // Coroutine frames are freed only here during a frame, when no routine is being resumed.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->finished) return false;
        freeRoutine(r->handle);
        return true;
    });
    runPhase(Phase::EndOfFrame);
    inFrame_ = false;
    gCurrent = outer;
}

// The size is read on each pass, so a system added by another system's frame call also gets this
// phase.
void World::runPhase(Phase p) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frame(p);
}

// Closes the null slots and keeps the order: A, null, B becomes A, B, and B's liveIndex_ goes from
// 2 to 1. Not to be called during a walk over live_, since it moves the slots.
void World::compactLive() {
    if (!liveDirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) {
            c->liveIndex_ = static_cast<int>(out);
            live_[out++] = c;
        }
    live_.resize(out);
    liveDirty_ = false;
}

// ---- scenes --------------------------------------------------------------

bool World::loadScene(std::string_view name) {
    const int index = settings_.sceneIndex(name);
    if (index < 0) {
        log::error("loadScene: no scene named '", name, "' in the build list");
        return false;
    }
    return loadSceneAt(index);
}

bool World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.scenes.size())) {
        log::error("loadScene: build index ", buildIndex, " is outside the build list (",
                   settings_.scenes.size(), " scenes)");
        return false;
    }
    return loadSceneAt(buildIndex);
}

bool World::loadSceneAt(int buildIndex) {
    if (inFrame_) {
        // The last request in a frame wins. True means only that the load is queued; its file has
        // not been read yet.
        pendingLoad_ = buildIndex;
        return true;
    }
    // Loads asked for by the new scene's awake hooks wait for the next frame.
    inFrame_ = true;
    applySceneLoad(buildIndex);
    inFrame_ = false;
    flushDestroys();
    return active_ && active_->buildIndex() == buildIndex;
}

// The file is read before anything is torn down, so a failed read leaves the current scene
// untouched. buildIndex must be a valid index into settings_.scenes; both loadScene overloads
// ensure this.
void World::applySceneLoad(int buildIndex) {
    const SceneEntry& entry = settings_.scenes[buildIndex];
    SceneFile file;
    if (!readSceneFile(resources_, entry.path, file, &settings_)) {
        log::error("loadScene: '", entry.name, "' could not be loaded; the current scene goes on");
        return;
    }
    // While the old objects are destroyed, activeScene() is null. The emptied scene itself lives
    // to the end of this method because activeSceneChanged passes a pointer to it.
    std::unique_ptr<Scene> old = std::move(active_);
    if (old)
        while (!old->roots_.empty()) destroyTree(*old->roots_.back());
    for (auto& s : systems_) s->sceneChanging();

    active_ = std::make_unique<Scene>(*this, entry.name, buildIndex);
    active_->setSettings(std::move(*file.settings));
    for (auto& r : file.roots) active_->adoptRoot(std::move(r));
    time_.timeSinceLevelLoad = 0;
    // Activation runs hooks that may add, move or destroy roots, so the walk uses a list of Refs
    // and not roots_ itself. A root that an earlier hook already activated is skipped.
    std::vector<Ref<Object>> roots;
    for (auto& r : active_->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (Object* o = r.get(); o && o->active_ && !o->activeInHierarchy_) activateTree(*o);
    activeSceneChanged.emit(old.get(), active_.get());
    sceneLoaded.emit(*active_);
}

// Replaces the active scene at once, even during a frame. Build index -1 marks a scene that is not
// in the build list, and sceneLoaded is not emitted.
Scene& World::createScene(std::string name) {
    std::unique_ptr<Scene> old = std::move(active_);
    if (old)
        while (!old->roots_.empty()) destroyTree(*old->roots_.back());
    active_ = std::make_unique<Scene>(*this, std::move(name), -1);
    time_.timeSinceLevelLoad = 0;
    activeSceneChanged.emit(old.get(), active_.get());
    return *active_;
}

void World::markPersistent(Object& o) {
    if (o.parent_) {
        log::warn("markPersistent: ", o.path(),
                  " is not a root object; only roots survive scene loads");
        return;
    }
    // An object that is already persistent, or in no scene, needs no move.
    if (o.scene_ == persistent_.get() || !o.scene_) return;
    auto owned = o.scene_->releaseRoot(o);
    if (owned) persistent_->adoptRoot(std::move(owned));
}

// ---- objects -------------------------------------------------------------

Object& World::createObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(std::move(name));
    if (parent) return parent->addChild(std::move(obj));
    // A root needs a scene to own it, so the first object made without one brings up an empty
    // scene.
    if (!active_) createScene("Untitled");
    Object& o = active_->adoptRoot(std::move(obj));
    activateTree(o);
    return o;
}

Object* World::instantiate(const Object& original, Object* parent) {
    std::unique_ptr<Object> copy = cloneTree(original);
    if (parent) return &parent->addChild(std::move(copy));
    if (!active_) createScene("Untitled");
    Object& o = active_->adoptRoot(std::move(copy));
    // The copy keeps the original's own active flag; an inactive original gives a copy that stays
    // asleep.
    if (o.active_) activateTree(o);
    return &o;
}

Object* World::instantiate(std::string_view prefabPath, Object* parent) {
    auto prefab = resources_.load<Prefab>(prefabPath);
    if (!prefab || !prefab->root) return nullptr;
    return instantiate(*prefab->root, parent);
}

// Only queues the object, so it stays usable until flushDestroys. The flag keeps repeated calls
// from queuing it twice.
void World::destroy(Object& o) {
    if (o.destroying_) return;
    o.destroying_ = true;
    destroyObjects_.emplace_back(&o);
}

void World::destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    destroyComponents_.emplace_back(&c);
}

void World::destroyNow(Object& o) {
    destroyTree(o);
}
void World::destroyNow(Component& c) {
    destroyComponentNow(c);
}

void World::flushDestroys() {
    // Destroy hooks may ask for more destroys: repeat until none are left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The list is moved out first because hooks append to the member while this batch is
        // walked. A Ref reads null when something earlier in the flush already destroyed its
        // target.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : components)
            if (Component* c = r.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objects)
            if (Object* o = r.get()) destroyTree(*o);
    }
}

// The active scene is searched before the persistent one, so a match there wins. Returns null when
// neither has one.
Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (auto& r : s->roots_) {
            r->visit(false, [&](const Object& o) {
                if (o.tag_ == tag) found = const_cast<Object*>(&o);
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (auto& r : s->roots_)
            r->visit(false, [&](const Object& o) {
                if (o.tag_ == tag) out.push_back(const_cast<Object*>(&o));
                return true;
            });
    }
    return out;
}

// Each scene offers one match for the path. If that one is inactive, the search goes on to the
// next scene.
Object* World::find(std::string_view path) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        if (s)
            if (Object* o = s->find(path); o && o->activeInHierarchy_) return o;
    return nullptr;
}

// ---- application notices -------------------------------------------------

namespace {
// Calls fn on a snapshot, since a handler may change live_. Components destroyed by an earlier
// handler are skipped, and those enabled meanwhile are not called.
template <class Fn>
void forLive(const std::vector<Component*>& live, Fn fn) {
    std::vector<Ref<Component>> targets;
    for (Component* c : live)
        if (c) targets.emplace_back(c);
    for (auto& t : targets)
        if (Component* c = t.get()) fn(*c);
}
}  // namespace

void World::notifyFocus(bool focused) {
    forLive(live_, [&](Component& c) { c.onAppFocus(focused); });
    appFocus.emit(focused);
}
void World::notifyPause(bool paused) {
    forLive(live_, [&](Component& c) { c.onAppPause(paused); });
    appPause.emit(paused);
}
void World::notifyQuit() {
    forLive(live_, [&](Component& c) { c.onAppQuit(); });
}

// ---- routines ------------------------------------------------------------

RoutineId World::startRoutine(Component& owner, Routine routine, std::string name) {
    // The routine runs at once up to its first wait. An id of 0 means nothing is left to stop: the
    // routine was empty, refused, or already finished.
    if (!routine) return 0;
    if (!owner.object().activeInHierarchy()) {
        log::error("startRoutine: ", owner.object().path(), " is inactive; the routine '", name,
                   "' does not run");
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->owner = &owner;
    e->ownerKey = &owner;
    e->handle = routine.release();
    e->id = ++lastRoutineId_;
    e->name = std::move(name);
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    World* outer = gCurrent;
    // The first stretch of the routine may use World::current(), also when this is called outside
    // a frame.
    gCurrent = this;
    if (resumeRoutine(ref)) ref.finished = true;
    gCurrent = outer;
    // Read before the sweep below, which may free this very entry.
    const RoutineId id = ref.finished ? 0 : ref.id;
    // During a frame the sweep is left to runFrame, since runRoutines may be walking routines_ by
    // index.
    if (!inFrame_)
        std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
            if (!r->finished) return false;
            freeRoutine(r->handle);
            return true;
        });
    return id;
}

// Resumes the innermost coroutine. If A waits on B and B on C, C is resumed; when C ends, B goes
// on in the same call, and A too if B ends. Returns true once the outermost has ended; its frame
// stays for freeRoutine.
bool World::resumeRoutine(RoutineEntry& e) {
    Routine::Handle at = e.handle;
    while (at.promise().child) at = at.promise().child;
    at.resume();
    while (at.done()) {
        Routine::Handle parent = at.promise().parent;
        if (!parent) return true;
        // Unlinked before the child is destroyed, so the parent never holds a dangling handle.
        parent.promise().child = {};
        at.destroy();
        at = parent;
        at.resume();
    }
    return false;
}

void World::runRoutines() {
    // Routines started during this pass have already run to their first wait, so they are first
    // checked next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished) continue;
        // The owner was destroyed: the routine ends without being resumed.
        if (!e.owner) {
            e.finished = true;
            continue;
        }
        // The wait that counts is that of the innermost coroutine.
        Routine::Handle at = e.handle;
        while (at.promise().child) at = at.promise().child;
        const RoutineWait& w = at.promise().wait;
        bool ready = true;
        switch (w.kind) {
            case RoutineWait::None:
                break;
            case RoutineWait::Frame:
                ready = time_.frameCount >= w.frame;
                break;
            case RoutineWait::GameTime:
                // The tolerance absorbs rounding in the summed time: a wait until 2.0 is met at
                // 1.9999999995. With a timeScale of 0, game time stands still and these waits
                // hold, while RealTime waits still run out.
                ready = time_.time >= w.until - 1e-9;
                break;
            case RoutineWait::RealTime:
                ready = time_.realtime >= w.until - 1e-9;
                break;
            case RoutineWait::Until:
                ready = !w.predicate || w.predicate();
                break;
        }
        if (ready && resumeRoutine(e)) e.finished = true;
    }
}

// Only marks the entry, so a routine can stop itself while it runs; the sweep frees it later. The
// owner must match too, so a component cannot stop another's routine by its id.
void World::stopRoutine(Component& owner, RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id && r->ownerKey == &owner) r->finished = true;
}

void World::stopRoutines(Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->ownerKey == &owner && r->name == name) r->finished = true;
}

void World::stopAllRoutines(Component& owner) {
    for (auto& r : routines_)
        if (r->ownerKey == &owner) r->finished = true;
}

// Finished entries may still await the sweep, so they are not counted.
size_t World::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += r->finished ? 0 : 1;
    return n;
}

}  // namespace eng
