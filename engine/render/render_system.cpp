/*
 * Builds and draws each frame. renderFrame gathers sprites, meshes, particles, other draw sources
 * and overlay rectangles as DrawCommands, sorts small key and index pairs once, then walks them
 * camera by camera. submitRange merges neighbours that look alike into one open batch, and
 * flushBatch hands that batch to the active backend. The command, vertex and index buffers are
 * members reused from frame to frame, so pointers into them hold only until the next append or
 * clear. Screenshots are written after the frame has ended.
 */
#include "engine/render/render_system.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/small_sort.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace eng::render {

namespace registry {
// The lists are function-local statics, built on first use, so a component may register without
// depending on the initialisation order of other source files.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> v;
    return v;
}
std::vector<SpriteRenderer*>& sprites() {
    static std::vector<SpriteRenderer*> v;
    return v;
}
std::vector<DrawSource*>& sources() {
    static std::vector<DrawSource*> v;
    return v;
}
std::vector<MeshRenderer*>& meshes() {
    static std::vector<MeshRenderer*> v;
    return v;
}
// The first serial handed out is 1, so 0 marks a component that has not been enabled yet.
std::uint32_t nextSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}
}  // namespace registry

namespace overlay {
namespace {
// One queued rectangle. With `screen` set, `rect` is ignored and the frame's size is filled in by
// renderFrame, because the size is known only once the frame begins.
struct Item {
    Rect rect;
    Color color;
    bool screen;
};
std::vector<Item>& items() {
    static std::vector<Item> v;
    return v;
}
}  // namespace
void fillRect(Rect r, Color c) {
    items().push_back({r, c, false});
}
void fillScreen(Color c) {
    items().push_back({{}, c, true});
}
}  // namespace overlay

// A camera's pass is its index in this frame's depth-sorted list. The result is -1 for null, for a
// camera that is not in the list, and before the list is set.
int FrameBuilder::passOf(const Camera* camera) const {
    if (!camera || !cameras_) return -1;
    for (size_t i = 0; i < cameras_->size(); ++i)
        if ((*cameras_)[i] == camera) return static_cast<int>(i);
    return -1;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::filesystem::path dir)
    : backend_(std::move(backend)), screenshotDir_(std::move(dir)) {
    // backend_ is kept non-null here and in swapBackend, so the drawing code calls it without
    // checking.
    if (!backend_) backend_ = makeNullBackend();
    active_ = backend_.get();
}

RenderSystem::~RenderSystem() {
    // Nothing is saved unless a frame reached the real backend; frames sent to the idle one do not
    // set drewFrame_.
    if (!screenshotDir_.empty() && drewFrame_) {
        SDL_Surface* s = backend_->capture();
        if (s) {
            writePng(s, screenshotDir_ / "last_frame.png");
            SDL_FreeSurface(s);
        }
    }
}

// The caller receives ownership of the previous backend. Passing null installs the null backend
// instead of leaving none.
std::unique_ptr<RenderBackend> RenderSystem::swapBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) backend = makeNullBackend();
    std::swap(backend, backend_);
    return backend;
}

void RenderSystem::frame(Phase phase) {
    if (phase == Phase::Render) renderFrame();
}

// Only queues the name; renderFrame takes the picture. True means queued, not written, since the
// capture or the file can still fail later.
bool RenderSystem::requestScreenshot(const std::string& name) {
    // With no slashes and no leading dot, the name cannot lead out of the screenshot folder.
    // "shot_1.v2" passes, while ".hidden", "a/b" and a name of 101 characters do not.
    const bool safe =
        !name.empty() && name.size() <= 100 && name[0] != '.' &&
        std::all_of(name.begin(), name.end(), [](char c) {
            // The cast matters: isalnum is undefined for negative values, which a plain char can
            // hold for non-ASCII bytes.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
        });
    if (!safe) {
        log::error("Screenshot name '", name,
                   "' refused: use letters, digits, '-', '_' and '.' only");
        return false;
    }
    if (screenshotDir_.empty()) {
        log::warn("Screenshot '", name, "' asked for without --screenshot-dir; not written");
        return false;
    }
    pendingShots_.push_back(name);
    return true;
}

