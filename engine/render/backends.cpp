#include <SDL_image.h>

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/backend.h"

namespace eng::render {
namespace {

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 2.0 gives 255.
Uint8 c8(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// SDL's software renderer draws two triangles that make an upright
// rectangle as one rectangle copy, which can flip a picture but not turn it:
// a sprite turned by a quarter (its corners land on exact rows and columns)
// showed mirrored instead of turned. Such a rectangle is a right angle whose
// picture runs across it the other way; its corner is moved a hundredth of a
// pixel, which no one sees and which keeps it drawn as the triangles it is.
bool turnedInItsCorner(const SDL_Vertex& r, const SDL_Vertex& p, const SDL_Vertex& q) {
    const SDL_Vertex* up = nullptr;      // the corner along r's column
    const SDL_Vertex* across = nullptr;  // the corner along r's row
    if (p.position.x == r.position.x && q.position.y == r.position.y)
        up = &p, across = &q;
    else if (q.position.x == r.position.x && p.position.y == r.position.y)
        up = &q, across = &p;
    else
        return false;
    // A copy keeps u down a column and v along a row.
    return up->tex_coord.x != r.tex_coord.x || across->tex_coord.y != r.tex_coord.y;
}

// The batch's vertices, or a copy in `scratch` with the corners of turned
// upright rectangles moved (see above).
const SDL_Vertex* withTurnedCornersMoved(const BatchDraw& b, std::vector<SDL_Vertex>& scratch) {
    const int count = b.indices ? b.indexCount : b.vertexCount;
    const SDL_Vertex* v = b.vertices;
    for (int i = 0; i + 2 < count; i += 3) {
        const int k[3] = {b.indices ? b.indices[i] : i, b.indices ? b.indices[i + 1] : i + 1,
                          b.indices ? b.indices[i + 2] : i + 2};
        for (int j = 0; j < 3; ++j) {
            const int r = k[j], p = k[(j + 1) % 3], q = k[(j + 2) % 3];
            if (!turnedInItsCorner(v[r], v[p], v[q])) continue;
            if (v != scratch.data()) {
                scratch.assign(b.vertices, b.vertices + b.vertexCount);
                v = scratch.data();
            }
            scratch[static_cast<size_t>(r)].position.x += 0.01f;
            scratch[static_cast<size_t>(r)].position.y += 0.01f;
            break;
        }
    }
    return v;
}

class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    Vec2 beginFrame() override { return screen::size(); }
    void clear(Color) override {}
    void draw(const BatchDraw& b) override {
        // Touch what a real submission reads, so headless timing stays honest.
        volatile float sink = 0;
        // The count check keeps an empty batch from reading index -1; volatile keeps the compiler
        // from removing the read.
        if (b.vertexCount > 0) sink = b.vertices[b.vertexCount - 1].position.x;
        (void)sink;
        ++submitted_;
    }
};

// Uploads textures on first use and forgets the ones no frame used lately
// (ids are never reused, so a stale entry is only memory).
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* r) : renderer_(r) {}
    ~SdlBackend() override { dropTextures(); }
    const char* name() const override { return "sdl"; }
    Vec2 beginFrame() override {
        ++frame_;
        if (frame_ % 120 == 0) sweep();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    void clear(Color c) override {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c8(c.r), c8(c.g), c8(c.b), c8(c.a));
        SDL_RenderClear(renderer_);
    }
    void draw(const BatchDraw& b) override {
        ++submitted_;
        SDL_Texture* t = b.texture ? upload(*b.texture, b.gray) : nullptr;
        if (b.texture && !t) return;
        const SDL_BlendMode mode = b.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (t)
            SDL_SetTextureBlendMode(t, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        const SDL_Vertex* vertices =
            t && isSoftware() ? withTurnedCornersMoved(b, scratch_) : b.vertices;
        if (SDL_RenderGeometry(renderer_, t, vertices, b.vertexCount, b.indices, b.indexCount) !=
                0 &&
            !warned_) {
            warned_ = true;
            log::warn("SDL_RenderGeometry failed: ", SDL_GetError());
        }
    }
    SDL_Surface* capture() override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                      s->pitch) != 0) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        return s;
    }

