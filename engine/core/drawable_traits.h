// What animation and tweens need of things that are drawn, without knowing
// the renderer: a colour to tint, a sprite to swap, a text to reveal. Sprite
// renderers, UI images and texts implement them.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& color) = 0;
};

class SpriteSwappable {
public:
    virtual ~SpriteSwappable() = default;
    // A sprite path as resources name it ("Sprites/door_open", or an atlas
    // entry "SpriteAtlas/ItemAtlas#key"); false when it does not resolve.
    virtual bool swapSprite(const std::string& spritePath) = 0;
};

class TextHolder {
public:
    virtual ~TextHolder() = default;
    virtual const std::string& heldText() const = 0;
    virtual void setHeldText(std::string text) = 0;
};

}  // namespace eng
