/*
 * Turns a path into a sprite, either a whole PNG or one entry of an atlas, and reads and writes
 * sprite references in JSON as such paths. loadSprite() splits the path at '#': without one it
 * wraps the texture and applies the optional sidecar, with one it loads the atlas and looks up the
 * key. Sheets and sidecars share the border check. A bad optional value is reported and the sprite
 * kept, while a bad rectangle costs only its own entry.
 */
#include "engine/render/sprite.h"

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace eng::render {

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    // An empty name falls back to the texture's own. Name and rectangle are both read from the
    // texture, so it is moved into the sprite last. Without a texture the rectangle keeps its
    // default.
    s->name = name.empty() && texture ? texture->name() : std::move(name);
    if (texture)
        s->rect = {0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> SpriteAtlas::get(std::string_view key) const {
    auto it = sprites.find(key);
    return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (auto& [k, _] : sprites) out.push_back(k);
    return out;
}

namespace {
// [l, b, r, t] in pixels; a border that does not fit the sprite is dropped.
void readBorder(const Json& j, Sprite& s, ReadContext& ctx) {
    // Read into a local array, so the sprite's border stays untouched unless every check passes.
    float b[4] = {0, 0, 0, 0};
    if (!j.is_array() || j.size() != 4) {
        ctx.error("\"border\" needs four numbers [left, bottom, right, top]");
        return;
    }
    if (!detail::readFloats(j, b, 4, ctx, "[left, bottom, right, top]")) return;
    // Needs s.rect filled in beforehand. Opposite borders may meet but not overlap: on a sprite 32
    // wide, left 20 and right 12 pass, left 20 and right 16 are dropped.
    if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > s.rect.w ||
        b[1] + b[3] > s.rect.h) {
        ctx.error("the border must be at least 0 and fit inside the sprite");
        return;
    }
    std::copy(b, b + 4, s.border);
}

// "NAME.sprite.json" beside a whole PNG: pivot, border, pixelsPerUnit.
void readSidecar(Resources& resources, std::string_view path, Sprite& s) {
    // The sidecar sits beside the resolved PNG, not at the resource path: door.png leads to
    // door.sprite.json. Having none is normal and is not reported.
    const std::filesystem::path png = resources.resolve(path, Texture::extensions(), true);
    if (png.empty()) return;
    std::filesystem::path side = png;
    side.replace_extension(".sprite.json");
    std::error_code ec;
    // The overload with an error code does not throw on a file system error; the sidecar then
    // counts as absent.
    if (!std::filesystem::exists(side, ec)) return;
    ResourceFile file{std::string(path), side, resources};
    const std::string text = file.readText();
    Json j;
    if (!parseJson(text, side.string(), j)) return;
    if (!j.is_object()) {
        log::error(side.string(), ": a sprite sidecar must be a JSON object");
        return;
    }
    ReadContext ctx(side.string(), nullptr);
    if (j.contains("pixelsPerUnit")) {
        if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
            s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
        else
            ctx.error("pixelsPerUnit must be a positive number; using 100");
    }
    if (j.contains("pivot")) detail::readFloats(j["pivot"], &s.pivot.x, 2, ctx, "[x, y]");
    if (j.contains("border")) readBorder(j["border"], s, ctx);
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::fromSheet(const Json& sheet,
                                                    std::shared_ptr<Texture> texture,
                                                    const std::string& name,
                                                    const std::string& where) {
    if (!sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_object()) {
        log::error(where, ": an atlas sheet needs an object \"sprites\"");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = name;
    atlas->texture = texture;
    float ppu = kPixelsPerUnit;
    if (sheet.contains("pixelsPerUnit")) {
        if (sheet["pixelsPerUnit"].is_number() && sheet["pixelsPerUnit"].get<float>() > 0)
            ppu = sheet["pixelsPerUnit"].get<float>();
        else
            log::error(where, ": pixelsPerUnit must be a positive number; using 100");
    }
    // Without a texture both limits are 0, so no rectangle passes the check below and the atlas
    // comes back empty rather than null.
    const float tw = texture ? static_cast<float>(texture->width()) : 0;
    const float th = texture ? static_cast<float>(texture->height()) : 0;
    for (auto& [key, entry] : sheet["sprites"].items()) {
        ReadContext ctx(where, nullptr);
        ReadContext::Scope scope(ctx, "sprites." + key);
        auto s = std::make_shared<Sprite>();
        s->name = name + "#" + key;
        s->texture = texture;
        s->pixelsPerUnit = ppu;
        if (!entry.is_object() || !entry.contains("rect")) {
            ctx.error("needs a \"rect\": [x, y, w, h]");
            continue;
        }
        // Fills x, y, w and h through a pointer to the first, so Rect must keep these four floats
        // together in that order. The rectangle is read before the border, which is measured
        // against it.
        if (!detail::readFloats(entry["rect"], &s->rect.x, 4, ctx, "[x, y, w, h]")) continue;
        if (entry.contains("pivot"))
            detail::readFloats(entry["pivot"], &s->pivot.x, 2, ctx, "[x, y]");
        if (entry.contains("border")) readBorder(entry["border"], *s, ctx);
        const Rect& r = s->rect;
        // Touching the far edge is allowed: in a texture 64 wide, x 48 with w 16 ends at 64 and
        // passes, x 49 does not. A failing entry is skipped and the rest of the sheet still loads.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > tw || r.y + r.h > th) {
            ctx.error("the rectangle lies outside the atlas texture");
            continue;
        }
        atlas->sprites.emplace(key, std::move(s));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::loadResource(const ResourceFile& file) {
    const std::string text = file.readText();
    if (text.empty()) return nullptr;
    Json sheet;
    if (!parseJson(text, file.path.string(), sheet)) return nullptr;
    // The sheet's own resource name is loaded again as a Texture, whose extension is .png, which
    // is how the JSON finds its image.
    auto texture = file.resources.load<Texture>(file.name);
    if (!texture) {
        log::error(file.path.string(), ": the atlas has no readable PNG beside it");
        return nullptr;
    }
    return fromSheet(sheet, texture, file.name, file.path.string());
}

std::shared_ptr<Sprite> loadSprite(Resources& resources, std::string_view path) {
    // The first '#' splits the path, so a key may itself contain '#': "A#b#c" is key "b#c" in
    // atlas "A".
    const size_t hash = path.find('#');
    if (hash == std::string_view::npos) {
        auto texture = resources.load<Texture>(path);
        if (!texture) return nullptr;
        // One sprite per texture, cached with it.
        static std::map<std::uint64_t, std::weak_ptr<Sprite>> wholes;
        // The map holds weak pointers because a sprite owns its texture; strong ones would keep
        // both alive for good. While somebody holds the sprite, later loads share it and do not
        // read the sidecar again.
        if (auto it = wholes.find(texture->id()); it != wholes.end())
            if (auto s = it->second.lock()) return s;
        auto s = Sprite::whole(texture, std::string(path));
        readSidecar(resources, path, *s);
        // Dropping expired entries on each miss keeps the map from growing as textures come and
        // go.
        std::erase_if(wholes, [](auto& e) { return e.second.expired(); });
        wholes[texture->id()] = s;
        return s;
    }
    auto atlas = resources.load<SpriteAtlas>(path.substr(0, hash));
    if (!atlas) return nullptr;
    auto s = atlas->get(path.substr(hash + 1));
    if (!s)
        log::error("Sprite '", path.substr(hash + 1), "' is not in the atlas '",
                   path.substr(0, hash), "'");
    return s;
}

}  // namespace eng::render

namespace eng {

void Codec<std::shared_ptr<render::Sprite>, void>::read(const Json& j,
                                                        std::shared_ptr<render::Sprite>& v,
                                                        ReadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) return detail::expected(ctx, "a sprite path", j);
    // The loader passes the sprite through a void pointer, so the cast back is right only while
    // the lambda returns a render::Sprite.
    v = std::static_pointer_cast<render::Sprite>(detail::loadResourceErased(
        ctx, j.get<std::string>(), [](Resources& res, std::string_view p) -> std::shared_ptr<void> {
            return render::loadSprite(res, p);
        }));
}

Json Codec<std::shared_ptr<render::Sprite>, void>::write(const std::shared_ptr<render::Sprite>& v) {
    // The name doubles as the path: fromSheet() builds it as atlas, '#', key, which loadSprite()
    // can split again. No sprite becomes JSON null, which read() turns back into an empty pointer.
    if (v) return v->name;
    return nullptr;
}

}  // namespace eng
