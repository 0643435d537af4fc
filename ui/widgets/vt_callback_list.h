// A list of callbacks the authors and the panels bind; invoked in the order
// they were added.
#pragma once

#include <functional>
#include <vector>

namespace Vantor {

template <class... A>
class VTCallbackList {
public:
    void AddListener(std::function<void(A...)> fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { fns_.clear(); }
    bool empty() const { return fns_.empty(); }
    size_t size() const { return fns_.size(); }
    void Invoke(A... args) const {
        // A copy: a callback may add or clear listeners.
        auto copy = fns_;
        for (auto& f : copy) f(args...);
    }

private:
    std::vector<std::function<void(A...)>> fns_;
};

}  // namespace Vantor