// Writes to a temporary file beside the target and renames it, so a program watching the folder
// does not pick up a half-written picture under the final name. The surface stays the caller's to
// free.
bool RenderSystem::writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    if (IMG_SavePNG(surface, tmp.string().c_str()) != 0) {
        log::error(file.string(), ": cannot write the screenshot: ", IMG_GetError());
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        log::error(file.string(), ": cannot write the screenshot: ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {

// Stable least-significant-digit radix sort on the 16-byte keys. One pass
// counts every digit; digits all keys share (most of them in a typical frame)
// are skipped. A few dozen commands are cheaper to compare-sort: keys with
// their index are unique, so the order is the same.
void sortDraws(std::vector<std::pair<SortKey, std::uint32_t>>& v,
               std::vector<std::pair<SortKey, std::uint32_t>>& tmp) {
    constexpr size_t kCompareBelow = 256;
    if (v.size() < kCompareBelow) {
        std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
        });
        return;
    }
    // Digits 0 to 7 are the bytes of `lo` and 8 to 15 those of `hi`, lowest first. Digit 9, for
    // example, is bits 8 to 15 of `hi`.
    auto digitOf = [](const SortKey& k, int digit) {
        return static_cast<size_t>(((digit >= 8 ? k.hi : k.lo) >> ((digit % 8) * 8)) & 0xff);
    };
    static thread_local std::uint32_t count[16][256];
    std::memset(count, 0, sizeof count);
    // Counting once up front is enough: the passes reorder the entries but do not change how often
    // a digit value occurs.
    for (auto& e : v)
        for (int d = 0; d < 16; ++d) ++count[d][digitOf(e.first, d)];
    tmp.resize(v.size());
    for (int digit = 0; digit < 16; ++digit) {
        std::uint32_t* c = count[digit];
        // If the first key's digit value is counted v.size() times, all keys share it and the pass
        // would move nothing. v[0] exists because short lists have returned above.
        if (c[digitOf(v[0].first, digit)] == v.size()) continue;
        // Turns counts into start positions: counts 2, 0, 3 become 0, 2, 2.
        std::uint32_t sum = 0;
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t n = c[i];
            c[i] = sum;
            sum += n;
        }
        // Going forward keeps entries with equal digits in their earlier order. Later passes rely
        // on this to preserve the work of the lower digits.
        for (auto& e : v) tmp[c[digitOf(e.first, digit)]++] = e;
        // After the swap `v` holds the newest order, so the result is in `v` however many passes
        // were skipped.
        v.swap(tmp);
    }
}

}  // namespace

