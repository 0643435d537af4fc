// A game object: name, tag, layer, active flag, transform, ordered children
// and components. Objects own their children and components; a scene owns
// its root objects.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;
class World;

class Object final : public Trackable {
public:
    explicit Object(std::string name = "GameObject");
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy. setParent(nullptr) makes the object a root of its scene.
    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool keepWorldPosition = true);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Object* findChild(std::string_view name) const;  // a direct child
    Object* find(std::string_view path) const;       // "a/b/c" below this object
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    Object* root();
    bool isChildOf(const Object& ancestor) const;
    // Takes ownership of a detached tree as the last child; it wakes when
    // this object is active in a world.
    Object& addChild(std::unique_ptr<Object> child);

    // Components.
    template <class T, class... A>
    T* add(A&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> c);
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

    template <class T>
    T* get() const {
        if constexpr (kFrameKindOf<T> != FrameKind::None) {
            return static_cast<T*>(firstOfKind_[static_cast<size_t>(kFrameKindOf<T>)]);
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    // Calls fn(T&) for each component of the kind T owns, in component order,
    // without allocating; fn must not add or remove components here.
    template <class T, class Fn>
    void forEachOfKind(Fn&& fn) const {
        static_assert(kFrameKindOf<T> != FrameKind::None, "T owns no frame kind");
        constexpr auto kind = static_cast<size_t>(kFrameKindOf<T>);
        if (countOfKind_[kind] == 0) return;
        if (countOfKind_[kind] == 1) {
            fn(*static_cast<T*>(firstOfKind_[kind]));
            return;
        }
        for (auto& c : components_)
            if (c->frameKind() == kFrameKindOf<T>) fn(*static_cast<T*>(c.get()));
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, parent before children, siblings in order; this object first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const Object& o) {
            found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const Object& o) {
            for (auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    // Calls receiveMessage on every component; logs an error when a receiver
    // is required and none answers. Returns whether one answered.
    bool sendMessage(std::string_view name, const std::any& arg = {}, bool requireReceiver = true);
    // The same on this object and every active object below it.
    bool broadcastMessage(std::string_view name, const std::any& arg = {}, bool requireReceiver = true);

    Scene* scene() const { return scene_; }
    World* world() const;
    bool pendingDestroy() const { return destroying_; }
    std::string path() const;  // names from the root, joined by '/'

    // Walks the tree in hierarchy order while fn returns true. Inactive
    // subtrees are skipped unless asked for.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !active_) return true;
        if (!fn(*this)) return false;
        for (auto& c : children_)
            if (!c->visit(includeInactive, fn)) return false;
        return true;
    }

private:
    friend class Scene;
    friend class World;
    friend class Lifecycle;
    friend class Component;

    void attachTo(Scene* scene);  // sets the scene of the whole subtree
    std::unique_ptr<Object> detachChild(Object& child);
    void removeComponent(Component& c);
    void recordKind(Component& c);
    void forgetKind(const Component* gone, FrameKind kind);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // kept by the world
    bool destroying_ = false;
    bool tearingDown_ = false;
    Transform transform_{*this};
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Per frame kind: the first such component and how many there are.
    static constexpr size_t kKinds = static_cast<size_t>(FrameKind::Count);
    std::array<Component*, kKinds> firstOfKind_{};
    std::array<std::uint16_t, kKinds> countOfKind_{};
};

}  // namespace eng
