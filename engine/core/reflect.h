// Component types by name and their fields, so scenes and prefabs can be read
// from JSON and objects copied. Registration is one line per field:
//
//   eng::Types::add<Door>("Door").field("speed", &Door::speed).field("key", &Door::key);
//   eng::Types::add<BigDoor>("BigDoor").base<Door>().field("bolts", &BigDoor::bolts);
//
// Field types: bool, integers, float, double, std::string, enums (as
// integers), Vec2/Vec3/Color/Rect, std::vector and std::map<std::string, ...>
// of those, structs with a static `describe(eng::Fields<S>&)`, Ref<Object>
// and Ref<SomeComponent> (a path from the file's root: "Room/Door"), and
// std::shared_ptr<Resource> (a resource path).
//
// A file that registers fields (or reads and writes values) includes
// engine/core/json.h itself: this header only names the JSON type, and the
// codecs are compiled where they are used ("invalid use of incomplete type
// JsonOf<...>" means that include is missing).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace eng {

class Resources;
struct ProjectSettings;

// The JSON type named through a template parameter: the codecs' bodies are
// then checked where they are instantiated (the files that register fields
// and read or write documents, which include engine/core/json.h), and every
// other reader of this header does without the JSON library.
template <class T>
struct DependentJson {
    using type = Json;
};
template <class T>
using JsonOf = typename DependentJson<T>::type;

// Where a read is, for messages: "Scenes/Hall.json: Room/Door: Door.key[2]: ...".
class ReadContext {
public:
    // resources is not owned and may be null; reading a resource path then reports an error.
    ReadContext(std::string file, Resources* resources)
        : file_(std::move(file)), resources_(resources) {}

    // Logs and also raises errorCount(); warn only logs, so an unknown field does not make a read
    // count as faulty.
    void error(std::string_view message);
    void warn(std::string_view message);
    int errorCount() const { return errors_; }
    std::string where() const;

    const std::string& file() const { return file_; }
    Resources* resources() const { return resources_; }

    // Scope guards for the message path.
    struct Scope {
        ReadContext& ctx;
        // The whole path as it was before this scope. Restoring it outright means field scopes
        // must end in the reverse order of their creation, as block-scoped locals do.
        std::string saved;
        Scope(ReadContext& c, std::string_view part, bool isObject = false);
        ~Scope();
    };
    std::string objectPath;
    std::string fieldPath;
    const ProjectSettings* settings = nullptr;  // for layer names and tags, when known
    int objectDepth = 0;                        // levels of children above the object being read

    // References are resolved once the whole file is built.
    void deferReference(std::string path, std::function<void(Object*)> assign);
    // Call this once the roots and their children are in place, and while the fields that were
    // read still sit at the same addresses: the queued functions write straight into them.
    void resolveReferences(const std::vector<Object*>& roots);

private:
    std::string file_;
    Resources* resources_;
    int errors_ = 0;
    struct Pending {
        std::string path, where;
        // Receives the object found, or null when the path matched nothing.
        std::function<void(Object*)> assign;
    };
    std::vector<Pending> pending_;
};

// Old → new for a copied tree.
struct CloneMap {
    // Both maps must be filled before fields are copied, since a field may point to any object or
    // component of the tree, including one that comes later in it.
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    template <class T>
    T* remap(T* p) const;
};

// Declared but not defined, so a field of an unsupported type fails to compile. A specialisation
// supplies read, copy and write; read reports a value of the wrong JSON type through the context
// and leaves the target as it was.
template <class T, class = void>
struct Codec;

template <class S>
class Fields;

namespace detail {
// A pointer to a data member kept as bytes, so that one plain function per
// member type reads, copies and writes every field of that type (a
// std::function per field cost each registering file three instantiations of
// its machinery per field).
struct MemberSlot {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
    template <class P>
    static MemberSlot of(P p) {
        static_assert(sizeof(P) <= sizeof(bytes) && std::is_trivially_copyable_v<P>);
        MemberSlot s;
        std::memcpy(s.bytes, &p, sizeof(P));
        return s;
    }
    template <class P>
    P as() const {
        P p;
        std::memcpy(&p, bytes, sizeof(P));
        return p;
    }
};
}  // namespace detail

