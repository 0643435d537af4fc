/*
 * Turns draw commands into SDL vertices and triangle indices, and computes the vignette picture.
 * appendGeometry picks a shape by effect: cut effects shorten the quad, the wave slices it into
 * strips, and the rest draw it whole. Most shapes go through Quad, which maps fractions across and
 * up the picture to a pixel position and a texture coordinate together, so cutting a quad also
 * crops its picture. Output is appended to the caller's buffers, so indices are offset by the
 * vertices already there.
 */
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

}  // namespace

void appendGeometry(const DrawCommand& c, float time, std::vector<SDL_Vertex>& v,
                    std::vector<int>& idx) {
    if (c.mapUv) {
        const int base = static_cast<int>(v.size());
        const SDL_Color col = toSdl(c.color);
        const Rect& f = c.uvFrame;
        for (const Vec2& p : c.corners) {
            // Finds where the corner lies in the frame: with x = 100 and width 50, a corner at 125
            // gives 0.5. A frame without width or height gives 0 instead of dividing by zero.
            const float s = f.w != 0 ? (p.x - f.x) / f.w : 0, t = f.h != 0 ? (p.y - f.y) / f.h : 0;
            // Clamped: rounding at the edges must not leave the texture.
            pushVertex(v, p, col,
                       {lerp(c.u0, c.u1, std::clamp(s, 0.0f, 1.0f)),
                        lerp(c.v0, c.v1, std::clamp(t, 0.0f, 1.0f))});
        }
        // When a triangle repeats its last corner, the second of these triangles has no area and
        // draws nothing.
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        return;
    }
    const Quad q{c};
    const Material* m = c.material;
    // Without a material every keyword counts as off, which makes the effects horizontal.
    auto keyword = [&](std::string_view k) { return m && m->isKeywordEnabled(k); };
    Color color = c.color;
    switch (c.effect) {
        case Effect::CutUv:
        case Effect::CutUvAlpha: {
            // A missing material or property means full, so the sprite is drawn uncut.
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
            // A fill of 0.5 puts the edge at 0.45: opaque up to there, fading to nothing at 0.55.
            // A fill of 0 gives an edge of -0.1 and draws nothing; a fill of 1 gives 1 and leaves
            // no band.
            const float edge = f * (1 + w) - w;
            const float solid = std::clamp(edge, 0.0f, 1.0f);
            const float end = std::clamp(edge + w, 0.0f, 1.0f);
            // Evaluated at the clamped ends, so a band partly off the sprite keeps its slope: at a
            // fill of 0.05 the edge is -0.045 and the band starts at alpha 0.55, not 1.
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
            const float phase = time + (m ? m->getFloat("_CustomTime", 0) : 0.0f);
            const bool vertical = keyword(shaders::kMathV) && !keyword(shaders::kMathH);
            constexpr int kSegments = 16;
            // Left at its full length, so the offset is a fraction of the sprite's own height, or
            // of its width for a vertical wave, and follows its rotation.
            const Vec2 across =
                vertical ? c.corners[1] - c.corners[0] : c.corners[3] - c.corners[0];
            const SDL_Color col = toSdl(color);
            const int base = static_cast<int>(v.size());
            for (int i = 0; i <= kSegments; ++i) {
                const float a = static_cast<float>(i) / kSegments;
                // The phase is in whole periods, so the wave repeats each time `time` grows by 1.
                // With one round, phase 0 and range 0.05, the point a quarter of the way along
                // moves by the full 0.05.
                const float off = range * std::sin(2 * kPi * (rounds * a + phase));
                for (int side = 0; side < 2; ++side) {
                    const float s = vertical ? static_cast<float>(side) : a;
                    const float t = vertical ? a : static_cast<float>(side);
                    // The texture coordinate belongs to the unshifted point, so the picture bends
                    // with the strip.
                    pushVertex(v, q.at(s, t) + across * off, col, q.uv(s, t));
                }
            }
            // Each segment joins its pair of vertices to the next pair, so 17 pairs make 16
            // segments of two triangles.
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
            // Alpha is left alone: 0.5 halves the colour but not the opacity, and 1.5 leaves the
            // colour unchanged here.
            color = {color.r * k, color.g * k, color.b * k, color.a};
            break;
        }
        default:
            break;
    }
    pushRect(q, 0, 1, 0, 1, color, 1, 1, false, v, idx);
}

float vignetteAlpha(const Material& m, Vec2 size, float u, float t) {
    const Vec4 center = m.getVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    const Vec4 settings = m.getVector("_Vignette_Settings", {1, 0.01f, 0, 0});
    const float intensity = settings.x;
    // The floor avoids dividing by zero for a hard edge.
    const float smooth = std::max(settings.y, 0.001f);
    // The clear area shrinks as the intensity grows; beyond it the colour
    // fades in over `smooth` (in half-heights), smoothstepped.
    const float radius = std::max(0.0f, 1.0f - intensity) * 0.9f;
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    // The centre is in screen fractions, y down like the camera's screen points.
    const float dx = (u - center.x) * aspect * 2, dy = (t - center.y) * 2;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = std::clamp((d - radius) / smooth, 0.0f, 1.0f);
    // For intensity 0.5 and smoothness 1 the radius is 0.45; a point 0.7 half-heights from the
    // centre gives 0.25, eased to about 0.16.
    return a * a * (3 - 2 * a);
}

std::shared_ptr<Texture> makeVignetteTexture(const Material& m, Vec2 size) {
    const Color color = m.getColor("_Vignette_Color", Color::black());
    // A quarter per side means a sixteenth of the pixels: 1920x1080 becomes 480x270. Tiny targets
    // still get one pixel.
    const int w = std::max(1, static_cast<int>(size.x / 4)),
              h = std::max(1, static_cast<int>(size.y / 4));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, hence the added 0.5.
            const float a = vignetteAlpha(m, size, (x + 0.5f) / w, (y + 0.5f) / h);
            Uint8* p = row + x * 4;
            // RGBA32 is R, G, B, A in memory on any byte order. Only the alpha varies across the
            // picture.
            p[0] = c8(color.r), p[1] = c8(color.g), p[2] = c8(color.b), p[3] = c8(color.a * a);
        }
    }
    SDL_UnlockSurface(s);
    return std::make_shared<Texture>(s, "vignette");
}

}  // namespace eng::render
