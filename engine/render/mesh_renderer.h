// Draws a flat grid mesh of `size` world units in the world, textured with
// its material's "_MainTex" (or its own `texture` when the material has none).
// Under "Custom/SinShader" the edges stay where they are and the picture
// waves inside them: the texture coordinates move, not the vertices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng::render {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Texture> texture;
    Color color = Color::white();
    Vec2 size{1, 1};            // world units
    Vec2 pivot{0.5f, 0.5f};     // fraction of the size, from the bottom-left
    int columns = 8, rows = 8;  // grid cells; more make a smoother wave
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    // What it draws with: the material's "_MainTex", else `texture`.
    const Texture* drawnTexture() const;
    int sortingLayerIndex() const;
    std::uint32_t serial() const { return serial_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    mutable int layerIndex_ = -1;
    mutable std::string layerResolvedFor_;
    std::uint32_t serial_ = 0;
};

}  // namespace eng::render
