// Component methods that machines may call by name ("CallMethod"):
//
//   eng::FsmMethods::add<Door>("Open", [](Door& d, const std::any&) { d.open(); });
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace eng {

class FsmMethods {
public:
    using Erased = std::function<bool(Component&, const std::any&)>;  // false: not this type

    template <class T>
    static void add(std::string method, std::function<void(T&, const std::any&)> fn) {
        addErased(std::move(method), [fn = std::move(fn)](Component& c, const std::any& arg) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            fn(*t, arg);
            return true;
        });
    }
    // Calls the method on every component of `o` that has it; returns how many.
    static int call(Object& o, std::string_view method, const std::any& arg);
    static void clear();

private:
    static void addErased(std::string method, Erased fn);
};

// The random source of "RandomEvent": seeded, so replays repeat.
unsigned fsmRandom(unsigned bound);
void fsmSeedRandom(unsigned seed);

}  // namespace eng