// Adds one command per visible tile for each camera that sees the sprite. It also fills views_,
// which collectMeshes reads, so it has to run first in the frame.
void RenderSystem::collectSprites(const std::vector<Camera*>& cameras, World& world) {
    const Rect target{0, 0, size_.x, size_.y};
    std::vector<View>& views = views_;
    views.clear();
    // Views keep the order of `cameras`, so the index `ci` below is also the pass number in the
    // sort key.
    for (Camera* c : cameras) {
        const Vec3 p = c->transform().position();
        views.push_back(
            {p, c->pixelsPerUnit(), c->cullingMaskBits, p.z + c->nearClip, p.z + c->farClip});
    }
    for (SpriteRenderer* r : registry::sprites()) {
        if (!r->sprite || !r->sprite->texture || r->object().world() != &world) continue;
        const Sprite& sp = *r->sprite;
        const Mat4& m = r->object().transform().localToWorld();
        const Vec2 size = r->drawnSize();
        const Vec2 lo{-sp.pivot.x * size.x, -sp.pivot.y * size.y};
        const float z = m.translation().z;
        const int layer = r->sortingLayerIndex();
        const Material* mat = r->material.get();
        const Effect effect = mat ? mat->effect() : Effect::Default;
        // `mat` is not null when the effect is Ui, because a missing material gives Default.
        const bool gray = effect == Effect::Ui && mat->isKeywordEnabled(shaders::kGrayKeyword);
        const float tw = static_cast<float>(sp.texture->width()),
                    th = static_cast<float>(sp.texture->height());
        bool seen = false;
        for (size_t ci = 0; ci < views.size(); ++ci) {
            const View& view = views[ci];
            // The mask keeps the shift within 32 bits. Depth is tested at the object's origin
            // alone, so a sprite is inside or outside the clip range as a whole.
            if (!(view.mask & (1u << (r->object().layer() & 31))) || z < view.nearZ ||
                z > view.farZ)
                continue;
            const Vec3 cp = view.position;
            const float ppu = view.ppu;
            auto toScreen = [&](Vec2 local) {
                const Vec3 w = m.transformPoint({local.x, local.y, 0});
                // World y runs up and screen y down, with the camera at the centre. On an 800 by
                // 600 target at 100 pixels per unit, a point one unit right of and one above the
                // camera lands at (500, 200).
                return Vec2{(w.x - cp.x) * ppu + size_.x / 2, size_.y / 2 - (w.y - cp.y) * ppu};
            };
            // Tiles of the sprite's own size cover a tiled area; the last ones are cut.
            const Vec2 tile = r->drawMode == DrawMode::Tiled ? sp.sizeInUnits() : size;
            // The small subtraction stops rounding noise from adding a sliver: a ratio of 3.00001
            // still gives 3 tiles. A ratio of 2.5 also gives 3, the last one cut. The count stays
            // between 1 and 256 per axis.
            const int nx =
                r->drawMode == DrawMode::Tiled && tile.x > 0
                    ? std::clamp(static_cast<int>(std::ceil(size.x / tile.x - 1e-4f)), 1, 256)
                    : 1;
            const int ny =
                r->drawMode == DrawMode::Tiled && tile.y > 0
                    ? std::clamp(static_cast<int>(std::ceil(size.y / tile.y - 1e-4f)), 1, 256)
                    : 1;
            for (int ty = 0; ty < ny; ++ty)
                for (int tx = 0; tx < nx; ++tx) {
                    const float x0 = lo.x + tx * tile.x, y0 = lo.y + ty * tile.y;
                    const float x1 = std::min(x0 + tile.x, lo.x + size.x),
                                y1 = std::min(y0 + tile.y, lo.y + size.y);
                    // The share of the tile left after the cut. With tiles 1 wide over a width of
                    // 2.5, the third runs from 2 to 2.5 and fx is 0.5.
                    const float fx = tile.x > 0 ? (x1 - x0) / tile.x : 1,
                                fy = tile.y > 0 ? (y1 - y0) / tile.y : 1;
                    DrawCommand c;
                    c.corners[0] = toScreen({x0, y0});
                    c.corners[1] = toScreen({x1, y0});
                    c.corners[2] = toScreen({x1, y1});
                    c.corners[3] = toScreen({x0, y1});
                    // The corners may be rotated, so the cull uses their bounding box. It can keep
                    // a tile that lies just outside, but does not drop one that shows.
                    float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
                    for (auto& p : c.corners) {
                        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                    }
                    if (maxX < target.x || minX > target.w || maxY < target.y || minY > target.h)
                        continue;
                    seen = true;
                    float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.w * fx) / tw;
                    // A cut tile loses its top, and v runs down the picture, so the cut raises v0.
                    // For a rect at y 0, 32 high, in a texture 64 high, fy 0.5 gives v from 0.25
                    // to 0.5.
                    float v0 = (sp.rect.y + sp.rect.h * (1 - fy)) / th,
                          v1 = (sp.rect.y + sp.rect.h) / th;
                    // Swapping the coordinates mirrors the picture inside each tile; the corners
                    // and the culling stay the same.
                    if (r->flipX) std::swap(u0, u1);
                    if (r->flipY) std::swap(v0, v1);
                    c.u0 = u0, c.u1 = u1, c.v0 = v0, c.v1 = v1;
                    c.texture = sp.texture.get();
                    c.material = mat;
                    c.effect = effect;
                    c.gray = gray;
                    c.color = r->color;
                    c.key = makeSortKey(static_cast<int>(ci), layer, r->sortingOrder, z - cp.z,
                                        r->serial());
                    commands_.push_back(c);
                }
        }
        // Counts a sprite once when no camera shows it, not once per camera. Sprites skipped at
        // the top of the loop are not counted.
        if (!seen) ++stats_.culled;
    }
}

