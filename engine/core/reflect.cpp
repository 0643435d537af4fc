/*
 * Holds the parts of reflection that need no template: the message path and deferred references of
 * a read, the registry of component types, and the codecs of plain values. A codec reads JSON into
 * an existing variable and reports a mismatch through the ReadContext instead of throwing, so one
 * bad value does not stop the file. Object references are queued while values are read and are
 * looked up by resolveReferences once the tree exists. The registry is one process-wide table with
 * no locking of its own.
 */
#include "engine/core/reflect.h"

#include <cstdio>
#include <unordered_map>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

// ---- ReadContext -----------------------------------------------------------

std::string ReadContext::where() const {
    std::string w = file_;
    if (!objectPath.empty()) w += ": " + objectPath;
    if (!fieldPath.empty()) w += ": " + fieldPath;
    return w;
}

// Counts towards errorCount, which warn does not.
void ReadContext::error(std::string_view message) {
    ++errors_;
    log::error(where(), ": ", message);
}

void ReadContext::warn(std::string_view message) {
    log::warn(where(), ": ", message);
}

// Object names are joined with "/", so "Room" then "Door" gives "Room/Door". Field parts bring
// their own punctuation, as in "Door.key" followed by "[2]". The old path is saved whole and put
// back later, so scopes must end in reverse order of their creation.
ReadContext::Scope::Scope(ReadContext& c, std::string_view part, bool isObject) : ctx(c) {
    std::string& target = isObject ? ctx.objectPath : ctx.fieldPath;
    saved = target;
    if (isObject && !target.empty()) target += "/";
    target += part;
}

ReadContext::Scope::~Scope() {
    // Only field scopes nest here; object paths are restored by their reader.
    ctx.fieldPath = saved;
}

// where() is taken now because the path will have moved on by the time the reference is resolved.
// The Ref codec's assign holds its target by address, so the value being read must stay where it
// is until then.
void ReadContext::deferReference(std::string path, std::function<void(Object*)> assign) {
    pending_.push_back({std::move(path), where(), std::move(assign)});
}

void ReadContext::resolveReferences(const std::vector<Object*>& roots) {
    for (auto& p : pending_) {
        Object* found = nullptr;
        const std::string_view path = p.path;
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // Roots may share a name, so the search goes on until one of them yields the object. For
        // "Room/Door", first is "Room" and the root is asked for "Door"; a path without a slash
        // means the root itself.
        for (Object* r : roots)
            if (r->name() == first) {
                found = slash == std::string_view::npos ? r : r->find(path.substr(slash + 1));
                if (found) break;
            }
        if (!found) {
            ++errors_;
            log::error(p.where, ": reference '", p.path, "' resolves to nothing");
        }
        // Runs for a failed lookup too, with null, so the handle is cleared and does not keep an
        // earlier target.
        p.assign(found);
    }
    pending_.clear();
}

// ---- Types -------------------------------------------------------------------

