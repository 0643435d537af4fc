/*
 * Frees chains of coroutine frames and builds the wait records that routines pass to co_await. The
 * timed waits fix an absolute target when called, which the promise then stores.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    // Exceptions never cross a routine: report and stop the program loudly.
    log::error("A routine threw an exception");
    std::terminate();
}

void Routine::destroy() {
    if (!handle_) return;
    for (Handle h = handle_; h;) {  // a nested chain is owned by its outermost routine
        // Read before h.destroy(), which frees the promise that holds it.
        Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
    handle_ = {};
}

RoutineWait nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Frame;
    // Called in frame 41, this gives 42.
    w.frame = World::current() ? World::current()->time().frameCount + 1 : 0;
    return w;
}

RoutineWait waitSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::GameTime;
    // At game time 10, waitSeconds(0.5) gives 10.5. Without a world the clock counts as 0.
    w.until = (World::current() ? World::current()->time().time : 0) + seconds;
    return w;
}

RoutineWait waitRealSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::RealTime;
    w.until = (World::current() ? World::current()->time().realtime : 0) + seconds;
    return w;
}

RoutineWait waitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Until;
    w.predicate = std::move(predicate);
    return w;
}

}  // namespace eng