// Adds one command per camera for each mesh and leaves the grid to appendGeometry, so the cull
// here looks at the outer rectangle alone. Uses the views_ that collectSprites filled this frame.
void RenderSystem::collectMeshes(World& world) {
    for (MeshRenderer* r : registry::meshes()) {
        const Texture* tex = r->drawnTexture();
        if (!tex || r->object().world() != &world || r->size.x <= 0 || r->size.y <= 0) continue;
        const Mat4& m = r->object().transform().localToWorld();
        const Vec2 lo{-r->pivot.x * r->size.x, -r->pivot.y * r->size.y};
        const float z = m.translation().z;
        const int layer = r->sortingLayerIndex();
        const Material* mat = r->material.get();
        bool seen = false;
        for (size_t ci = 0; ci < views_.size(); ++ci) {
            const View& view = views_[ci];
            if (!(view.mask & (1u << (r->object().layer() & 31))) || z < view.nearZ ||
                z > view.farZ)
                continue;
            auto toScreen = [&](Vec2 local) {
                const Vec3 w = m.transformPoint({local.x, local.y, 0});
                return Vec2{(w.x - view.position.x) * view.ppu + size_.x / 2,
                            size_.y / 2 - (w.y - view.position.y) * view.ppu};
            };
            DrawCommand c;
            c.corners[0] = toScreen(lo);
            c.corners[1] = toScreen({lo.x + r->size.x, lo.y});
            c.corners[2] = toScreen({lo.x + r->size.x, lo.y + r->size.y});
            c.corners[3] = toScreen({lo.x, lo.y + r->size.y});
            float minX = c.corners[0].x, maxX = minX, minY = c.corners[0].y, maxY = minY;
            for (auto& p : c.corners) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            if (maxX < 0 || minX > size_.x || maxY < 0 || minY > size_.y) continue;
            seen = true;
            c.texture = tex;
            c.material = mat;
            c.effect = mat ? mat->effect() : Effect::Default;
            c.gray = c.effect == Effect::Ui && mat->isKeywordEnabled(shaders::kGrayKeyword);
            c.color = r->color;
            // At least one cell each way, so a column or row count of zero or less still describes
            // a grid.
            c.gridColumns = std::max(1, r->columns);
            c.gridRows = std::max(1, r->rows);
            c.key = makeSortKey(static_cast<int>(ci), layer, r->sortingOrder, z - view.position.z,
                                r->serial());
            commands_.push_back(c);
        }
        if (!seen) ++stats_.culled;
    }
}

