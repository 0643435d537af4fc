// Routines: waiting code written as C++20 coroutines.
//
//   eng::Routine Door::open() {
//       co_await eng::waitSeconds(0.5f);
//       co_await eng::nextFrame();
//       co_await slide();           // a nested routine runs to its end
//   }
//   startRoutine(open(), "open");
//
// Member-function coroutines are safe: the component outlives its routines.
// A lambda coroutine must not capture anything (its captures die first).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum Kind { None, Frame, GameTime, RealTime, Until } kind = None;
    double until = 0;                 // seconds on the clock named by kind
    std::int64_t frame = 0;           // resume at or after this frame
    std::function<bool()> predicate;  // for Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // set on a nested routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(RoutineWait w) {
            wait = std::move(w);
            return {};
        }
        struct NestedAwait {
            std::coroutine_handle<promise_type> nested;
            bool await_ready() const noexcept { return !nested || nested.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                self.promise().child = nested;
                self.promise().wait = {};
                nested.promise().parent = self;
                return nested;  // run the nested routine up to its first wait
            }
            void await_resume() const noexcept {}
        };
        NestedAwait await_transform(Routine&& nested) { return {nested.release()}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void destroy();
    Handle handle_;
};

// What a routine can wait for.
RoutineWait nextFrame();
RoutineWait waitSeconds(double seconds);      // game time: scaled, stops while paused
RoutineWait waitRealSeconds(double seconds);  // real time
RoutineWait waitUntil(std::function<bool()> predicate);

}  // namespace eng
