/*
 * Copies an object tree in two passes. structure() builds the objects and components and records
 * which copy belongs to which original; cloneTree() then copies the registered fields. A field may
 * refer to something later in the tree, whose copy would not exist yet in a single pass.
 */
#include "engine/core/clone.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace eng {
namespace {

struct Cloner {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;

    std::unique_ptr<Object> structure(const Object& src) {
        auto dst = std::make_unique<Object>(src.name());
        dst->setTag(src.tag());
        dst->setLayer(src.layer());
        dst->setActive(src.activeSelf());
        Transform& t = dst->transform();
        t.setLocalPosition(src.transform().localPosition());
        t.setLocalRotation(src.transform().localRotation());
        t.setLocalScale(src.transform().localScale());
        map.objects[&src] = dst.get();
        for (size_t i = 0; i < src.componentCount(); ++i) {
            const Component* c = src.component(i);
            const TypeInfo* info = Types::of(*c);
            if (!info || !info->make) {
                log::error("instantiate: ", src.path(), ": a component of type '", typeid(*c).name(),
                           "' is not registered and is not copied");
                continue;
            }
            Component* copy = dst->addComponent(info->make());
            // The copy is not in a world yet, so this sets the flag without waking or enabling
            // anything.
            copy->setEnabled(c->enabled());
            map.components[c] = copy;
            pairs.emplace_back(c, copy);
        }
        for (size_t i = 0; i < src.childCount(); ++i) dst->addChild(structure(*src.child(i)));
        return dst;
    }
};

}  // namespace

std::unique_ptr<Object> cloneTree(const Object& original) {
    Cloner cloner;
    auto root = cloner.structure(original);
    for (auto& [src, dst] : cloner.pairs) {
        // Not null here: structure() adds a pair only for a registered type.
        const TypeInfo* info = Types::of(*src);
        for (auto& f : info->fields.all()) f.copy(*dst, *src, cloner.map);
    }
    return root;
}

}  // namespace eng