// One field of a type, erased: read(owner, json, ctx), copy(dst, src, map)
// and write(owner) call the field's codec on its member.
template <class Owner>
struct FieldInfo {
    struct Read {
        void (*fn)(const detail::MemberSlot&, Owner&, const Json&, ReadContext&) = nullptr;
        detail::MemberSlot member;
        void operator()(Owner& o, const Json& j, ReadContext& ctx) const { fn(member, o, j, ctx); }
        explicit operator bool() const { return fn != nullptr; }
    };
    struct Copy {
        void (*fn)(const detail::MemberSlot&, Owner&, const Owner&, const CloneMap&) = nullptr;
        detail::MemberSlot member;
        void operator()(Owner& dst, const Owner& src, const CloneMap& map) const {
            fn(member, dst, src, map);
        }
        explicit operator bool() const { return fn != nullptr; }
    };
    struct Write {
        void (*fn)(const detail::MemberSlot&, const Owner&, Json& out) = nullptr;
        detail::MemberSlot member;
        template <class J = Json>
        J operator()(const Owner& o) const {
            J out;
            fn(member, o, out);
            return out;
        }
        explicit operator bool() const { return fn != nullptr; }
    };
    std::string name;
    Read read;
    Copy copy;
    Write write;
};

// Holds only for types with a Codec specialisation, as the undefined primary template has no read
// to name.
template <class M>
concept HasCodec = requires {
    Codec<M>::read;
};

template <class Owner>
class FieldList {
public:
    template <class T, class M>
    void add(std::string name, M T::*member) {
        FieldInfo<Owner> f;
        f.name = std::move(name);
        const detail::MemberSlot slot = detail::MemberSlot::of(member);
        f.read = {&readField<T, M>, slot};
        f.copy = {&copyField<T, M>, slot};
        f.write = {&writeField<T, M>, slot};
        fields_.push_back(std::move(f));
    }
    void append(const FieldList& other) {
        for (auto& f : other.fields_) fields_.push_back(f);
    }
    const FieldInfo<Owner>* find(std::string_view name) const {
        for (auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    const std::vector<FieldInfo<Owner>>& all() const { return fields_; }

    // Reads every member of a JSON object; unknown members are reported.
    void readAll(Owner& o, const JsonOf<Owner>& j, ReadContext& ctx,
                 std::string_view typeName) const;

private:
    template <class T, class M>
    static void readField(const detail::MemberSlot& m, Owner& o, const Json& j, ReadContext& ctx) {
        Codec<M>::read(j, static_cast<T&>(o).*(m.as<M T::*>()), ctx);
    }
    template <class T, class M>
    static void copyField(const detail::MemberSlot& m, Owner& dst, const Owner& src,
                          const CloneMap& map) {
        const auto p = m.as<M T::*>();
        Codec<M>::copy(static_cast<T&>(dst).*p, static_cast<const T&>(src).*p, map);
    }
    template <class T, class M>
    static void writeField(const detail::MemberSlot& m, const Owner& o, JsonOf<M>& out) {
        out = Codec<M>::write(static_cast<const T&>(o).*(m.as<M T::*>()));
    }
    std::vector<FieldInfo<Owner>> fields_;
};

// A registered component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Stays empty for a type that is not default constructible, so test it before calling.
    std::function<std::unique_ptr<Component>()> make;
    FieldList<Component> fields;
};

class Types {
public:
    class Builder {
    public:
        // The reference points into the registry, so each field() call takes effect at once and
        // there is no closing step.
        explicit Builder(TypeInfo& info) : info_(info) {}
        template <class T, class M>
        Builder& field(std::string name, M T::*member) {
            // "type" and "enabled" are the component's own keys in a scene
            // file; a field of that name could never be read.
            if (reservedFieldName(name)) return *this;
            info_.fields.add<T, M>(std::move(name), member);
            return *this;
        }
        template <class B>
        Builder& base() {
            // Copies the fields B has at this moment, so B must be registered with its fields
            // before the derived type; fields given to B later do not reach it. Only an exact
            // match for B is looked up.
            if (const TypeInfo* b = Types::find(typeid(B))) info_.fields.append(b->fields);
            return *this;
        }

    private:
        bool reservedFieldName(const std::string& name) const;
        TypeInfo& info_;
    };

    template <class T>
    static Builder add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = registerType(name, typeid(T));
        // A type without a default constructor can still be registered for its fields, which serve
        // copying and writing; only creation by name needs make.
        if constexpr (std::is_default_constructible_v<T>)
            info.make = [] { return std::make_unique<T>(); };
        return Builder(info);
    }
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    // typeid of a polymorphic reference gives the dynamic type, and the lookup is exact: a
    // component of an unregistered subclass yields null even if its base is registered.
    static const TypeInfo* of(const Component& c) { return find(typeid(c)); }
    static std::vector<std::string> names();

private:
    static TypeInfo& registerType(const std::string& name, std::type_index type);
};

// Struct fields, for values inside components and for table records.
template <class S>
class Fields {
public:
    template <class M>
    Fields& field(std::string name, M S::*member) {
        list_.template add<S, M>(std::move(name), member);
        return *this;
    }
    const FieldList<S>& list() const { return list_; }

private:
    FieldList<S> list_;
};

