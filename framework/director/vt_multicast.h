// A multicast list of argument-less callbacks that any thread may subscribe
// to or leave: the list is immutable and swapped in with compare-and-swap, so
// an invocation always walks a complete list.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "framework/schedule/vt_delegate.h"

namespace Vantor {

template <class Sig>
class VTMulticast {
public:
    using Handler = VTDelegate<Sig>;
    using List = std::vector<Handler>;

    VTMulticast() : list_(std::make_shared<const List>()) {}

    // Appends.
    VTMulticast& operator+=(const Handler& h) {
        change([&](List& l) { l.push_back(h); });
        return *this;
    }
    // Takes out the last equal entry.
    VTMulticast& operator-=(const Handler& h) {
        change([&](List& l) {
            auto it = std::find(l.rbegin(), l.rend(), h);
            if (it != l.rend()) l.erase(std::next(it).base());
        });
        return *this;
    }

    bool empty() const { return list_.load()->empty(); }
    std::size_t size() const { return list_.load()->size(); }
    void clear() { list_.store(std::make_shared<const List>()); }

    template <class... A>
    void Invoke(A&&... args) const {
        const std::shared_ptr<const List> snapshot = list_.load();
        for (const Handler& h : *snapshot)
            if (h) h(args...);
    }

private:
    template <class Fn>
    void change(Fn&& fn) {
        std::shared_ptr<const List> old = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*old);
            fn(*next);
            if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace Vantor