// Turns live particles into one quad each per camera. Positions are taken as world coordinates;
// the emitter supplies the layer, order and sprite.
void RenderSystem::collectParticles(const std::vector<Camera*>& cameras, World& world) {
    auto* runner = world.system<ParticleRunner>();
    if (!runner) return;
    std::vector<const ParticleEmitter*>& emitters = emitters_;
    emitters.clear();
    runner->collect(emitters);
    for (const ParticleEmitter* e : emitters) {
        if (e->particles().empty()) continue;
        const Sprite* sp = nullptr;
        if (!e->sprite.empty()) {
            auto it = particleSprites_.find(e->sprite);
            // The result is stored even when loading fails, so a missing sprite is not loaded
            // again each frame.
            if (it == particleSprites_.end())
                it = particleSprites_.emplace(e->sprite, loadSprite(world.resources(), e->sprite))
                         .first;
            sp = it->second && it->second->texture ? it->second.get() : nullptr;
            if (!sp) continue;  // reported once by the loader
        }
        const int layer = world.settings().sortingLayerIndex(e->sortingLayer);
        const unsigned layerBit = 1u << (e->object().layer() & 31);
        // Used as they are when the emitter names no sprite: a square quad without a texture, in
        // the particle's colour.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
        if (sp) {
            const float tw = static_cast<float>(sp->texture->width()),
                        th = static_cast<float>(sp->texture->height());
            u0 = sp->rect.x / tw, u1 = (sp->rect.x + sp->rect.w) / tw;
            v0 = sp->rect.y / th, v1 = (sp->rect.y + sp->rect.h) / th;
            aspect = sp->rect.h > 0 ? sp->rect.w / sp->rect.h : 1;
        }
        for (size_t ci = 0; ci < cameras.size(); ++ci) {
            const Camera& cam = *cameras[ci];
            if (!(cam.cullingMaskBits & layerBit)) continue;
            const Vec3 cp = cam.transform().position();
            const float ppu = cam.pixelsPerUnit();
            for (const Particle& p : e->particles()) {
                const float z = p.position.z;
                if (z < cp.z + cam.nearClip || z > cp.z + cam.farClip || p.size <= 0) continue;
                // A particle is `size` high and as wide as its sprite's aspect,
                // turned about its centre.
                const float hw = p.size * aspect * 0.5f * ppu, hh = p.size * 0.5f * ppu;
                const Vec2 c{(p.position.x - cp.x) * ppu + size_.x / 2,
                             size_.y / 2 - (p.position.y - cp.y) * ppu};
                const float rad = p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
                // Screen y runs down, so a counter-clockwise turn negates y.
                auto corner = [&](float x, float y) {
                    return Vec2{c.x + x * cs - y * sn, c.y - (x * sn + y * cs)};
                };
                // The half sides added together are never less than the distance to a corner,
                // whatever the rotation. For 3 and 4 the corner is 5 away and the reach is 7, so
                // the test needs no rotated corners and drops nothing visible.
                const float reach = std::abs(hw) + std::abs(hh);
                if (c.x + reach < 0 || c.x - reach > size_.x || c.y + reach < 0 ||
                    c.y - reach > size_.y)
                    continue;
                DrawCommand d;
                d.corners[0] = corner(-hw, -hh);
                d.corners[1] = corner(hw, -hh);
                d.corners[2] = corner(hw, hh);
                d.corners[3] = corner(-hw, hh);
                d.u0 = u0, d.u1 = u1, d.v0 = v0, d.v1 = v1;
                d.texture = sp ? sp->texture.get() : nullptr;
                d.color = p.color;
                // At equal layer, order and distance particles draw over sprites.
                d.key = makeSortKey(static_cast<int>(ci), layer, e->sortingOrder, z - cp.z,
                                    0xffffffffu);
                commands_.push_back(d);
            }
        }
    }
}

// Sends the open batch to the active backend and adds it to the statistics. Does nothing when no
// batch is open, so callers may flush freely.
void RenderSystem::flushBatch() {
    if (!open_.active) return;
    open_.active = false;
    const int nv = static_cast<int>(vertices_.size() - open_.vStart);
    const int ni = static_cast<int>(indices_.size() - open_.iStart);
    if (ni == 0) return;
    // Indices were written against the whole buffer; make them batch-relative.
    for (size_t i = open_.iStart; i < indices_.size(); ++i)
        indices_[i] -= static_cast<int>(open_.vStart);
    BatchDraw b;
    b.texture = open_.texture;
    b.gray = open_.gray;
    // Pointers are taken only now that the batch is complete, because appending can move the
    // buffers.
    b.vertices = vertices_.data() + open_.vStart;
    b.vertexCount = nv;
    b.indices = indices_.data() + open_.iStart;
    b.indexCount = ni;
    active_->draw(b);
    ++stats_.batches;
    stats_.vertices += nv;
    double area = 0;
    for (int i = 0; i + 2 < ni; i += 3) {
        const SDL_FPoint a = b.vertices[b.indices[i]].position,
                         p = b.vertices[b.indices[i + 1]].position,
                         q = b.vertices[b.indices[i + 2]].position;
        // Half the cross product is the triangle's area: (0,0), (10,0), (0,10) gives 50. Overlaps
        // and parts off the screen count too, so `pixels` measures fill work rather than covered
        // pixels.
        area += std::abs((p.x - a.x) * (q.y - a.y) - (q.x - a.x) * (p.y - a.y)) / 2;
    }
    stats_.pixels += area;
    if (open_.effect == Effect::Luminance && open_.material) {
        // A `_Luminance` of 1.5 leaves 0.5, so a channel of 200 is added again as 100. At 1 or
        // below there is no second draw.
        const float extra = open_.material->getFloat("_Luminance", 1) - 1;
        if (extra > 0) {
            // Brighter than the picture: add it again, scaled by the excess.
            std::vector<SDL_Vertex>& add = additive_;
            // Works on a copy so the colours in vertices_ stay as they are. The batch-relative
            // indices fit the copy unchanged.
            add.assign(b.vertices, b.vertices + nv);
            for (auto& v : add) {
                auto scale = [&](Uint8 c) {
                    return static_cast<Uint8>(std::min(255.0f, c * extra));
                };
                v.color.r = scale(v.color.r), v.color.g = scale(v.color.g),
                v.color.b = scale(v.color.b);
            }
            b.vertices = add.data();
            b.additive = true;
            active_->draw(b);
            ++stats_.batches;
            stats_.pixels += area;
        }
    }
}

