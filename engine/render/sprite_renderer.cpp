/*
 * Keeps each enabled sprite renderer in a shared registry list and answers what it draws: its
 * layer index, size, material and sprite.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/world.h"
#include "engine/render/registry.h"

namespace eng::render {
int SpriteRenderer::sortingLayerIndex() const {
    // The index is looked up again only when the name differs from the one it was resolved for, so
    // direct writes to sortingLayer work too.
    if (layerIndex_ < 0 || layerResolvedFor_ != sortingLayer) {
        World* w = World::current();
        layerIndex_ = w ? w->settings().sortingLayerIndex(sortingLayer) : 0;
        layerResolvedFor_ = sortingLayer;
    }
    return layerIndex_;
}

Material& SpriteRenderer::ownMaterial() {
    if (!material) material = std::make_shared<Material>();
    return *material;
}

Vec2 SpriteRenderer::drawnSize() const {
    if (drawMode != DrawMode::Simple) return size;
    return sprite ? sprite->sizeInUnits() : Vec2{0, 0};
}

bool SpriteRenderer::swapSprite(const std::string& path) {
    World* w = World::current();
    if (!w) return false;
    auto s = loadSprite(w->resources(), path);
    if (!s) return false;
    // Assigned only after a successful load, so a failed swap keeps the old sprite.
    sprite = std::move(s);
    return true;
}

void SpriteRenderer::onEnable() {
    serial_ = registry::nextSerial();
    auto& list = registry::sprites();
    registryIndex_ = static_cast<int>(list.size());
    list.push_back(this);
}

void SpriteRenderer::onDisable() {
    // Swap-remove: draw order comes from the sort, not from this list.
    auto& list = registry::sprites();
    if (registryIndex_ >= 0 && registryIndex_ < static_cast<int>(list.size()) &&
        list[registryIndex_] == this) {
        list[registryIndex_] = list.back();
        // The moved renderer must learn its new slot: removing B from A, B, C puts C in slot 1.
        list[registryIndex_]->registryIndex_ = registryIndex_;
        list.pop_back();
    }
    registryIndex_ = -1;
}

}  // namespace eng::render
