// A callback that knows who it is: the function plus the object it is bound
// to. Removing a scheduler entry or a multicast subscription needs to find
// "the same callback" again, which a bare std::function cannot tell.
//
//   VTDelegate<void(float)>::Bind(&Bag::tick, this)   // member function + owner
//   VTDelegate<void(float)>::From(&freeTick)          // plain function
//   VTDelegate<void(float)>::Keyed(this, 1, lambda)   // a lambda under an explicit key
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace Vantor {

template <class Sig>
class VTDelegate;

template <class R, class... A>
class VTDelegate<R(A...)> {
public:
    VTDelegate() = default;

    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    static VTDelegate Bind(M method, C* object) {
        static_assert(sizeof(M) <= kFnBytes, "member function pointer too large");
        VTDelegate d;
        d.object_ = object;
        d.kind_ = Kind::Member;
        std::memcpy(d.fn_.data(), &method, sizeof(M));
        d.call_ = [method, object](A... args) -> R {
            return (object->*method)(std::forward<A>(args)...);
        };
        return d;
    }

    static VTDelegate From(R (*fn)(A...)) {
        VTDelegate d;
        d.kind_ = Kind::Free;
        std::memcpy(d.fn_.data(), &fn, sizeof(fn));
        if (fn) d.call_ = fn;
        return d;
    }

    // A callable with an identity chosen by the caller: equal when the object
    // and the key are equal.
    template <class F>
    static VTDelegate Keyed(const void* object, std::size_t key, F&& fn) {
        VTDelegate d;
        d.object_ = object;
        d.kind_ = Kind::Keyed;
        std::memcpy(d.fn_.data(), &key, sizeof(key));
        d.call_ = std::forward<F>(fn);
        return d;
    }

    R operator()(A... args) const { return call_(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }
    const void* object() const { return object_; }

    friend bool operator==(const VTDelegate& a, const VTDelegate& b) {
        return a.kind_ == b.kind_ && a.object_ == b.object_ && a.fn_ == b.fn_;
    }

private:
    static constexpr std::size_t kFnBytes = 2 * sizeof(void*) + sizeof(std::ptrdiff_t);
    enum class Kind : unsigned char { None, Member, Free, Keyed };

    std::function<R(A...)> call_;
    const void* object_ = nullptr;
    Kind kind_ = Kind::None;
    std::array<unsigned char, kFnBytes> fn_{};
};

}  // namespace Vantor
