// One frame's draws: commands with a sort key, sorted once, then cut into
// batches of the same texture and look.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng::render {

// Pass (camera, then overlay canvases, then the immediate GUI), sorting
// layer, order in layer, distance from the camera (far first), sequence.
struct SortKey {
    std::uint64_t hi = 0, lo = 0;
    bool operator<(const SortKey& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    int pass() const { return static_cast<int>(hi >> 56); }
};

inline SortKey makeSortKey(int pass, int layer, int order, float distance, std::uint32_t seq) {
    std::uint32_t bits;
    std::memcpy(&bits, &distance, 4);
    // Floats to an unsigned order, then reversed so farther sorts first.
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    const std::uint64_t far = ~bits & 0xffffffffu;
    SortKey k;
    k.hi = (static_cast<std::uint64_t>(pass & 0xff) << 56) |
           (static_cast<std::uint64_t>(layer & 0xff) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(order) ^ 0x80000000u) << 16);
    k.lo = (far << 32) | seq;
    return k;
}

inline constexpr int kOverlayPass = 250;
inline constexpr int kImmediatePass = 255;

// A quad in target pixels (y down). Corners: bottom-left, bottom-right,
// top-right, top-left of the picture.
struct DrawCommand {
    SortKey key;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    Effect effect = Effect::Default;
    bool gray = false;
    Vec2 corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0,v1 at bottom-left; u1,v0 at top-right
    Color color;
    // When set, each corner's texture coordinate comes from where it lies in
    // `uvFrame` (target pixels spanning u0..u1, v0..v1), so the corners may
    // make any shape (a triangle repeats its last corner). Effects are not applied.
    bool mapUv = false;
    Rect uvFrame;
    // A mesh: the quad cut into a grid of this many cells (0: a plain quad).
    // Under the wave its texture coordinates move inside fixed edges.
    int gridColumns = 0, gridRows = 0;
};

struct FrameStats {
    int sprites = 0;  // commands drawn
    int culled = 0;   // sprite renderers outside every camera
    int batches = 0;  // submissions
    int vertices = 0;
    int cameras = 0;
    int uploads = 0;    // textures the back end sent to the driver this frame
    double pixels = 0;  // area of every triangle drawn, in target pixels (overdraw included)
};

// Appends the vertices and indices that draw one command with its effect.
void appendGeometry(const DrawCommand& c, float time, std::vector<SDL_Vertex>& vertices,
                    std::vector<int>& indices);

// The wave's phase: the material's "_CustomTime" when it has one (a
// component drives it), else the level's time. Never both added up.
float wavePhase(const Material* m, float time);

// The vignette post effect's alpha at a point of the target (fractions,
// y down).
float vignetteAlpha(const Material& m, Vec2 targetSize, float u, float t);
// The vignette round the middle of a texture twice the target's size (at a
// quarter of its resolution): the centre only moves where it is cut out
// (`vignetteWindow`), so a moving centre or camera needs no new texture.
std::shared_ptr<Texture> makeVignetteTexture(const Material& m, Vec2 targetSize);
// The texture coordinates of the target's corners in that texture: u0, v0
// (top-left) and u1, v1 (bottom-right). A centre off the target is taken at
// the nearest edge.
Rect vignetteWindow(const Material& m);

}  // namespace eng::render
