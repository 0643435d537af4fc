/*
 * Work crosses threads here in two directions. RunAsync() takes a slot and hands a job to the
 * pool, whose workers run it; QueueOnMainThread() puts an action in one of two queues, each with
 * its own mutex, and update() empties them once a frame. Actions without a delay run before the
 * delayed ones that are due. Delays are measured against the frame time that awake() and update()
 * store, so other threads need not read the world's clock.
 */
#include "framework/director/loom.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Vantor {

namespace {
// The queues live outside the component so that a pool thread queueing
// while the component goes away never touches freed memory.
struct Queues {
    std::mutex actionsLock;
    std::vector<Loom::NoDelayedQueueItem> _actions;
    std::mutex delayedLock;
    std::vector<Loom::DelayedQueueItem> _delayed;
    std::atomic<double> now{0};  // engine time of the last frame, for other threads
};

// Real worker threads; a job waits for a free slot instead of sleeping.
class Pool {
public:
    ~Pool() { stop(); }
    void post(std::function<void()> job) {
        std::unique_lock<std::mutex> g(lock_);
        // Workers start with the first job, and again after stop() has emptied the list. stopping_
        // must be false by then, or new workers would leave as soon as the job list was empty.
        if (workers_.empty()) {
            stopping_ = false;
            for (int i = 0; i < std::max(1, Loom::maxThreads); ++i)
                workers_.emplace_back([this] { work(); });
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }
    // Blocks until fewer than maxThreads jobs run, then takes a slot.
    void acquireSlot() {
        std::unique_lock<std::mutex> g(lock_);
        // The test and the increment happen under one lock, so two callers cannot both take the
        // last slot. A slot counts from before its job is queued until the job has ended.
        slotFree_.wait(g, [] { return Loom::numThreads.load() < Loom::maxThreads; });
        ++Loom::numThreads;
    }
    void releaseSlot() {
        {
            std::lock_guard<std::mutex> g(lock_);
            --Loom::numThreads;
        }
        slotFree_.notify_all();
    }
    // The threads are moved out under the lock but joined outside it: workers need lock_ to fetch
    // the remaining jobs and to release their slots, so joining while holding it would deadlock.
    void stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
            workers.swap(workers_);
        }
        wake_.notify_all();
        for (auto& t : workers) t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> g(lock_);
                wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, and nothing left to do
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs unlocked, because the job ends in releaseSlot(), which takes the same
            // non-recursive mutex.
            job();
        }
    }
    std::mutex lock_;
    std::condition_variable wake_, slotFree_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

// Declared in this order so the pool (and its jobs) ends before the queues.
struct LoomState {
    Queues queues;
    Pool pool;
};
LoomState& state() {
    static LoomState s;
    return s;
}
}  // namespace

Loom* Loom::Current() {
    Initialize();
    return _current.get();
}

void Loom::Initialize() {
    if (initialized) return;
    eng::World* world = eng::World::current();
    if (!world) return;
    // Set before the object is made, so a nested call during creation returns at once. Without a
    // world it stays false and a later call can try again.
    initialized = true;
    eng::Object& go = world->createObject("Loom");
    go.add<Loom>();
    world->markPersistent(go);
}

void Loom::Shutdown() {
    LoomState& s = state();
    // The pool goes first: its last jobs may still queue actions, and the clearing below drops
    // those too.
    s.pool.stop();
    {
        std::lock_guard<std::mutex> g(s.queues.actionsLock);
        s.queues._actions.clear();
    }
    {
        std::lock_guard<std::mutex> g(s.queues.delayedLock);
        s.queues._delayed.clear();
    }
    if (Loom* current = _current.get()) {
        if (eng::World* w = eng::World::current()) w->destroyNow(current->object());
    }
    _current.reset();
    initialized = false;
    s.queues.now = 0;
}

void Loom::awake() {
    _current = this;
    initialized = true;
    // A delay of 2 queued before the first update, in a world at 12.0, is then due at 14.0 and not
    // at 2.0.
    state().queues.now = world().time().time;
}

void Loom::onDisable() {
    // A newer Loom that has taken over in awake() keeps its place.
    if (_current.get() == this) _current.reset();
}

void Loom::QueueOnMainThread(Action action) {
    QueueOnMainThread(std::move(action), {}, 0);
}

void Loom::QueueOnMainThread(Action action, std::any param) {
    QueueOnMainThread(std::move(action), std::move(param), 0);
}

void Loom::QueueOnMainThread(Action action, std::any param, float time) {
    Queues& q = state().queues;
    // A negative time also goes to the delayed queue, already due.
    if (time != 0) {
        const double at = q.now.load() + time;
        std::lock_guard<std::mutex> g(q.delayedLock);
        q._delayed.push_back({at, std::move(action), std::move(param)});
    } else {
        std::lock_guard<std::mutex> g(q.actionsLock);
        q._actions.push_back({std::move(action), std::move(param)});
    }
}

void Loom::RunAsync(std::function<void()> action) {
    Initialize();
    LoomState& s = state();
    // The calling thread waits here when all slots are taken, so a job is posted only once it has
    // its slot.
    s.pool.acquireSlot();
    s.pool.post([action = std::move(action)] {
        if (action) action();
        state().pool.releaseSlot();
    });
}

size_t Loom::PendingCount() {
    Queues& q = state().queues;
    size_t n = 0;
    {
        std::lock_guard<std::mutex> g(q.actionsLock);
        n += q._actions.size();
    }
    std::lock_guard<std::mutex> g(q.delayedLock);
    return n + q._delayed.size();
}

void Loom::update() {
    Queues& q = state().queues;
    const double now = world().time().time;
    q.now = now;
    {
        std::lock_guard<std::mutex> g(q.actionsLock);
        _currentActions.clear();
        // Swapped out so the actions run without the lock: one that queues another neither
        // deadlocks nor changes the list being walked, and the new one waits for the next frame.
        _currentActions.swap(q._actions);
    }
    for (auto& item : _currentActions)
        if (item.action) item.action(item.param);
    _currentActions.clear();

    {
        std::lock_guard<std::mutex> g(q.delayedLock);
        _currentDelayed.clear();
        // Compacts in place and keeps queue order; keep is the end of the items that stay. With
        // times 5, 3, 9 at now = 4, the 5 stays, the 3 moves out to run, the 9 moves to the second
        // slot and the tail is erased.
        auto keep = q._delayed.begin();
        for (auto it = q._delayed.begin(); it != q._delayed.end(); ++it) {
            if (it->time <= now)
                _currentDelayed.push_back(std::move(*it));
            else if (keep++ != it)
                *std::prev(keep) = std::move(*it);
        }
        q._delayed.erase(keep, q._delayed.end());
    }
    for (auto& item : _currentDelayed)
        if (item.action) item.action(item.param);
    _currentDelayed.clear();
}

}  // namespace Vantor
