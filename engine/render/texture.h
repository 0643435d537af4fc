// Pixels in memory: a PNG loaded through SDL2_image, or a surface made at run
// time (text, test patterns). Back ends upload it on first use and keep their
// own copy keyed by id, so a texture never needs to know which renderer drew it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace eng::render {

class Texture {
public:
    // Takes the surface; it is converted to 32-bit RGBA.
    Texture(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A width × height texture of one colour.
    static std::shared_ptr<Texture> solid(int width, int height, Color color,
                                          std::string name = "solid");

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Surface* surface() const { return surface_; }
    // The same pixels in gray (luma), made once when first asked for.
    SDL_Surface* graySurface() const;
    Color pixel(int x, int y) const;  // y down from the top row

    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Texture> loadResource(const ResourceFile& file);

private:
    std::string name_;
    std::uint64_t id_;
    SDL_Surface* surface_ = nullptr;
    mutable SDL_Surface* gray_ = nullptr;
};

Color readSurfacePixel(SDL_Surface* surface, int x, int y);

}  // namespace eng::render