// Draws order_[begin, end) in sorted order, merging only neighbours, since joining draws further
// apart would change what covers what.
void RenderSystem::submitRange(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands_[order_[i].second];
        // The plain comparisons come first and spare most mismatches the comparison of material
        // parameters. A batch keeps its first material, which can stand for the rest because
        // sameLook found them equal.
        const bool same = open_.active && open_.texture == c.texture && open_.gray == c.gray &&
                          open_.effect == c.effect && sameLook(open_.material, c.material);
        if (!same) {
            // Flush before recording the new start: flushBatch takes everything up to the end of
            // the buffers as the old batch.
            flushBatch();
            open_ = {true,       c.texture,        c.gray,         c.effect,
                     c.material, vertices_.size(), indices_.size()};
        }
        appendGeometry(c, time_, vertices_, indices_);
        ++stats_.sprites;
    }
    // Nothing stays open past the range, so these draws reach the backend before a following
    // vignette or the next camera's clear.
    flushBatch();
}

// While `wanted` returns false, frames go to a null backend, unless a screenshot is pending. An
// empty function restores drawing on every frame.
void RenderSystem::drawOnlyWhen(std::function<bool()> wanted) {
    drawWanted_ = std::move(wanted);
    if (drawWanted_ && !idle_) idle_ = makeNullBackend();
}