namespace {
// byName owns each TypeInfo on the heap, so its address survives a rehash. byType and the builders
// rely on that, as they hold plain pointers and references.
struct Registry {
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so types can be registered from static initialisers in other files whatever
// order those run in.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

// True tells Builder::field to drop the field; the rest of the registration chain carries on.
bool Types::Builder::reservedFieldName(const std::string& name) const {
    if (name != "type" && name != "enabled") return false;
    log::error("Component type ", info_.name, ": a field may not be called '", name,
               "' (scene files use that key for the component itself)");
    return true;
}

// A repeated name reuses the same TypeInfo, so pointers handed out earlier stay valid. Its fields
// are emptied because add only appends and would otherwise list each one twice.
TypeInfo& Types::registerType(const std::string& name, std::type_index type) {
    Registry& r = registry();
    auto& slot = r.byName[name];
    if (!slot)
        slot = std::make_unique<TypeInfo>();
    else
        slot->fields = {};  // registered again (tests): start over
    slot->name = name;
    slot->type = type;
    r.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* Types::find(std::string_view name) {
    auto& m = registry().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo* Types::find(std::type_index type) {
    auto& m = registry().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<std::string> Types::names() {
    std::vector<std::string> out;
    for (auto& [k, _] : registry().byName) out.push_back(k);
    // Hash map order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// ---- codec helpers -----------------------------------------------------------

namespace detail {

// The article is part of the text because expected puts it straight after "found".
const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unusable value";
    }
}

void expected(ReadContext& ctx, std::string_view what, const Json& j) {
    ctx.error("expected " + std::string(what) + ", found " + jsonTypeName(j));
}

// Takes an array of 2 to n numbers, or an object with at least one numeric member among the first
// n names. Components that are not given keep their value: {"y": 5} read over (1, 2) gives (1, 5).
bool readFloats(const Json& j, float* out, int n, ReadContext& ctx, std::string_view what) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    if (j.is_array() && static_cast<int>(j.size()) <= n && j.size() >= 2) {
        // Checks every element before writing any, so a rejected array leaves out untouched.
        for (size_t i = 0; i < j.size(); ++i)
            if (!j[i].is_number()) {
                expected(ctx, what, j);
                return false;
            }
        for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object() && n <= 4) {
        bool any = false;
        for (int i = 0; i < n; ++i)
            if (auto it = j.find(kNames[i]); it != j.end() && it->is_number()) {
                out[i] = it->get<float>();
                any = true;
            }
        if (any) return true;
    }
    expected(ctx, what, j);
    return false;
}

Json floats(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
}

bool readColor(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        // Alpha starts at 255, so the short form is opaque: "#FF0000" gives (1, 0, 0, 1). The
        // length is tested as well because sscanf ignores text left over after the last match.
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) {
            ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) {
                expected(ctx, "a colour [r, g, b, a]", j);
                return false;
            }
        c.r = j[0].get<float>(), c.g = j[1].get<float>(), c.b = j[2].get<float>();
        c.a = j.size() == 4 ? j[3].get<float>() : 1.0f;
        return true;
    }
    // A channel without a numeric entry keeps its present value, so {"a": 0.5} changes only the
    // alpha.
    if (j.is_object()) {
        for (auto [k, p] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})
            if (auto it = j.find(k); it != j.end() && it->is_number()) *p = it->get<float>();
        return true;
    }
    expected(ctx, "a colour [r, g, b, a]", j);
    return false;
}

// The type-erased half of the shared_ptr codec, which supplies load for its resource type and
// casts the result back. Null comes back with an error already reported, and the codec stores it,
// so a failed load clears the field.
std::shared_ptr<void> loadResourceErased(
    ReadContext& ctx, std::string_view path,
    std::function<std::shared_ptr<void>(Resources&, std::string_view)> load) {
    if (!ctx.resources()) {
        ctx.error("resource '" + std::string(path) + "' cannot be loaded here");
        return nullptr;
    }
    auto r = load(*ctx.resources(), path);
    if (!r) ctx.error("resource '" + std::string(path) + "' could not be loaded");
    return r;
}

}  // namespace detail

// On a mismatch v is left alone, so the field keeps whatever default its owner gave it.
void Codec<bool>::read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        detail::expected(ctx, "a boolean", j);
}
Json Codec<bool>::write(bool v) {
    return v;
}

void Codec<std::string>::read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        detail::expected(ctx, "a string", j);
}
Json Codec<std::string>::write(const std::string& v) {
    return v;
}

// Passes &v.x as the start of a float array, so x and y must stay adjacent floats in that order.
// The Vec3, Color and Rect codecs depend on their layout in the same way.
void Codec<Vec2>::read(const Json& j, Vec2& v, ReadContext& ctx) {
    detail::readFloats(j, &v.x, 2, ctx, "[x, y]");
}
Json Codec<Vec2>::write(const Vec2& v) {
    return detail::floats(&v.x, 2);
}

void Codec<Vec3>::read(const Json& j, Vec3& v, ReadContext& ctx) {
    if (j.is_array() && j.size() == 2)
        detail::readFloats(j, &v.x, 2, ctx, "[x, y, z]");
    else
        detail::readFloats(j, &v.x, 3, ctx, "[x, y, z]");
}
Json Codec<Vec3>::write(const Vec3& v) {
    return detail::floats(&v.x, 3);
}

void Codec<Color>::read(const Json& j, Color& v, ReadContext& ctx) {
    detail::readColor(j, v, ctx);
}
Json Codec<Color>::write(const Color& v) {
    return detail::floats(&v.r, 4);
}

void Codec<Rect>::read(const Json& j, Rect& v, ReadContext& ctx) {
    detail::readFloats(j, &v.x, 4, ctx, "[x, y, w, h]");
}
Json Codec<Rect>::write(const Rect& v) {
    return detail::floats(&v.x, 4);
}

// Takes any JSON value, null included, so there is nothing to report and the context goes unused.
void Codec<Json>::read(const Json& j, Json& v, ReadContext&) {
    v = j;
}
void Codec<Json>::copy(Json& dst, const Json& src, const CloneMap&) {
    dst = src;
}
Json Codec<Json>::write(const Json& v) {
    return v;
}

}  // namespace eng