// A struct opts in by having a static describe that accepts Fields<S>&; this selects the Codec for
// described structs below.
template <class S>
concept Described = requires(Fields<S>& f) {
    S::describe(f);
};

template <Described S>
const FieldList<S>& fieldsOf() {
    // Built on the first call for S and shared from then on, so describe runs once and should list
    // the same fields whatever the program state.
    static const FieldList<S> list = [] {
        Fields<S> f;
        S::describe(f);
        return f.list();
    }();
    return list;
}

// Reads a JSON value into any codec type (outside of components too).
template <class M>
void readValue(const JsonOf<M>& j, M& out, ReadContext& ctx) {
    Codec<M>::read(j, out, ctx);
}
template <class M>
JsonOf<M> writeValue(const M& v) {
    return Codec<M>::write(v);
}

// ---- codecs ----------------------------------------------------------------

namespace detail {
const char* jsonTypeName(const Json& j);
void expected(ReadContext& ctx, std::string_view what, const Json& j);
bool readFloats(const Json& j, float* out, int n, ReadContext& ctx, std::string_view what);
Json floats(const float* v, int n);
bool readColor(const Json& j, Color& c, ReadContext& ctx);
std::shared_ptr<void> loadResourceErased(
    ReadContext& ctx, std::string_view path,
    std::function<std::shared_ptr<void>(Resources&, std::string_view)> load);
}  // namespace detail

// Copying for values that hold no references into the object tree, so the clone map is not needed.
template <class M>
struct PlainCopy {
    static void copy(M& dst, const M& src, const CloneMap&) { dst = src; }
};

// The codecs of plain types are written out of line (reflect.cpp).
template <>
struct Codec<bool> : PlainCopy<bool> {
    static void read(const Json& j, bool& v, ReadContext& ctx);
    static Json write(bool v);
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
    : PlainCopy<I> {
    // A whole number the field can hold; 3.0 counts, 3.5 and 1e300 do not.
    static void read(const JsonOf<I>& j, I& v, ReadContext& ctx) {
        using L = std::numeric_limits<I>;
        if (j.is_number_unsigned()) {
            if (j.template get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max()))
                return void(v = static_cast<I>(j.template get<std::uint64_t>()));
        } else if (j.is_number_integer()) {
            const std::int64_t n = j.template get<std::int64_t>();
            bool fits =
                n >= 0 && static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(L::max());
            if constexpr (L::is_signed)
                fits = n >= static_cast<std::int64_t>(L::min()) &&
                       n <= static_cast<std::int64_t>(L::max());
            if (fits) return void(v = static_cast<I>(n));
        } else if (j.is_number_float()) {
            const double d = j.template get<double>(), top = std::ldexp(1.0, L::digits);
            if (d == std::trunc(d) && d < top && d >= (L::is_signed ? -top : 0.0))
                return void(v = static_cast<I>(d));
        }
        detail::expected(ctx, "an integer", j);
    }
    static JsonOf<I> write(I v) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCopy<F> {
    static void read(const JsonOf<F>& j, F& v, ReadContext& ctx) {
        if (j.is_number())
            v = j.template get<F>();
        else
            detail::expected(ctx, "a number", j);
    }
    static JsonOf<F> write(F v) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void read(const JsonOf<E>& j, E& v, ReadContext& ctx) {
        if (j.is_number_integer())
            v = static_cast<E>(j.template get<std::int64_t>());
        else
            detail::expected(ctx, "an integer (enumeration)", j);
    }
    static JsonOf<E> write(E v) { return static_cast<std::int64_t>(v); }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void read(const Json& j, std::string& v, ReadContext& ctx);
    static Json write(const std::string& v);
};

template <>
struct Codec<Vec2> : PlainCopy<Vec2> {
    static void read(const Json& j, Vec2& v, ReadContext& ctx);
    static Json write(const Vec2& v);
};
template <>
struct Codec<Vec3> : PlainCopy<Vec3> {
    // [x, y] leaves z as it was.
    static void read(const Json& j, Vec3& v, ReadContext& ctx);
    static Json write(const Vec3& v);
};
template <>
struct Codec<Color> : PlainCopy<Color> {
    static void read(const Json& j, Color& v, ReadContext& ctx);
    static Json write(const Color& v);
};
template <>
struct Codec<Rect> : PlainCopy<Rect> {
    static void read(const Json& j, Rect& v, ReadContext& ctx);
    static Json write(const Rect& v);
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(const JsonOf<T>& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) return detail::expected(ctx, "an array", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            Codec<T>::read(j[i], v[i], ctx);
        }
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Codec<T>::copy(dst[i], src[i], map);
    }
    static JsonOf<T> write(const std::vector<T>& v) {
        JsonOf<T> a = JsonOf<T>::array();
        for (auto& e : v) a.push_back(Codec<T>::write(e));
        return a;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static void read(const JsonOf<T>& j, std::map<std::string, T>& v, ReadContext& ctx) {
        if (!j.is_object()) return detail::expected(ctx, "an object", j);
        v.clear();
        for (auto& [k, e] : j.items()) {
            ReadContext::Scope s(ctx, "." + k);
            Codec<T>::read(e, v[k], ctx);
        }
    }
    static void copy(std::map<std::string, T>& dst, const std::map<std::string, T>& src,
                     const CloneMap& map) {
        dst.clear();
        for (auto& [k, e] : src) Codec<T>::copy(dst[k], e, map);
    }
    static JsonOf<T> write(const std::map<std::string, T>& v) {
        JsonOf<T> o = JsonOf<T>::object();
        for (auto& [k, e] : v) o[k] = Codec<T>::write(e);
        return o;
    }
};

template <Described S>
struct Codec<S> {
    static void read(const JsonOf<S>& j, S& v, ReadContext& ctx) {
        if (!j.is_object()) return detail::expected(ctx, "an object", j);
        fieldsOf<S>().readAll(v, j, ctx, "");
    }
    static void copy(S& dst, const S& src, const CloneMap& map) {
        for (auto& f : fieldsOf<S>().all()) f.copy(dst, src, map);
    }
    static JsonOf<S> write(const S& v) {
        JsonOf<S> o = JsonOf<S>::object();
        for (auto& f : fieldsOf<S>().all()) o[f.name] = f.write(v);
        return o;
    }
};

template <class T>
T* CloneMap::remap(T* p) const {
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        auto it = objects.find(p);
        // A pointer outside the copied tree is returned unchanged. Copying a room whose door
        // refers to a lamp elsewhere gives two doors sharing that lamp, while a reference between
        // parts of the room moves to the copies.
        return it == objects.end() ? p : it->second;
    } else {
        auto it = components.find(p);
        // The downcast relies on the map pairing each component with a clone of the same type.
        return it == components.end() ? p : static_cast<T*>(it->second);
    }
}

