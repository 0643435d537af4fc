// A small multicast callback list. Listeners may disconnect (themselves or
// others) while it is emitting.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... A>
class Signal {
public:
    using Fn = std::function<void(A...)>;

    int connect(Fn fn) {
        slots_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.fn = nullptr;
    }
    void emit(A... args) {
        ++depth_;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].fn) {
                Fn fn = slots_[i].fn;  // the slot may be cleared while it runs
                fn(args...);
            }
        }
        if (--depth_ == 0) std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    }
    size_t size() const {
        size_t n = 0;
        for (auto& s : slots_) n += s.fn ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        int id;
        Fn fn;
    };
    std::vector<Slot> slots_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace eng
