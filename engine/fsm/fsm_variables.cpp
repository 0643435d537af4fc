/*
 * Keeps named, typed machine variables, reads them from JSON constants and prints them as text. A
 * declaration enters at fsmReadDeclaration, which settles the type from the JSON kind or the
 * single key; fsmReadValue then checks the constant and stores it. A failed read returns false
 * with a message and leaves the variable as it was. FsmVarType, the variant's alternatives and the
 * name table share one order, and the casts between index and enumerator depend on it.
 */
#include "engine/fsm/fsm_variables.h"

#include "engine/core/reflect.h"

#include <cstdio>

#include "engine/core/json.h"
#include "engine/fsm/fsm_value_io.h"

namespace eng {

namespace {
// Indexed by the enumerator's number: a new type needs its name at the same position and a higher
// count in the fsmTypeFromName loop.
constexpr const char* kTypeNames[] = {"int",     "float",   "bool",   "string",
                                      "vector2", "vector3", "colour", "object"};
}

const char* fsmTypeName(FsmVarType t) {
    return kTypeNames[static_cast<int>(t)];
}

std::optional<FsmVarType> fsmTypeFromName(std::string_view name) {
    for (int i = 0; i < 8; ++i)
        if (name == kTypeNames[i]) return static_cast<FsmVarType>(i);
    // Second spelling for reading only; fsmTypeName gives back "colour".
    if (name == "color") return FsmVarType::Colour;
    return std::nullopt;
}

// The type of the returned expression picks the variant's alternative, so 0 and 0.0f are not
// interchangeable here. A colour starts as opaque white, not as zeros.
FsmValue fsmDefault(FsmVarType t) {
    switch (t) {
        case FsmVarType::Int:
            return 0;
        case FsmVarType::Float:
            return 0.0f;
        case FsmVarType::Bool:
            return false;
        case FsmVarType::String:
            return std::string();
        case FsmVarType::Vector2:
            return Vec2{};
        case FsmVarType::Vector3:
            return Vec3{};
        case FsmVarType::Colour:
            return Color{1, 1, 1, 1};
        case FsmVarType::Object:
            return Ref<Object>();
    }
    return 0;
}

// %g keeps six significant digits (0.1234567 prints as 0.123457), so the text does not read back
// exactly.
std::string fsmToText(const FsmValue& v) {
    char buf[128];
    switch (fsmTypeOf(v)) {
        case FsmVarType::Int:
            return std::to_string(std::get<int>(v));
        case FsmVarType::Float:
            std::snprintf(buf, sizeof buf, "%g", std::get<float>(v));
            return buf;
        case FsmVarType::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case FsmVarType::String:
            return std::get<std::string>(v);
        case FsmVarType::Vector2: {
            auto p = std::get<Vec2>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
            return buf;
        }
        case FsmVarType::Vector3: {
            auto p = std::get<Vec3>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z);
            return buf;
        }
        case FsmVarType::Colour: {
            auto c = std::get<Color>(v);
            std::snprintf(buf, sizeof buf, "rgba(%g, %g, %g, %g)", c.r, c.g, c.b, c.a);
            return buf;
        }
        case FsmVarType::Object: {
            const Object* o = std::get<Ref<Object>>(v).get();
            return o ? o->path() : "none";
        }
    }
    return {};
}

// Linear search by exact name. The pointer goes into the vector, so declaring a new name or
// calling clear() can leave it dangling.
FsmVariable* FsmVariables::find(std::string_view name) {
    for (auto& v : vars_)
        if (v.name == name) return &v;
    return nullptr;
}

const FsmVariable* FsmVariables::find(std::string_view name) const {
    for (auto& v : vars_)
        if (v.name == name) return &v;
    return nullptr;
}

// An existing variable keeps its value and its type, and `initial` is dropped; a caller that needs
// a certain type has to check the result.
FsmVariable& FsmVariables::declare(std::string name, FsmValue initial) {
    if (FsmVariable* v = find(name)) return *v;
    vars_.push_back({std::move(name), std::move(initial), {}});
    return vars_.back();
}

FsmVariables& fsmGlobals() {
    static FsmVariables globals;
    return globals;
}

