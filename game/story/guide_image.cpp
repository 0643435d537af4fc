/*
 * Makes a hole in a full-screen image for both touch and drawing. The same optional zone drives
 * the two, so what looks open is also what lets touches through, and without a zone both fall back
 * to the plain image.
 */
#include "game/story/guide_image.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace Tesk {

bool XGuideImage::containsScreenPoint(eng::Vec2 p) const {
    if (!Image::containsScreenPoint(p)) return false;
    return !m_Zone || !m_Zone->contains(p);
}

void XGuideImage::draw(const eng::gui::GraphicPlace& place) {
    if (!m_Zone) {
        Image::draw(place);
        return;
    }
    const eng::Rect r = place.screen;
    // The zone cut to the mask, so bands never reach outside it.
    const float zx0 = std::clamp(m_Zone->x, r.x, r.x + r.w);
    // Example: on a mask from 0 to 1080, a zone at 1000 with width 200 is cut to 1000..1080, which
    // leaves the right band 0 wide and undrawn.
    const float zx1 = std::clamp(m_Zone->x + m_Zone->w, r.x, r.x + r.w);
    const float zy0 = std::clamp(m_Zone->y, r.y, r.y + r.h);
    const float zy1 = std::clamp(m_Zone->y + m_Zone->h, r.y, r.y + r.h);
    // The side bands span only the zone's height, so no two bands overlap and a translucent colour
    // is not laid down twice.
    const eng::Rect bands[] = {
        {r.x, r.y, r.w, zy0 - r.y},              // above
        {r.x, zy1, r.w, r.y + r.h - zy1},        // below
        {r.x, zy0, zx0 - r.x, zy1 - zy0},        // left
        {zx1, zy0, r.x + r.w - zx1, zy1 - zy0},  // right
    };
    const eng::render::Sprite* s = activeSprite();
    const eng::render::Texture* tex = s && s->texture ? s->texture.get() : nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // The middle of the sprite: the mask is one flat colour.
        u0 = u1 = (s->rect.x + s->rect.w / 2) / tw;
        v0 = v1 = (s->rect.y + s->rect.h / 2) / th;
    }
    for (const eng::Rect& b : bands)
        if (b.w > 0 && b.h > 0) pushQuad(place, b, tex, u0, v0, u1, v1, color);
}

}  // namespace Tesk
