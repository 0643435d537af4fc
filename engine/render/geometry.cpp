#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace eng::render {
namespace {

Uint8 c8(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// Holds a reference, so the command must outlive it.
struct Quad {
    const DrawCommand& c;
    // s across (left → right), t up (bottom → top).
    Vec2 at(float s, float t) const {
        // Interpolates along the bottom and top edges, then between them, so rotated or skewed
        // quads work as well.
        const Vec2 bottom = lerp(c.corners[0], c.corners[1], s);
        const Vec2 top = lerp(c.corners[3], c.corners[2], s);
        return lerp(bottom, top, t);
    }
    // Texture v grows downwards while t grows upwards, hence v1 at the bottom and v0 at the top.
    SDL_FPoint uv(float s, float t) const { return {lerp(c.u0, c.u1, s), lerp(c.v1, c.v0, t)}; }
};

SDL_Color toSdl(Color c) {
    return {c8(c.r), c8(c.g), c8(c.b), c8(c.a)};
}

// SDL refuses a whole batch when one texture coordinate leaves [0, 1], and
// clipping against masks can land a hair outside (1.000001).
void pushVertex(std::vector<SDL_Vertex>& v, Vec2 p, SDL_Color col, SDL_FPoint uv) {
    uv.x = std::clamp(uv.x, 0.0f, 1.0f);
    uv.y = std::clamp(uv.y, 0.0f, 1.0f);
    v.push_back(SDL_Vertex{{p.x, p.y}, col, uv});
}

// A sub-rectangle [s0,s1] × [t0,t1] of the quad, with an alpha per side.
void pushRect(const Quad& q, float s0, float s1, float t0, float t1, Color color, float a0,
              float a1, bool alongT, std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    // a0 belongs to the side where the chosen direction starts and a1 to the side where it ends.
    // With alongT the fade runs from bottom to top, otherwise from left to right; SDL blends the
    // vertex colours in between.
    const Color c0 = color.withAlpha(color.a * a0), c1 = color.withAlpha(color.a * a1);
    const SDL_Color bl = toSdl(c0), br = toSdl(alongT ? c0 : c1), tr = toSdl(c1),
                    tl = toSdl(alongT ? c1 : c0);
    pushVertex(v, q.at(s0, t0), bl, q.uv(s0, t0));
    pushVertex(v, q.at(s1, t0), br, q.uv(s1, t0));
    pushVertex(v, q.at(s1, t1), tr, q.uv(s1, t1));
    pushVertex(v, q.at(s0, t1), tl, q.uv(s0, t1));
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// A grid mesh over the quad. Under the wave the picture moves inside the
// fixed edges: a margin as wide as the wave is kept on each side so the
// moved coordinates never leave the picture.
void appendGrid(const DrawCommand& c, float time, std::vector<SDL_Vertex>& v,
                std::vector<int>& idx) {
    const Quad q{c};
    const Material* m = c.material;
    const int cols = std::clamp(c.gridColumns, 1, 64), rows = std::clamp(c.gridRows, 1, 64);
    const bool wave = c.effect == Effect::Sin;
    const float range =
        wave ? std::clamp(m ? m->getFloat("_Range", 0.05f) : 0.05f, -0.45f, 0.45f) : 0.0f;
    const float rounds = m ? m->getFloat("_Round", 1) : 1.0f;
    const float phase = wavePhase(m, time);
    const bool vertical =
        m && m->isKeywordEnabled(shaders::kMathV) && !m->isKeywordEnabled(shaders::kMathH);
    const float margin = std::abs(range);
    const SDL_Color col = toSdl(c.color);
    const int base = static_cast<int>(v.size());
    for (int j = 0; j <= rows; ++j) {
        const float t = static_cast<float>(j) / rows;
        for (int i = 0; i <= cols; ++i) {
            const float s = static_cast<float>(i) / cols;
            float us = margin + (1 - 2 * margin) * s, ut = margin + (1 - 2 * margin) * t;
            if (wave) {
                // Sideways by the height (or up and down by the width when vertical).
                const float along = vertical ? s : t;
                const float off = range * std::sin(2 * kPi * (rounds * along + phase));
                (vertical ? ut : us) += off;
            }
            pushVertex(v, q.at(s, t), col, q.uv(us, ut));
        }
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int a = base + j * (cols + 1) + i, b = a + cols + 1;
            for (int k : {a, a + 1, b + 1, a, b + 1, b}) idx.push_back(k);
        }
}

}  // namespace

float wavePhase(const Material* m, float time) {
    if (m && m->hasFloat("_CustomTime")) return m->getFloat("_CustomTime");
    return time;
}

void appendGeometry(const DrawCommand& c, float time, std::vector<SDL_Vertex>& v,
                    std::vector<int>& idx) {
    if (c.gridColumns > 0 || c.gridRows > 0) return appendGrid(c, time, v, idx);
    if (c.mapUv) {
        const int base = static_cast<int>(v.size());
        const SDL_Color col = toSdl(c.color);
        const Rect& f = c.uvFrame;
        for (const Vec2& p : c.corners) {
            const float s = f.w != 0 ? (p.x - f.x) / f.w : 0, t = f.h != 0 ? (p.y - f.y) / f.h : 0;
            // Clamped: rounding at the edges must not leave the texture.
            pushVertex(v, p, col,
                       {lerp(c.u0, c.u1, std::clamp(s, 0.0f, 1.0f)),
                        lerp(c.v0, c.v1, std::clamp(t, 0.0f, 1.0f))});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        return;
    }
    const Quad q{c};
    const Material* m = c.material;
    auto keyword = [&](std::string_view k) { return m && m->isKeywordEnabled(k); };
    Color color = c.color;
    switch (c.effect) {
        case Effect::CutUv:
        case Effect::CutUvAlpha: {
            const float f = std::clamp(m ? m->getFloat("_FillAmount", 1) : 1.0f, 0.0f, 1.0f);
            // Horizontal unless only the vertical keyword is on.
            const bool vertical = keyword(shaders::kMathV) && !keyword(shaders::kMathH);
            if (c.effect == Effect::CutUv) {
                if (f <= 0) return;
                if (vertical)
                    pushRect(q, 0, 1, 0, f, color, 1, 1, true, v, idx);
                else
                    pushRect(q, 0, f, 0, 1, color, 1, 1, false, v, idx);
                return;
            }
            // Soft edge: a fade band of width w that starts off the sprite at 0
            // and ends off it at 1, so both ends are exact.
            constexpr float w = 0.1f;
            const float edge = f * (1 + w) - w;
            const float solid = std::clamp(edge, 0.0f, 1.0f);
            const float end = std::clamp(edge + w, 0.0f, 1.0f);
            auto alpha = [&](float s) { return std::clamp((edge + w - s) / w, 0.0f, 1.0f); };
            if (solid > 0) {
                if (vertical)
                    pushRect(q, 0, 1, 0, solid, color, 1, 1, true, v, idx);
                else
                    pushRect(q, 0, solid, 0, 1, color, 1, 1, false, v, idx);
            }
            if (end > solid) {
                if (vertical)
                    pushRect(q, 0, 1, solid, end, color, alpha(solid), alpha(end), true, v, idx);
                else
                    pushRect(q, solid, end, 0, 1, color, alpha(solid), alpha(end), false, v, idx);
            }
            return;
        }
        case Effect::Sin: {
            // A wave across the sprite: "_Round" periods, "_Range" of its height.
            const float range = m ? m->getFloat("_Range", 0.05f) : 0.05f;
            const float rounds = m ? m->getFloat("_Round", 1) : 1.0f;
            const float phase = wavePhase(m, time);
            const bool vertical = keyword(shaders::kMathV) && !keyword(shaders::kMathH);
            constexpr int kSegments = 16;
            const Vec2 across =
                vertical ? c.corners[1] - c.corners[0] : c.corners[3] - c.corners[0];
            const SDL_Color col = toSdl(color);
            const int base = static_cast<int>(v.size());
            for (int i = 0; i <= kSegments; ++i) {
                const float a = static_cast<float>(i) / kSegments;
                const float off = range * std::sin(2 * kPi * (rounds * a + phase));
                for (int side = 0; side < 2; ++side) {
                    const float s = vertical ? static_cast<float>(side) : a;
                    const float t = vertical ? a : static_cast<float>(side);
                    pushVertex(v, q.at(s, t) + across * off, col, q.uv(s, t));
                }
            }
            for (int i = 0; i < kSegments; ++i) {
                const int a = base + i * 2;
                for (int k : {0, 1, 3, 0, 3, 2}) idx.push_back(a + k);
            }
            return;
        }
        case Effect::Luminance: {
            const float lum = m ? m->getFloat("_Luminance", 1) : 1.0f;
            // Up to 1 it darkens; the part above 1 is added by a second pass.
            const float k = std::clamp(lum, 0.0f, 1.0f);
            color = {color.r * k, color.g * k, color.b * k, color.a};
            break;
        }
        default:
            break;
    }
    pushRect(q, 0, 1, 0, 1, color, 1, 1, false, v, idx);
}

namespace {
// Alpha at an offset from the centre (fractions of the target, y down).
float vignetteAt(Vec4 settings, float aspect, float du, float dt) {
    const float intensity = settings.x;
    const float smooth = std::max(settings.y, 0.001f);
    // The clear area shrinks as the intensity grows; beyond it the colour
    // fades in over `smooth` (in half-heights), smoothstepped.
    const float radius = std::max(0.0f, 1.0f - intensity) * 0.9f;
    const float dx = du * aspect * 2, dy = dt * 2;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = std::clamp((d - radius) / smooth, 0.0f, 1.0f);
    return a * a * (3 - 2 * a);
}
}  // namespace

float vignetteAlpha(const Material& m, Vec2 size, float u, float t) {
    const Vec4 center = m.getVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    // The centre is in screen fractions, y down like the camera's screen points.
    return vignetteAt(m.getVector("_Vignette_Settings", {1, 0.01f, 0, 0}), aspect, u - center.x,
                      t - center.y);
}

std::shared_ptr<Texture> makeVignetteTexture(const Material& m, Vec2 size) {
    const Color color = m.getColor("_Vignette_Color", Color::black());
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    // Even sides: the picture is the same in its four quarters, so one is
    // worked out and mirrored (a fading vignette makes one every frame).
    const int w = std::max(2, static_cast<int>(size.x / 2)) & ~1,
              h = std::max(2, static_cast<int>(size.y / 2)) & ~1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const Uint8 r = c8(color.r), g = c8(color.g), b = c8(color.b);
    const Vec4 settings = m.getVector("_Vignette_Settings", {1, 0.01f, 0, 0});
    auto put = [&](int x, int y, Uint8 a) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int y = 0; y < h / 2; ++y) {
        const float dt = (y + 0.5f) / h * 2 - 1;
        for (int x = 0; x < w / 2; ++x) {
            const Uint8 a = c8(color.a * vignetteAt(settings, aspect, (x + 0.5f) / w * 2 - 1, dt));
            put(x, y, a), put(w - 1 - x, y, a), put(x, h - 1 - y, a), put(w - 1 - x, h - 1 - y, a);
        }
    }
    SDL_UnlockSurface(s);
    return std::make_shared<Texture>(s, "vignette");
}

Rect vignetteWindow(const Material& m) {
    const Vec4 center = m.getVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    const float cx = std::clamp(center.x, 0.0f, 1.0f), cy = std::clamp(center.y, 0.0f, 1.0f);
    // The texture spans offsets -1..1 from the centre; the target spans -c..1-c.
    return {(1 - cx) / 2, (1 - cy) / 2, 0.5f, 0.5f};
}

}  // namespace eng::render
