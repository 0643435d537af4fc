// Messages that name a method without an argument ("ResetFunc", "AddFunc"):
// a component lists the names it answers and the method each one runs.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace Tesk::minigames {

// Runs the method `calls` pairs with `name`; false when it names none.
template <class T>
bool CallNamed(T& self, std::string_view name,
               std::initializer_list<std::pair<std::string_view, void (T::*)()>> calls) {
    for (const auto& [called, method] : calls)
        if (called == name) {
            (self.*method)();
            return true;
        }
    return false;
}

}  // namespace Tesk::minigames
