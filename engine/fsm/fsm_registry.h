// Action types by name, so machine files can name them and game code (or
// another engine module) can add its own:
//
//   eng::FsmActions::add<OpenDoor>("OpenDoor")
//       .param("speed", &OpenDoor::speed)        // FsmParam<float>
//       .required("door", &OpenDoor::door);      // FsmTarget
//
// Parameter types: FsmParam<T> (T one of the variable types), FsmVarRef<T>,
// FsmTarget, FsmEventTarget, FsmAnyParam, and plain bool, int, float,
// std::string, std::vector<std::string>, std::vector<float> (constants only).
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json.h"
#include "engine/fsm/fsm_action.h"
#include "engine/fsm/fsm_value_io.h"

namespace eng {

// What a parameter reader may check a binding against, and where it reports.
struct FsmParamCheck {
    // Both members are references, so a check must not outlive the variables and the error list it
    // was built on.
    const FsmVariables& locals;
    // Readers append here and go on instead of throwing. The vector reader counts entries before
    // and after each element, so nothing may remove or reorder earlier ones.
    std::vector<std::string>& errors;
    void error(std::string message) { errors.push_back(std::move(message)); }
    // A bound variable must exist with the expected type (any type for nullopt).
    bool checkBinding(const std::string& name, bool global, std::optional<FsmVarType> type);
};

// Only declared here: registering a member whose type has no specialization below fails to
// compile. The second parameter exists for the enable_if in the plain value reader.
template <class M, class = void>
struct FsmParamCodec;

struct FsmParamInfo {
    // read(action, json, check): the parameter's reader on its member.
    struct Read {
        void (*fn)(const void* member, FsmAction&, const Json&, FsmParamCheck&) = nullptr;
        alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};
        void operator()(FsmAction& a, const Json& j, FsmParamCheck& check) const {
            fn(member, a, j, check);
        }
        explicit operator bool() const { return fn != nullptr; }
    };
    std::string name;
    bool required = false;
    Read read;
};

struct FsmActionType {
    std::string name;
    std::function<std::unique_ptr<FsmAction>()> make;
    // Copies the whole action, parameters included, through its copy constructor. The argument
    // must be of the very type registered here, because the cast inside is unchecked.
    std::function<std::unique_ptr<FsmAction>(const FsmAction&)> clone;
    std::vector<FsmParamInfo> params;
    // Compares exact names in order of registration, so the first of two equal names is found. The
    // pointer leads into `params`; adding another parameter can invalidate it.
    const FsmParamInfo* find(std::string_view n) const {
        for (auto& p : params)
            if (p.name == n) return &p;
        return nullptr;
    }
};

class FsmActions {
public:
    class Builder {
    public:
        explicit Builder(FsmActionType& t) : t_(t) {}
        template <class T, class M>
        Builder& param(std::string name, M T::*member, bool required = false) {
            using P = M T::*;
            static_assert(sizeof(P) <= sizeof(FsmParamInfo::Read::member) &&
                          std::is_trivially_copyable_v<P>);
            FsmParamInfo p;
            p.name = std::move(name);
            p.required = required;
            p.read.fn = [](const void* m, FsmAction& a, const Json& j, FsmParamCheck& check) {
                P member;
                std::memcpy(&member, m, sizeof(P));
                FsmParamCodec<M>::read(j, static_cast<T&>(a).*member, check);
            };
            std::memcpy(p.read.member, &member, sizeof(P));
            t_.params.push_back(std::move(p));
            return *this;
        }
        template <class T, class M>
        Builder& required(std::string name, M T::*member) {
            return param(std::move(name), member, true);
        }

    private:
        FsmActionType& t_;
    };

    // T needs a default constructor for `make` and a copy constructor for `clone`. The returned
    // builder refers to the registered type and is meant to be used up in the same chain.
    template <class T>
    static Builder add(std::string name) {
        static_assert(std::is_base_of_v<FsmAction, T>);
        FsmActionType& t = registerType(name);
        t.make = [] { return std::make_unique<T>(); };
        t.clone = [](const FsmAction& a) { return std::make_unique<T>(static_cast<const T&>(a)); };
        return Builder(t);
    }
    static const FsmActionType* find(std::string_view name);
    static std::vector<std::string> names();

private:
    static FsmActionType& registerType(const std::string& name);
};

