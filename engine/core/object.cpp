/*
 * Keeps the tree of objects and the components on each. A parent owns its children and a scene
 * owns its roots, so moving an object means passing its unique_ptr from one owner to the next. The
 * structure is changed first and the world is called afterwards, because its activation calls run
 * hooks that may look at the tree. An object outside a scene has no world: its flags and links
 * change, but no activation hooks run.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    revokeHandles();
    // Children and components read null from their handles before they go.
    for (auto& c : components_) c->revokeHandles();
}

World* Object::world() const { return scene_ ? &scene_->world() : nullptr; }

// active_ is the object's own wish, activeInHierarchy_ the result with its ancestors. Under an
// inactive parent only the wish is stored, and it takes effect when that parent is activated.
void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    World* w = world();
    if (!w) return;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (active && parentActive) w->activateTree(*this);
    else if (!active && activeInHierarchy_) w->deactivateTree(*this);
}

// Works in a fixed order: read the world pose, take the object from its owner, link it to the new
// one, restore the pose, then run activation hooks.
void Object::setParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // A cycle would cut the subtree off from its root and make the walks up through parent_
    // endless.
    if (parent && parent->isChildOf(*this)) {
        log::error("setParent: ", path(), " cannot become a child of its own descendant ", parent->path());
        return;
    }
    // Read before detaching, since the world pose depends on the old parent.
    const Mat4 worldMatrix = transform_.localToWorld();
    const Vec3 worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    // Owns the object between the two owners; if it were dropped here the whole subtree would be
    // destroyed.
    std::unique_ptr<Object> self;
    if (parent_) self = parent_->detachChild(*this);
    else if (scene_) self = scene_->releaseRoot(*this);
    if (!self) {
        log::error("setParent: ", path(), " is not owned by a scene or parent");
        return;
    }

    const bool wasActive = activeInHierarchy_;
    if (parent) {
        parent_ = parent;
        transform_.markWorldDirty();
        // The scene pointer is stored in each object, so a change of scene has to reach the whole
        // subtree.
        if (parent->scene_ != scene_) attachTo(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        Scene* target = scene_ ? scene_ : nullptr;
        if (!target) return;
        target->adoptRoot(std::move(self));
    }
    if (keepWorldPosition) {
        transform_.setPosition(worldMatrix.translation());
        transform_.setRotation(worldRot);
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        // Dividing by the parent's scale gives the local one: world scale 6 under a parent of
        // scale 2 becomes 3. Where the parent's scale is 0, the world scale is kept as it is.
        transform_.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Hooks run only when the move changes the active state; between two active parents the
    // components notice nothing here.
    if (World* w = world()) {
        const bool nowActive = active_ && (parent_ ? parent_->activeInHierarchy_ : true);
        if (nowActive && !wasActive) w->activateTree(*this);
        else if (!nowActive && wasActive) w->deactivateTree(*this);
    }
}

// Looks at direct children only, inactive ones included; of several with the same name the first
// in sibling order wins.
Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Goes down one name at a time: "A/B" finds child A, then B below it. An empty path gives this
// object, and a missing step gives null.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

int Object::siblingIndex() const {
    // An object with neither parent nor scene searches its own children, does not find itself
    // there and gets 0.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;
    const int from = siblingIndex();
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B,
    // C, and inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    auto moved = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(moved));
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// True at any depth but not for the object itself, which is why setParent tests that case
// separately.
bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component* Object::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // Recorded before awake, so the hook already finds the component by its kind.
    recordKind(*raw);
    if (World* w = world(); w && activeInHierarchy_) {
        w->wakeComponent(*raw);
        // The flags are read after awake, which may have changed them. On an inactive object both
        // hooks wait for activateTree.
        if (raw->enabled_ && activeInHierarchy_ && !raw->live_) w->enableComponent(*raw);
    }
    return raw;
}

// Runs no hooks; World::destroyComponentNow calls them before it comes here. The reference is dead
// once this returns.
void Object::removeComponent(Component& c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == &c) {
            // Read now, because c no longer exists after the erase.
            const FrameKind kind = c.frameKind();
            components_.erase(it);  // destroys c
            // Must follow the erase: the search for the next of the kind walks components_ and
            // would otherwise meet c again.
            forgetKind(&c, kind);
            return;
        }
}

void Object::recordKind(Component& c) {
    const auto k = static_cast<size_t>(c.frameKind());
    if (c.frameKind() == FrameKind::None) return;
    // The earliest added component of a kind stays the first; later ones only raise the count.
    if (!firstOfKind_[k]) firstOfKind_[k] = &c;
    ++countOfKind_[k];
}

// After `gone` left the list (only its address is compared): the next of its
// kind becomes the first.
void Object::forgetKind(const Component* gone, FrameKind kind) {
    const auto k = static_cast<size_t>(kind);
    if (kind == FrameKind::None) return;
    --countOfKind_[k];
    if (firstOfKind_[k] != gone) return;
    firstOfKind_[k] = nullptr;
    for (auto& other : components_)
        if (other->frameKind() == kind) {
            firstOfKind_[k] = other.get();
            break;
        }
}

bool Object::sendMessage(std::string_view name, const std::any& arg, bool requireReceiver) {
    bool answered = false;
    if (activeInHierarchy_ || !world()) {
        // A receiver may add or remove components: walk by index, check handles.
        std::vector<Ref<Component>> targets;
        targets.reserve(components_.size());
        for (auto& c : components_) targets.emplace_back(c.get());
        // Every component gets the message, even after one has answered.
        for (auto& t : targets)
            if (Component* c = t.get()) answered |= c->receiveMessage(name, arg);
    }
    if (!answered && requireReceiver) log::error("Message '", name, "' has no receiver on ", path());
    return answered;
}

bool Object::broadcastMessage(std::string_view name, const std::any& arg, bool requireReceiver) {
    std::vector<Ref<Object>> targets;
    // Collected up front, as a receiver may change the tree. Inactive branches are left out.
    visit(false, [&](const Object& o) {
        targets.emplace_back(const_cast<Object*>(&o));
        return true;
    });
    bool answered = false;
    for (auto& t : targets)
        if (Object* o = t.get()) answered |= o->sendMessage(name, arg, false);
    if (!answered && requireReceiver) log::error("Message '", name, "' has no receiver below ", path());
    return answered;
}

// Starts with the root's name, while find starts below the object it is called on: for "Root/A/B",
// ask the root for "A/B".
std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// Changes only the pointers; root lists and hooks are the caller's concern.
void Object::attachTo(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->attachTo(scene);
}

// The caller becomes the owner, and dropping the result destroys the child. scene_ and
// activeInHierarchy_ keep their values, which setParent relies on.
std::unique_ptr<Object> Object::detachChild(Object& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == &child) {
            std::unique_ptr<Object> out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            out->transform_.markWorldDirty();
            return out;
        }
    return nullptr;
}

}  // namespace eng

namespace eng {

Object& Object::addChild(std::unique_ptr<Object> child) {
    Object& c = *child;
    c.parent_ = this;
    c.transform_.markWorldDirty();
    c.attachTo(scene_);
    children_.push_back(std::move(child));
    // Comes last, so the hooks see the child fully linked.
    if (World* w = world(); w && activeInHierarchy_ && c.active_) w->activateTree(c);
    return c;
}

}  // namespace eng