// Ref<Object> or Ref<Component type>, written as a path from the file's root.
template <class T>
struct Codec<Ref<T>> {
    static void read(const JsonOf<T>& j, Ref<T>& v, ReadContext& ctx) {
        if (j.is_null()) return v.reset();
        if (!j.is_string()) return detail::expected(ctx, "an object path", j);
        ctx.deferReference(j.template get<std::string>(), [&v](Object* o) {
            if constexpr (std::is_same_v<T, Object>)
                v = o;
            else
                v = o ? o->get<T>() : nullptr;
        });
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        dst = map.remap(src.get());
    }
    static JsonOf<T> write(const Ref<T>& v) {
        const T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return t->path();
        else
            return t->object().path();
    }
};

// A shared resource, written as its resource path.
template <class R>
requires requires {
    R::loadResource;
}
struct Codec<std::shared_ptr<R>> {
    static void read(const JsonOf<R>& j, std::shared_ptr<R>& v, ReadContext& ctx) {
        if (j.is_null()) return v.reset();
        if (!j.is_string()) return detail::expected(ctx, "a resource path", j);
        v = std::static_pointer_cast<R>(detail::loadResourceErased(
            ctx, j.template get<std::string>(),
            [](Resources& res, std::string_view p) -> std::shared_ptr<void> {
                return res.template load<R>(p);
            }));
    }
    static void copy(std::shared_ptr<R>& dst, const std::shared_ptr<R>& src, const CloneMap&) {
        dst = src;
    }
    static JsonOf<R> write(const std::shared_ptr<R>& v) {
        if constexpr (requires { v->name; }) {
            if (v) return v->name;
        }
        return nullptr;
    }
};

// Arbitrary JSON kept as it is (free-form data of a component).
template <>
struct Codec<Json> {
    static void read(const Json& j, Json& v, ReadContext&);
    static void copy(Json& dst, const Json& src, const CloneMap&);
    static Json write(const Json& v);
};

template <class Owner>
void FieldList<Owner>::readAll(Owner& o, const JsonOf<Owner>& j, ReadContext& ctx,
                               std::string_view typeName) const {
    for (auto& [key, value] : j.items()) {
        if (key == "type" && !typeName.empty()) continue;
        const FieldInfo<Owner>* f = find(key);
        std::string part = ctx.fieldPath.empty()
                               ? (typeName.empty() ? key : std::string(typeName) + "." + key)
                               : "." + key;
        ReadContext::Scope s(ctx, part);
        if (!f) {
            ctx.warn("unknown field");
            continue;
        }
        f->read(o, value, ctx);
    }
}

}  // namespace eng
