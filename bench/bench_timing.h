// The best of several timed runs, for benchmarks that print their own figures.
#pragma once

#include <algorithm>
#include <chrono>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

template <class Fn>
double bestSeconds(int runs, Fn&& fn) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace benchtiming
