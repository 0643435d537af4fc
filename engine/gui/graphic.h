// What a canvas draws: a coloured, optionally textured rectangle laid out by
// the element's rect transform. Graphics that are ray-cast targets register
// with the UI hit list while enabled, so the input layer can find them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/drawable_traits.h"
#include "engine/core/ui_hit.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace eng::gui {

class Canvas;

// A component beside a graphic that adjusts every material the graphic is
// given (a gray mode, say). The graphic asks its modifiers, in component
// order, whenever its material was replaced or marked rebuilt; what they
// return is the material it draws with.
class MaterialModifier {
public:
    virtual ~MaterialModifier() = default;
    virtual std::shared_ptr<render::Material> GetModifiedMaterial(
        std::shared_ptr<render::Material> baseMaterial) = 0;
};

// Where a graphic is drawn this frame.
struct GraphicPlace {
    Rect screen;          // target pixels, y down
    Rect clip;            // target pixels the canvas's masks leave visible
    float scale = 1;      // target pixels per canvas unit
    render::SortKey key;  // its place in the frame
    std::vector<render::DrawCommand>* out = nullptr;
};

class Graphic : public Component, public UiHitTarget, public Tintable {
public:
    Graphic() : Component(FrameKind::Graphic) {}
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<render::Material> material;
    // Mirrors the picture about the centre of its rectangle.
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;

    // Draws into the frame; the canvas calls it in sibling order.
    virtual void draw(const GraphicPlace& place) = 0;

    render::Material& ownMaterial();
    // The material was changed in place: its modifiers see it again.
    void markMaterialRebuilt() { modifiedMaterial_.reset(); }
    // Runs the modifiers when the material is new since they last saw it;
    // the canvas calls it before drawing.
    void rebuildMaterial();
    // Set by the canvas as it lays the frame out.
    void place(const GraphicPlace& p, UiHitOrder order, long frame) {
        placed_ = p;
        hitOrder_ = order;
        placedFrame_ = frame;
    }
    Rect screenRect() const { return placed_.screen; }

    bool acceptsHits() const override;
    bool containsScreenPoint(Vec2 screenPixels) const override;
    UiHitOrder hitOrder() const override { return hitOrder_; }
    Object& hitObject() override { return object(); }

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

protected:
    void onEnable() override;
    void onDisable() override;
    // One textured quad over `r` (target pixels), clipped, with this graphic's
    // material and the given colour.
    void pushQuad(const GraphicPlace& place, Rect r, const render::Texture* texture, float u0,
                  float v0, float u1, float v1, Color c) const;

private:
    GraphicPlace placed_;
    UiHitOrder hitOrder_;
    long placedFrame_ = -1;
    // What the modifiers last returned (weak: a new material at a freed
    // address is still new).
    std::weak_ptr<render::Material> modifiedMaterial_;
};

// Simple: the sprite over the rectangle. Sliced: its borders keep their size
// and the middle stretches. Tiled: repeated at its own size from the
// bottom-left, the last tiles cut. Filled: only `fillAmount` of it shows.
enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
// Horizontal origin: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
// the sweep starts at 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic, public SpriteSwappable {
public:
    std::shared_ptr<render::Sprite> sprite;
    // Shown instead of the sprite while set (toggle buttons use it).
    std::shared_ptr<render::Sprite> overrideSprite;
    bool preserveAspect = false;  // Simple and Filled: fit inside, centred
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360

    const render::Sprite* activeSprite() const {
        return overrideSprite ? overrideSprite.get() : sprite.get();
    }
    // Sizes the rect transform to the sprite's pixel size.
    void setNativeSize();
    void draw(const GraphicPlace& place) override;
    bool swapSprite(const std::string& spritePath) override;

private:
    void drawSliced(const GraphicPlace& place, Rect r, const render::Sprite& s);
    void drawTiled(const GraphicPlace& place, Rect r, const render::Sprite& s);
    void drawFilled(const GraphicPlace& place, Rect r, const render::Sprite& s);
    void drawRadial(const GraphicPlace& place, Rect r, const render::Sprite& s, float amount);
};

}  // namespace eng::gui

namespace eng {
template <>
inline constexpr FrameKind kFrameKindOf<gui::Graphic> = FrameKind::Graphic;
}  // namespace eng
