// One boxed event argument. Senders pass plain values; handlers read them back
// with a checked accessor, so reading a string as an int logs which argument
// of which tag was wrong instead of crashing.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vantor {

using VTCallback = std::function<void()>;

class VTBox {
public:
    using Value =
        std::variant<std::monostate, bool, int, float, double, std::string, eng::Ref<eng::Object>,
                     eng::Ref<eng::Component>, VTCallback, std::any>;

    VTBox() = default;
    VTBox(std::nullptr_t) {}
    VTBox(bool v) : value_(v) {}
    VTBox(int v) : value_(v) {}
    VTBox(float v) : value_(v) {}
    VTBox(double v) : value_(v) {}
    VTBox(const char* v) : value_(std::string(v ? v : "")) {}
    VTBox(std::string v) : value_(std::move(v)) {}
    VTBox(std::string_view v) : value_(std::string(v)) {}
    VTBox(eng::Object* o) : value_(eng::Ref<eng::Object>(o)) {}
    VTBox(eng::Ref<eng::Object> o) : value_(std::move(o)) {}
    template <class C>
    requires std::derived_from<C, eng::Component> VTBox(C* c)
        : value_(eng::Ref<eng::Component>(c)) {}
    template <class C>
    requires std::derived_from<C, eng::Component> VTBox(eng::Ref<C> c)
        : value_(eng::Ref<eng::Component>(c.get())) {}
    VTBox(VTCallback cb) : value_(std::move(cb)) {}
    // Records and anything else travel by shared pointer (or any copyable value).
    template <class T>
    VTBox(std::shared_ptr<T> p) : value_(std::any(std::move(p))) {}
    template <class T>
    static VTBox Of(T value) {
        VTBox b;
        b.value_ = std::any(std::move(value));
        return b;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }
    // "int", "string", "object", ... for messages.
    std::string TypeName() const;

    // The value as T, or nothing when it holds another type.
    template <class T>
    const T* TryGet() const {
        if constexpr (isAlternative<T>()) {
            return std::get_if<T>(&value_);
        } else {
            if (auto* a = std::get_if<std::any>(&value_)) return std::any_cast<T>(a);
            return nullptr;
        }
    }
    // A component handle of a given type, from an object or a component box.
    template <class C>
    requires std::derived_from<C, eng::Component> C* Component() const {
        if (auto* r = std::get_if<eng::Ref<eng::Component>>(&value_))
            return dynamic_cast<C*>(r->get());
        if (auto* r = std::get_if<eng::Ref<eng::Object>>(&value_))
            return r->get() ? r->get()->get<C>() : nullptr;
        return nullptr;
    }
    eng::Object* Object() const {
        if (auto* r = std::get_if<eng::Ref<eng::Object>>(&value_)) return r->get();
        if (auto* r = std::get_if<eng::Ref<eng::Component>>(&value_))
            return r->get() ? &r->get()->object() : nullptr;
        return nullptr;
    }

private:
    template <class T>
    static constexpr bool isAlternative() {
        return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
               std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
               std::is_same_v<T, eng::Ref<eng::Object>> ||
               std::is_same_v<T, eng::Ref<eng::Component>> || std::is_same_v<T, VTCallback>;
    }
    Value value_;
};

namespace detail {
void reportBadArgument(size_t index, std::string_view wanted, const VTBox* got);
template <class T>
constexpr const char* wantedName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, eng::Ref<eng::Object>>)
        return "object";
    else if constexpr (std::is_same_v<T, eng::Ref<eng::Component>>)
        return "component";
    else if constexpr (std::is_same_v<T, VTCallback>)
        return "callback";
    else
        return "record";
}
}  // namespace detail

// The argument array of one firing; never null, possibly empty.
class VTEventArgs {
public:
    VTEventArgs() = default;
    VTEventArgs(std::initializer_list<VTBox> items) : items_(items) {}
    explicit VTEventArgs(std::vector<VTBox> items) : items_(std::move(items)) {}

    size_t Length() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const VTBox& operator[](size_t i) const { return items_[i]; }
    const VTBox* At(size_t i) const { return i < items_.size() ? &items_[i] : nullptr; }
    void Add(VTBox b) { items_.push_back(std::move(b)); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Checked reads: a missing argument or one of another type logs an error
    // naming the tag being fired and the position, and gives `fallback`.
    template <class T>
    T Get(size_t i, T fallback = T{}) const {
        const VTBox* b = At(i);
        if (b)
            if (const T* v = b->template TryGet<T>()) return *v;
        detail::reportBadArgument(i, detail::wantedName<T>(), b);
        return fallback;
    }
    // Same, without a message: for optional arguments.
    template <class T>
    bool TryGet(size_t i, T& out) const {
        const VTBox* b = At(i);
        if (!b) return false;
        const T* v = b->template TryGet<T>();
        if (!v) return false;
        out = *v;
        return true;
    }
    int GetInt(size_t i, int fallback = 0) const { return Get<int>(i, fallback); }
    bool GetBool(size_t i, bool fallback = false) const { return Get<bool>(i, fallback); }
    float GetFloat(size_t i, float fallback = 0) const { return Get<float>(i, fallback); }
    std::string GetString(size_t i, std::string fallback = {}) const {
        return Get<std::string>(i, std::move(fallback));
    }
    eng::Object* GetObject(size_t i) const;

private:
    std::vector<VTBox> items_;
};

}  // namespace Vantor
