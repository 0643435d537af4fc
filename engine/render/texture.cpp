/*
 * Holds pixels as 32-bit RGBA surfaces, read from an image file or filled with one colour. The
 * constructor converts other formats, so the gray copy can rely on four bytes per pixel. That copy
 * is made on first request and freed with the texture.
 */
#include "engine/render/texture.h"

#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/core/log.h"

namespace eng::render {
namespace {
// Ids count up and are not handed out again during a run, so a copy keyed by an old id cannot be
// taken for a newer texture's.
std::atomic<std::uint64_t> g_nextId{1};

Uint8 c8(float v) {
    // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5, then 128.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : name_(std::move(name)), id_(g_nextId++) {
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
    } else {
        // The original is freed even when conversion fails, so the caller must not touch it
        // afterwards. On failure surface_ is null and the size reads as 0 by 0.
        surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    if (gray_) SDL_FreeSurface(gray_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color color, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, c8(color.r), c8(color.g), c8(color.b), c8(color.a)));
    return std::make_shared<Texture>(s, std::move(name));
}

SDL_Surface* Texture::graySurface() const {
    if (gray_ || !surface_) return gray_;
    gray_ = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!gray_) return nullptr;
    SDL_LockSurface(gray_);
    for (int y = 0; y < gray_->h; ++y) {
        auto* row = static_cast<Uint8*>(gray_->pixels) + y * gray_->pitch;
        for (int x = 0; x < gray_->w; ++x) {
            Uint8* p = row + x * 4;  // RGBA32 is byte order r, g, b, a
            // The weights add up to 256, so the shift by 8 keeps white at 255; pure red gives
            // 19635 >> 8 = 76. Alpha is left as it was.
            const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8;
            p[0] = p[1] = p[2] = static_cast<Uint8>(l);
        }
    }
    SDL_UnlockSurface(gray_);
    SDL_SetSurfaceBlendMode(gray_, SDL_BLENDMODE_BLEND);
    return gray_;
}

Color readSurfacePixel(SDL_Surface* s, int x, int y) {
    // Coordinates outside the surface give the clear colour instead of reading past the pixels.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 v = 0;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Texture::pixel(int x, int y) const {
    return readSurfacePixel(surface_, x, y);
}

std::shared_ptr<Texture> Texture::loadResource(const ResourceFile& file) {
    SDL_Surface* s = IMG_Load(file.path.string().c_str());
    if (!s) {
        log::error(file.path.string(), ": cannot read the image: ", IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(s, file.name);
}

}  // namespace eng::render
