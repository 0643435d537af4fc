/*
 * Owns a scene's root objects in order and finds objects by name or path. Roots come in through
 * adoptRoot and go out through releaseRoot, which hands ownership to the caller; the lookups
 * return plain pointers that own nothing.
 */
#include "engine/core/scene.h"

#include "engine/core/json.h"
#include "engine/core/world.h"

namespace eng {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      settings_(std::make_unique<Json>(Json::object())) {}

// Defined here because unique_ptr<Json> needs the complete Json type to destroy it.
Scene::~Scene() = default;

void Scene::setSettings(Json s) {
    *settings_ = std::move(s);
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Object* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

// "A/B/C" looks up root "A", then asks it for "B/C". Only the first root of that name is searched,
// even if a later one with the same name has the path.
Object* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    Object* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->find(path.substr(slash + 1));
}

// A negative or too large index appends: with three roots, 1 inserts before the second and 3 goes
// last. The world transform is marked dirty because it may have been worked out under a former
// parent.
Object& Scene::adoptRoot(std::unique_ptr<Object> root, int index) {
    Object& r = *root;
    r.parent_ = nullptr;
    r.transform().markWorldDirty();
    r.attachTo(this);
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(root));
    else
        roots_.insert(roots_.begin() + index, std::move(root));
    return r;
}

// Null when the object is not a root of this scene. The pointer is moved out before the erase,
// which would otherwise destroy the object.
std::unique_ptr<Object> Scene::releaseRoot(Object& root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &root) {
            std::unique_ptr<Object> out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    return nullptr;
}

}  // namespace eng
