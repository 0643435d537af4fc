// Draws a sprite in the world: tint with alpha, flips, a drawn size
// (stretched or tiled), a sorting layer and order, and an optional material
// that belongs to this renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/drawable_traits.h"
#include "engine/input/hit_sorting.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace eng::render {

enum class DrawMode : int { Simple = 0, Stretched = 1, Tiled = 2 };

class SpriteRenderer : public Component,
                       public Tintable,
                       public SpriteSwappable,
                       public HitSorting {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};  // world units, for Stretched and Tiled
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    // The index of the sorting layer in the project's list (0 when unknown).
    int sortingLayerIndex() const;
    void setSortingLayer(std::string name) {
        sortingLayer = std::move(name);
        layerIndex_ = -1;
    }
    // This renderer's own material, made (as the default) when it has none.
    Material& ownMaterial();
    // The size it draws at, in world units.
    Vec2 drawnSize() const;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }
    bool swapSprite(const std::string& spritePath) override;
    int hitSortingLayer() const override { return sortingLayerIndex(); }
    int hitSortingOrder() const override { return sortingOrder; }

    std::uint32_t serial() const { return serial_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    mutable int layerIndex_ = -1;
    mutable std::string layerResolvedFor_;
    std::uint32_t serial_ = 0;
    int registryIndex_ = -1;
};

}  // namespace eng::render
