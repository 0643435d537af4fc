// A loaded scene: a name, its build index and its root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/object.h"

namespace eng {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return world_; }

    size_t rootCount() const { return roots_.size(); }
    Object* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    std::vector<Object*> roots() const;
    Object* findRoot(std::string_view name) const;
    Object* find(std::string_view path) const;  // "Root/Child/..."

    // Scene-wide settings from the file ("settings": {...}), for the engine's
    // systems (physics gravity, clear colour, ...).
    const Json& settings() const { return *settings_; }
    void setSettings(Json s);

private:
    friend class World;
    friend class Object;
    friend class Lifecycle;

    Object& adoptRoot(std::unique_ptr<Object> root, int index = -1);
    std::unique_ptr<Object> releaseRoot(Object& root);

    World& world_;
    std::string name_;
    int buildIndex_;
    std::unique_ptr<Json> settings_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace eng