// ---- parameter readers ---------------------------------------------------------

namespace fsmdetail {
// {"var": name} or {"global": name}: true when `j` is a binding (even a bad one).
bool readBinding(const Json& j, std::string& var, bool& global, FsmParamCheck& check);
void readTarget(const Json& j, FsmTarget& t, FsmParamCheck& check);
// A variable name, or a binding; false (reported) when `j` is neither.
bool readVarName(const Json& j, std::string& var, bool& global, FsmParamCheck& check);
// JSON access for the readers below, out of line.
bool isArray(const Json& j);
size_t size(const Json& j);
const Json& element(const Json& array, size_t i);
}  // namespace fsmdetail

template <class T>
struct FsmParamCodec<FsmParam<T>> {
    static void read(const Json& j, FsmParam<T>& p, FsmParamCheck& check) {
        constexpr auto type = fsmTypeFor<T>();
        static_assert(type.has_value(), "FsmParam of a type that is not a variable type");
        // A malformed binding also ends here, so it isn't read a second time as a constant and
        // reported twice.
        if (fsmdetail::readBinding(j, p.var_, p.global_, check)) {
            check.checkBinding(p.var_, p.global_, *type);
            return;
        }
        FsmVariable v;
        std::string error;
        // On failure the parameter keeps the default its action gave it.
        if (!fsmReadValue(j, *type, v, error)) return check.error(error);
        // An object parameter can only be bound to a variable. The test is at compile time, so the
        // assignment below is not even instantiated for that type.
        if constexpr (std::is_same_v<T, Ref<Object>>)
            check.error("an object constant is not allowed here");
        else
            p.value_ = std::get<T>(v.value);
    }
};

template <class T>
struct FsmParamCodec<FsmVarRef<T>> {
    static void read(const Json& j, FsmVarRef<T>& p, FsmParamCheck& check) {
        if (!fsmdetail::readVarName(j, p.var_, p.global_, check)) return;
        check.checkBinding(p.var_, p.global_, fsmTypeFor<T>());
    }
};

template <>
struct FsmParamCodec<FsmTarget> {
    static void read(const Json& j, FsmTarget& t, FsmParamCheck& check) {
        fsmdetail::readTarget(j, t, check);
    }
};

template <>
struct FsmParamCodec<FsmEventTarget> {
    static void read(const Json& j, FsmEventTarget& t, FsmParamCheck& check);
};

template <>
struct FsmParamCodec<FsmAnyParam> {
    static void read(const Json& j, FsmAnyParam& p, FsmParamCheck& check);
};

template <class T>
struct FsmParamCodec<
    T, std::enable_if_t<fsmTypeFor<T>().has_value() && !std::is_same_v<T, Ref<Object>>>> {
    static void read(const Json& j, T& out, FsmParamCheck& check) {
        FsmVariable v;
        std::string error;
        // No binding is tried, since a plain member has nowhere to keep a variable name. A bad
        // value leaves the member at its default.
        if (!fsmReadValue(j, *fsmTypeFor<T>(), v, error)) return check.error(error);
        out = std::get<T>(v.value);
    }
};

template <class T>
struct FsmParamCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, FsmParamCheck& check) {
        if (!fsmdetail::isArray(j))
            return check.error(std::string("expected an array, found ") + fsmJsonKind(j));
        out.clear();
        const size_t n = fsmdetail::size(j);
        for (size_t i = 0; i < n; ++i) {
            T v{};
            const size_t before = check.errors.size();
            FsmParamCodec<T>::read(fsmdetail::element(j, i), v, check);
            for (size_t e = before; e < check.errors.size(); ++e)
                check.errors[e] = "[" + std::to_string(i) + "]: " + check.errors[e];
            out.push_back(std::move(v));
        }
    }
};

}  // namespace eng
