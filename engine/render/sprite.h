// A sprite is a rectangle of a texture with a pivot. A whole PNG is a sprite
// ("Sprites/door"); an atlas entry is named "SpriteAtlas/ItemAtlas#key".
// 100 texture pixels make one world unit unless the atlas says otherwise.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/texture.h"

namespace eng::render {

constexpr float kPixelsPerUnit = 100.0f;

struct Sprite {
    std::string name;  // the path it was loaded by
    std::shared_ptr<Texture> texture;
    Rect rect;               // texture pixels, y down from the top-left
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect, from its bottom-left
    float pixelsPerUnit = kPixelsPerUnit;
    // 9-slice borders in sprite pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    bool hasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }

    Vec2 sizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    Vec2 sizeInPixels() const { return {rect.w, rect.h}; }

    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, std::string name = {});
};

// An atlas: "NAME.json" (sprite name → rect and pivot) beside "NAME.png".
//   {"pixelsPerUnit": 100, "sprites": {"key": {"rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                                              "border": [l, b, r, t]}}}
// A whole PNG may have "NAME.sprite.json" beside it with the same optional
// "pivot", "border" and "pixelsPerUnit".
class SpriteAtlas {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;

    std::shared_ptr<Sprite> get(std::string_view key) const;
    std::vector<std::string> names() const;

    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<SpriteAtlas> loadResource(const ResourceFile& file);
    // Parses a sheet; errors name `where`. Returns null on a malformed sheet.
    static std::shared_ptr<SpriteAtlas> fromSheet(const Json& sheet,
                                                  std::shared_ptr<Texture> texture,
                                                  const std::string& name,
                                                  const std::string& where);
};

// "Sprites/door" or "SpriteAtlas/ItemAtlas#key"; null (reported once) when it
// does not resolve.
std::shared_ptr<Sprite> loadSprite(Resources& resources, std::string_view path);

}  // namespace eng::render

namespace eng {
// Out of line (sprite.cpp), so that readers of this header do without the
// JSON library.
template <>
struct Codec<std::shared_ptr<render::Sprite>, void> {
    static void read(const Json& j, std::shared_ptr<render::Sprite>& v, ReadContext& ctx);
    static void copy(std::shared_ptr<render::Sprite>& dst,
                     const std::shared_ptr<render::Sprite>& src, const CloneMap&) {
        dst = src;
    }
    static Json write(const std::shared_ptr<render::Sprite>& v);
};
}  // namespace eng