bool fsmReadDeclaration(const Json& j, FsmVariable& out, std::string& error) {
    // Integers are tested before floats, so 3 declares an int and 3.0 a float.
    if (j.is_number_integer() || j.is_number_unsigned())
        return fsmReadValue(j, FsmVarType::Int, out, error);
    if (j.is_number_float()) return fsmReadValue(j, FsmVarType::Float, out, error);
    if (j.is_boolean()) return fsmReadValue(j, FsmVarType::Bool, out, error);
    if (j.is_string()) return fsmReadValue(j, FsmVarType::String, out, error);
    if (!j.is_object() || j.size() != 1) {
        error =
            "a variable is {\"int\": 0}, {\"float\": 0}, {\"bool\": false}, {\"string\": \"\"}, "
            "{\"vector2\": [0, 0]}, {\"vector3\": [0, 0, 0]}, {\"colour\": \"#FFFFFF\"} or "
            "{\"object\": \"Path\"}";
        return false;
    }
    // The size is one, so the first member is the whole declaration: {"vector2": [1, 2]} gives the
    // key "vector2" and the value [1, 2]. The variable's name is not set here.
    const auto it = j.begin();
    const std::string key = it.key();
    const Json& value = it.value();
    const auto type = fsmTypeFromName(key);
    if (!type) {
        error = "unknown variable type '" + key + "'";
        return false;
    }
    return fsmReadValue(value, *type, out, error);
}

// ---- value io ------------------------------------------------------------------

namespace {
// Checks every element before writing, so a failed try leaves `out` untouched and the caller can
// try another length. Callers pass the address of the first component, so the vector and colour
// types must keep their floats adjacent and in order.
bool floats(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace

const char* fsmJsonKind(const Json& j) {
    return detail::jsonTypeName(j);
}

bool fsmReadValue(const Json& j, FsmVarType type, FsmVariable& out, std::string& error) {
    auto fail = [&](const char* what) {
        error = std::string("expected ") + what + ", found " + fsmJsonKind(j);
        return false;
    };
    switch (type) {
        case FsmVarType::Int:
            if (j.is_number_integer() || j.is_number_unsigned())
                return out.value = j.get<int>(), true;
            // A float with a whole value also counts: 3.0 is stored as 3, while 3.5 is refused.
            if (j.is_number_float() &&
                j.get<double>() == static_cast<double>(static_cast<int>(j.get<double>())))
                return out.value = static_cast<int>(j.get<double>()), true;
            return fail("an integer");
        case FsmVarType::Float:
            if (j.is_number()) return out.value = j.get<float>(), true;
            return fail("a number");
        case FsmVarType::Bool:
            if (j.is_boolean()) return out.value = j.get<bool>(), true;
            return fail("a boolean");
        case FsmVarType::String:
            if (j.is_string()) return out.value = j.get<std::string>(), true;
            return fail("a string");
        case FsmVarType::Vector2: {
            Vec2 v;
            if (floats(j, &v.x, 2)) return out.value = v, true;
            return fail("[x, y]");
        }
        case FsmVarType::Vector3: {
            Vec3 v;
            if (floats(j, &v.x, 3)) return out.value = v, true;
            // Two numbers are enough: [4, 5] becomes (4, 5, 0).
            if (floats(j, &v.x, 2)) return out.value = Vec3{v.x, v.y, 0}, true;
            return fail("[x, y, z]");
        }
        case FsmVarType::Colour: {
            Color c{1, 1, 1, 1};
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                unsigned r = 0, g = 0, b = 0, a = 255;
                // The length picks the form, since sscanf alone would ignore trailing text. With
                // seven characters alpha stays 255: "#FF8000" gives about (1, 0.502, 0, 1).
                const bool ok =
                    (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                    (s.size() == 9 &&
                     std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
                if (!ok) return fail("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return out.value = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}, true;
            }
            // With three numbers alpha keeps the 1 set above. Array components are stored as
            // given, without the division by 255.
            if (floats(j, &c.r, 4) || floats(j, &c.r, 3)) return out.value = c, true;
            return fail("a colour [r, g, b, a]");
        }
        case FsmVarType::Object:
            // The reference stays empty in both cases and only the path is recorded; null also
            // clears a path left from an earlier read.
            if (j.is_null()) return out.value = Ref<Object>(), out.objectPath.clear(), true;
            if (j.is_string())
                return out.value = Ref<Object>(), out.objectPath = j.get<std::string>(), true;
            return fail("an object path");
    }
    return false;
}

}  // namespace eng
