// Typed variables of a machine, and the global ones every machine shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

enum class FsmVarType { Int, Float, Bool, String, Vector2, Vector3, Colour, Object };

// Same order as FsmVarType.
using FsmValue = std::variant<int, float, bool, std::string, Vec2, Vec3, Color, Ref<Object>>;

const char* fsmTypeName(FsmVarType t);
std::optional<FsmVarType> fsmTypeFromName(std::string_view name);
inline FsmVarType fsmTypeOf(const FsmValue& v) {
    return static_cast<FsmVarType>(v.index());
}
FsmValue fsmDefault(FsmVarType t);
// For logs and reports.
std::string fsmToText(const FsmValue& v);

// The C++ type a variable type holds.
template <class T>
constexpr std::optional<FsmVarType> fsmTypeFor() {
    if constexpr (std::is_same_v<T, int>)
        return FsmVarType::Int;
    else if constexpr (std::is_same_v<T, float>)
        return FsmVarType::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return FsmVarType::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return FsmVarType::String;
    else if constexpr (std::is_same_v<T, Vec2>)
        return FsmVarType::Vector2;
    else if constexpr (std::is_same_v<T, Vec3>)
        return FsmVarType::Vector3;
    else if constexpr (std::is_same_v<T, Color>)
        return FsmVarType::Colour;
    else if constexpr (std::is_same_v<T, Ref<Object>>)
        return FsmVarType::Object;
    else
        return std::nullopt;
}

struct FsmVariable {
    std::string name;
    FsmValue value;
    std::string objectPath;  // initial value of an object variable, resolved when the machine wakes
    FsmVarType type() const { return fsmTypeOf(value); }
};

class FsmVariables {
public:
    FsmVariable* find(std::string_view name);
    const FsmVariable* find(std::string_view name) const;
    // Adds the variable, or returns the existing one of that name.
    FsmVariable& declare(std::string name, FsmValue initial);
    std::vector<FsmVariable>& all() { return vars_; }
    const std::vector<FsmVariable>& all() const { return vars_; }
    void clear() { vars_.clear(); }

    // Typed access by name; false when missing or of another type.
    template <class T>
    bool get(std::string_view name, T& out) const {
        const FsmVariable* v = find(name);
        if (!v) return false;
        const T* p = std::get_if<T>(&v->value);
        if (!p) return false;
        out = *p;
        return true;
    }
    template <class T>
    bool set(std::string_view name, T value) {
        FsmVariable* v = find(name);
        if (!v || !std::holds_alternative<T>(v->value)) return false;
        v->value = std::move(value);
        return true;
    }

private:
    std::vector<FsmVariable> vars_;
};

// Global variables, shared by every machine of the process.
FsmVariables& fsmGlobals();

// Reads a declaration: {"int": 3}, {"float": 0.5}, {"bool": true},
// {"string": "x"}, {"vector2": [x, y]}, {"vector3": [x, y, z]},
// {"colour": "#RRGGBB"}, {"object": "Child/Path"}; a bare number, boolean or
// string declares an int/float, bool or string. Errors go to `error`.
bool fsmReadDeclaration(const Json& j, FsmVariable& out, std::string& error);

}  // namespace eng