void RenderSystem::renderFrame() {
    World* world = World::current();
    stats_ = {};
    // The frame is built either way, so what the game computes for drawing
    // is the same; only the pixels are skipped.
    active_ = drawWanted_ && pendingShots_.empty() && !drawWanted_() ? idle_.get() : backend_.get();
    size_ = active_->beginFrame();
    // The backend's counter runs on across frames, so the frame's uploads are the difference taken
    // at the end.
    const int uploadsBefore = active_->uploads();
    commands_.clear();
    order_.clear();
    vertices_.clear();
    indices_.clear();
    if (!world) return;
    time_ = static_cast<float>(world->time().timeSinceLevelLoad);

    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    for (Camera* c : registry::cameras())
        if (c->object().world() == world) cameras.push_back(c);
    // Lower depth draws first, and the stable sort keeps cameras of equal depth in registration
    // order.
    stableSortSmall(cameras.begin(), cameras.end(),
                    [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Camera indices serve as pass numbers, so they must stay below kOverlayPass.
    if (cameras.size() > kOverlayPass) cameras.resize(kOverlayPass);
    stats_.cameras = static_cast<int>(cameras.size());

    collectSprites(cameras, *world);
    collectMeshes(*world);
    collectParticles(cameras, *world);
    // Lends the sources this frame's commands and cameras by pointer, so they append to the same
    // list and are sorted with everything else.
    FrameBuilder fb;
    fb.size_ = size_;
    fb.time_ = time_;
    fb.cameras_ = &cameras;
    fb.commands_ = &commands_;
    for (DrawSource* s : registry::sources()) s->collectDraws(fb);
    // With the other key parts equal, this counter keeps rectangles in the order they were queued,
    // later ones on top.
    std::uint32_t seq = 0;
    for (auto& item : overlay::items()) {
        DrawCommand c;
        const Rect r = item.screen ? Rect{0, 0, size_.x, size_.y} : item.rect;
        c.corners[0] = {r.x, r.y + r.h};
        c.corners[1] = {r.x + r.w, r.y + r.h};
        c.corners[2] = {r.x + r.w, r.y};
        c.corners[3] = {r.x, r.y};
        c.color = item.color;
        c.key = makeSortKey(kImmediatePass, 0, 0, 0, seq++);
        commands_.push_back(c);
    }
    // Rectangles last one frame; callers queue them again for the next.
    overlay::items().clear();

    // The one sort of the frame.
    order_.reserve(commands_.size());
    // Only keys and indices are sorted while the commands stay put. Commands must not be added or
    // reordered after this, or the indices would point at the wrong ones.
    for (std::uint32_t i = 0; i < commands_.size(); ++i) order_.emplace_back(commands_[i].key, i);
    sortDraws(order_, sortScratch_);

    // No camera means no clear in the loop below, so the previous picture would remain under the
    // overlay.
    if (cameras.empty()) active_->clear(Color::black());
    size_t at = 0;
    // Finds where the given pass ends, scanning on from `at`. This works because the pass leads
    // the sort order and earlier passes are already consumed.
    auto passEnd = [&](int pass) {
        size_t e = at;
        while (e < order_.size() && order_[e].first.pass() <= pass) ++e;
        return e;
    };
    for (size_t ci = 0; ci < cameras.size(); ++ci) {
        const Camera& cam = *cameras[ci];
        // With other clear flags the camera draws over what earlier cameras left.
        if (cam.clearFlags == ClearFlags::SolidColor) active_->clear(cam.backgroundColor);
        const size_t e = passEnd(static_cast<int>(ci));
        submitRange(at, e);
        at = e;
        if (cam.postEffect && cam.postEffect->effect() == Effect::Vignette) {
            // Kept as a texture until its colour, settings or the size change;
            // a moving centre only moves the part of it drawn.
            const Material& pe = *cam.postEffect;
            const Color color = pe.getColor("_Vignette_Color", Color::black());
            const Vec4 settings = pe.getVector("_Vignette_Settings", {1, 0.01f, 0, 0});
            if (!vignette_ || vignetteSize_ != size_ || vignetteColor_ != color ||
                vignetteSettings_ != settings) {
                vignetteColor_ = color;
                vignetteSettings_ = settings;
                vignetteSize_ = size_;
                vignette_ = makeVignetteTexture(pe, size_);
            }
            // The part of the kept texture to show, in texture coordinates. It is worked out each
            // frame, apart from the cache check above.
            const Rect win = vignetteWindow(pe);
            DrawCommand c;
            c.corners[0] = {0, size_.y};
            c.corners[1] = {size_.x, size_.y};
            c.corners[2] = {size_.x, 0};
            c.corners[3] = {0, 0};
            c.u0 = win.x, c.u1 = win.x + win.w, c.v0 = win.y, c.v1 = win.y + win.h;
            c.texture = vignette_.get();
            // This quad is not in order_, so its batch is opened and flushed by hand. submitRange
            // has just closed its own batch, and no open one is overwritten here.
            open_ = {true,    c.texture,        false,          Effect::Default,
                     nullptr, vertices_.size(), indices_.size()};
            appendGeometry(c, time_, vertices_, indices_);
            flushBatch();
        }
    }
    // Whatever sorts after the camera passes, such as the overlay rectangles, goes on top of all
    // cameras and their vignettes.
    submitRange(at, order_.size());
    stats_.uploads = active_->uploads() - uploadsBefore;
    active_->endFrame();
    lastFrameDrawn_ = active_ == backend_.get();
    if (lastFrameDrawn_) drewFrame_ = true;

    if (!pendingShots_.empty()) {
        // One capture serves all the names queued. Names queued before the frame began made it use
        // the real backend, so the picture is of this frame.
        if (SDL_Surface* s = backend_->capture()) {
            for (auto& name : pendingShots_) writePng(s, screenshotDir_ / (name + ".png"));
            SDL_FreeSurface(s);
        } else {
            log::warn("This renderer cannot take screenshots");
        }
        // Cleared on failure as well, so a request is tried once and does not keep forcing real
        // drawing.
        pendingShots_.clear();
    }
}

}  // namespace eng::render
