// Hands work from other threads (native callbacks, pool jobs) to the main
// thread. Queued actions run in the frame after they were queued, in queue
// order, or in the first frame at or after their delay; RunAsync runs a job
// on a pool thread, at most maxThreads at once.
#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor {

class Loom : public eng::Component {
public:
    using Action = std::function<void(const std::any& param)>;

    struct NoDelayedQueueItem {
        Action action;
        std::any param;
    };
    struct DelayedQueueItem {
        double time = 0;
        Action action;
        std::any param;
    };

    static inline int maxThreads = 8;
    static inline std::atomic<int> numThreads{0};
    static inline bool initialized = false;

    // Initialises when needed; null when no world is running.
    static Loom* Current();
    // Only the first call while a world runs does anything: it makes the
    // persistent object "Loom" with this component.
    static void Initialize();
    // Joins the pool, drops queued work and forgets the component (tests, tools).
    static void Shutdown();

    // Any thread.
    static void QueueOnMainThread(Action action);
    static void QueueOnMainThread(Action action, std::any param);
    static void QueueOnMainThread(Action action, std::any param, float time);
    static void RunAsync(std::function<void()> action);

    // Work waiting to run (for tests).
    static size_t PendingCount();

protected:
    void awake() override;
    void onDisable() override;
    void update() override;

private:
    static inline eng::Ref<Loom> _current;
    std::vector<NoDelayedQueueItem> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace Vantor