protected:
    void dropTextures() {
        for (auto& [_, e] : textures_)
            if (e.texture) SDL_DestroyTexture(e.texture);
        textures_.clear();
    }
    SDL_Renderer* renderer_;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    SDL_Texture* upload(const Texture& tex, bool gray) {
        const std::uint64_t key = tex.id() * 2 + (gray ? 1 : 0);
        auto it = textures_.find(key);
        if (it != textures_.end()) {
            it->second.lastUsed = frame_;
            return it->second.texture;
        }
        ++uploads_;
        SDL_Surface* s = gray ? tex.graySurface() : tex.surface();
        SDL_Surface* big = s && isSoftware() ? enlarged(s) : nullptr;
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, big ? big : s) : nullptr;
        if (big) SDL_FreeSurface(big);
        if (!t) {
            log::error("Texture '", tex.name(), "' could not be uploaded: ", SDL_GetError());
        }
        textures_[key] = {t, frame_};
        return t;
    }
    bool isSoftware() {
        if (software_ < 0) {
            SDL_RendererInfo info{};
            software_ =
                SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)
                    ? 1
                    : 0;
        }
        return software_ == 1;
    }
    // SDL's software renderer picks the wrong texels of textures only a few
    // pixels wide (a 2-pixel texture shows its first texel everywhere, flipped
    // or not). Texture coordinates are fractions, so the same picture
    // repeated into whole blocks of pixels draws the same with nearest
    // sampling, and correctly. Null when the surface is big enough.
    static SDL_Surface* enlarged(SDL_Surface* s) {
        constexpr int kMinSide = 16;
        if (s->w >= kMinSide && s->h >= kMinSide) return nullptr;
        if (s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return nullptr;
        const int k = (kMinSide + std::min(s->w, s->h) - 1) / std::min(s->w, s->h);
        if (s->w * k > 4096 || s->h * k > 4096) return nullptr;
        SDL_Surface* out =
            SDL_CreateRGBSurfaceWithFormat(0, s->w * k, s->h * k, 32, s->format->format);
        if (!out) return nullptr;
        SDL_LockSurface(s);
        for (int y = 0; y < out->h; ++y) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              (y / k) * s->pitch);
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x) dst[x] = src[x / k];
        }
        SDL_UnlockSurface(s);
        return out;
    }
    void sweep() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_ - it->second.lastUsed > 240) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::unordered_map<std::uint64_t, Entry> textures_;
    long frame_ = 0;
    std::vector<SDL_Vertex> scratch_;

protected:
    int software_ = -1;  // unknown until asked

private:
    bool warned_ = false;
};

class SoftwareBackend final : public SdlBackend {
public:
    // There is no renderer until the first beginFrame, so the other methods must cope with a null
    // one.
    SoftwareBackend() : SdlBackend(nullptr) {}
    ~SoftwareBackend() override {
        // Textures go before the renderer they belong to.
        dropTextures();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    const char* name() const override { return "software"; }
    Vec2 beginFrame() override {
        const Vec2 want = screen::size();
        const int w = std::max(1, static_cast<int>(want.x)),
                  h = std::max(1, static_cast<int>(want.y));
        // On a size change everything is rebuilt in order: textures, renderer, then the surface
        // the renderer draws into. The cache refills as textures are drawn again.
        if (!surface_ || surface_->w != w || surface_->h != h) {
            dropTextures();
            if (renderer_) SDL_DestroyRenderer(renderer_);
            if (surface_) SDL_FreeSurface(surface_);
            software_ = -1;
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!renderer_) log::error("No software renderer: ", SDL_GetError());
        }
        if (!renderer_) return want;
        return SdlBackend::beginFrame();
    }
    void clear(Color c) override {
        if (renderer_) SdlBackend::clear(c);
    }
    void draw(const BatchDraw& b) override {
        if (renderer_) SdlBackend::draw(b);
    }
    SDL_Surface* capture() override {
        // Returns a converted copy, so the caller can free it while surface_ stays in use for the
        // next frame.
        return surface_ ? SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullBackend() {
    return std::make_unique<NullBackend>();
}
std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Renderer* r) {
    return std::make_unique<SdlBackend>(r);
}
std::unique_ptr<RenderBackend> makeSoftwareBackend() {
    return std::make_unique<SoftwareBackend>();
}

}  // namespace eng::render
