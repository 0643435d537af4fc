/*
 * Picks the texture and sorting layer a grid mesh draws with, and lists the mesh for the renderer
 * while it is enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/render/registry.h"

namespace eng::render {
const Texture* MeshRenderer::drawnTexture() const {
    if (material)
        if (const Texture* t = material->getTexture("_MainTex")) return t;
    return texture.get();
}

int MeshRenderer::sortingLayerIndex() const {
    // Resolved again when the layer name changes, since the renderer asks for each listed mesh it
    // draws.
    if (layerIndex_ < 0 || layerResolvedFor_ != sortingLayer) {
        World* w = World::current();
        layerIndex_ = w ? w->settings().sortingLayerIndex(sortingLayer) : 0;
        layerResolvedFor_ = sortingLayer;
    }
    return layerIndex_;
}

void MeshRenderer::onEnable() {
    serial_ = registry::nextSerial();
    registry::add(registry::meshes(), this);
}

void MeshRenderer::onDisable() {
    registry::remove(registry::meshes(), this);
}

}  // namespace eng::render
