// A callback that knows who it is: the function plus the object it is bound
// to. Removing a scheduler entry or a multicast subscription needs to find
// "the same callback" again, which a bare std::function cannot tell.
//
//   VTDelegate<void(float)>::Bind(&Bag::tick, this)   // member function + owner
//   VTDelegate<void(float)>::Bind<&Bag::tick>(this)   // the same, method fixed at compile time
//   VTDelegate<void(float)>::From(&freeTick)          // plain function
//   VTDelegate<void(float)>::Keyed(this, 1, lambda)   // a lambda under an explicit key
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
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
        d.object_ = const_cast<std::remove_const_t<C>*>(object);
        d.kind_ = Kind::Member;
        std::memcpy(d.fn_.data(), &method, sizeof(M));
        // A plain function pointer: calls cost one indirect jump, not a
        // std::function on top of a lambda.
        d.thunk_ = [](void* object, const VTDelegate& self, A... args) -> R {
            M m;
            std::memcpy(&m, self.fn_.data(), sizeof(M));
            return (static_cast<C*>(object)->*m)(std::forward<A>(args)...);
        };
        return d;
    }

    // The same, with the method known when compiling: the call inlines into
    // one indirect jump. Equal to the run-time form for the same method.
    //   VTDelegate<void(float)>::Bind<&Bag::tick>(this)
    template <auto Method, class C>
    requires std::is_member_function_pointer_v<decltype(Method)>
    static VTDelegate Bind(C* object) {
        using M = decltype(Method);
        static_assert(sizeof(M) <= kFnBytes, "member function pointer too large");
        VTDelegate d;
        d.object_ = const_cast<std::remove_const_t<C>*>(object);
        d.kind_ = Kind::Member;
        const M method = Method;
        std::memcpy(d.fn_.data(), &method, sizeof(M));
        d.thunk_ = [](void* object, const VTDelegate& self, A... args) -> R {
            (void)self;
            return (static_cast<C*>(object)->*Method)(std::forward<A>(args)...);
        };
        return d;
    }

    static VTDelegate From(R (*fn)(A...)) {
        VTDelegate d;
        d.kind_ = Kind::Free;
        std::memcpy(d.fn_.data(), &fn, sizeof(fn));
        if (fn)
            d.thunk_ = [](void* object, const VTDelegate& self, A... args) -> R {
                (void)object;
                R (*f)(A...);
                std::memcpy(&f, self.fn_.data(), sizeof(f));
                return f(std::forward<A>(args)...);
            };
        return d;
    }

    // A callable with an identity chosen by the caller: equal when the object
    // and the key are equal.
    template <class F>
    static VTDelegate Keyed(const void* object, std::size_t key, F&& fn) {
        VTDelegate d;
        d.object_ = const_cast<void*>(object);
        d.kind_ = Kind::Keyed;
        std::memcpy(d.fn_.data(), &key, sizeof(key));
        auto call = std::make_shared<const std::function<R(A...)>>(std::forward<F>(fn));
        if (*call) {
            d.call_ = std::move(call);
            d.thunk_ = [](void* object, const VTDelegate& self, A... args) -> R {
                (void)object;
                return (*self.call_)(std::forward<A>(args)...);
            };
        }
        return d;
    }

    R operator()(A... args) const { return thunk_(object_, *this, std::forward<A>(args)...); }
    explicit operator bool() const { return thunk_ != nullptr; }
    const void* object() const { return object_; }

    friend bool operator==(const VTDelegate& a, const VTDelegate& b) {
        return a.kind_ == b.kind_ && a.object_ == b.object_ && a.fn_ == b.fn_;
    }

private:
    static constexpr std::size_t kFnBytes = 2 * sizeof(void*) + sizeof(std::ptrdiff_t);
    enum class Kind : unsigned char { None, Member, Free, Keyed };

public:
    // The call as a plain function of (bound object, delegate, arguments), for
    // call lists that keep it next to the object (the scheduler's walk).
    using Thunk = R (*)(void* object, const VTDelegate& self, A...);
    Thunk thunk() const { return thunk_; }
    void* boundObject() const { return object_; }

private:
    Thunk thunk_ = nullptr;
    void* object_ = nullptr;
    std::array<unsigned char, kFnBytes> fn_{};
    Kind kind_ = Kind::None;
    std::shared_ptr<const std::function<R(A...)>> call_;  // Keyed only; kept small
};

}  // namespace Vantor
