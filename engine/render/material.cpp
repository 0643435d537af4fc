/*
 * Resolves shader names to built-in effects, looks up material parameters, and turns materials
 * into JSON and back. The effect is cached beside the shader name, and setShader updates both, so
 * loading goes through it and JSON carries just the name. The codecs at the end handle the
 * pointer's null, string and object forms and hand the object form to fromJson and toJson.
 */
#include "engine/render/material.h"

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace eng::render {

Effect effectForShader(std::string_view shader) {
    using namespace shaders;
    // An empty name counts as the default and is not reported.
    if (shader == kSpritesDefault || shader.empty()) return Effect::Default;
    if (shader == kUiDefault) return Effect::Ui;
    if (shader == kCutUv) return Effect::CutUv;
    if (shader == kCutUvAlpha) return Effect::CutUvAlpha;
    if (shader == kSin) return Effect::Sin;
    if (shader == kScreenColour) return Effect::Luminance;
    if (shader == kVignette) return Effect::Vignette;
    // Lives as long as the process. The transparent comparator lets find take the string_view
    // directly, so a string is built just for the first report of a name.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(shader) == reported.end()) {
        reported.emplace(shader);
        log::warn("Unknown shader '", shader, "'; drawing with the default");
    }
    return Effect::Default;
}

void Material::setShader(std::string shader) {
    // Must come before the move below, which leaves `shader` without a dependable value.
    effect_ = effectForShader(shader);
    shader_ = std::move(shader);
}

// The fallback is returned but not stored, so hasFloat stays false for a missing name.
float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}
Color Material::getColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}
Vec4 Material::getVector(std::string_view name, Vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

// Empty groups are left out, while "shader" is written even when it is the default.
Json Material::toJson(const Material& m) {
    Json j = Json::object();
    j["shader"] = m.shader_;
    if (!m.floats_.empty()) j["floats"] = Json(m.floats_);
    if (!m.colors_.empty()) {
        Json c = Json::object();
        for (auto& [k, v] : m.colors_) c[k] = writeValue(v);
        j["colors"] = c;
    }
    if (!m.vectors_.empty()) {
        Json c = Json::object();
        for (auto& [k, v] : m.vectors_) c[k] = writeValue(v);
        j["vectors"] = c;
    }
    if (!m.textures_.empty()) {
        Json c = Json::object();
        // An empty slot becomes null, so its parameter name survives saving.
        for (auto& [k, v] : m.textures_) c[k] = v ? Json(v->name()) : Json(nullptr);
        j["textures"] = c;
    }
    if (!m.keywords_.empty())
        j["keywords"] = Json(std::vector<std::string>(m.keywords_.begin(), m.keywords_.end()));
    return j;
}

// Merges into `m`: floats {a: 1, b: 2} read with {"b": 3} end as {a: 1, b: 3}. Keywords are
// likewise added and none is removed.
void Material::fromJson(const Json& j, Material& m, ReadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        ReadContext::Scope s(ctx, "." + key);
        if (key == "shader") {
            std::string shader;
            readValue(value, shader, ctx);
            m.setShader(shader);
        } else if (key == "floats") {
            std::map<std::string, float> f;
            readValue(value, f, ctx);
            for (auto& [k, v] : f) m.floats_[k] = v;
        } else if (key == "colors") {
            std::map<std::string, Color> f;
            readValue(value, f, ctx);
            for (auto& [k, v] : f) m.colors_[k] = v;
        } else if (key == "vectors") {
            std::map<std::string, Vec4> f;
            readValue(value, f, ctx);
            for (auto& [k, v] : f) m.vectors_[k] = v;
        } else if (key == "textures") {
            std::map<std::string, std::shared_ptr<Texture>> f;
            readValue(value, f, ctx);
            for (auto& [k, v] : f) m.textures_[k] = v;
        } else if (key == "keywords") {
            std::vector<std::string> k;
            readValue(value, k, ctx);
            for (auto& w : k) m.keywords_.insert(w);
        } else {
            ctx.warn("unknown field");
        }
    }
}

}  // namespace eng::render

namespace eng {

// The members of Vec4 are taken in declaration order, so reordering them would change the JSON
// format.
void Codec<render::Vec4, void>::read(const Json& j, render::Vec4& v, ReadContext& ctx) {
    detail::readFloats(j, &v.x, 4, ctx, "[x, y, z, w]");
}

Json Codec<render::Vec4, void>::write(const render::Vec4& v) {
    return detail::floats(&v.x, 4);
}

// Null clears the pointer, and a string or object makes a new Material, so other holders of the
// old one see no change. Any other kind is reported and leaves `v` as it was.
void Codec<std::shared_ptr<render::Material>, void>::read(const Json& j,
                                                          std::shared_ptr<render::Material>& v,
                                                          ReadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (j.is_string()) {
        v = std::make_shared<render::Material>(j.get<std::string>());
        return;
    }
    if (!j.is_object()) return detail::expected(ctx, "a material (object or shader name)", j);
    v = std::make_shared<render::Material>();
    render::Material::fromJson(j, *v, ctx);
}

Json Codec<std::shared_ptr<render::Material>, void>::write(
    const std::shared_ptr<render::Material>& v) {
    if (!v) return nullptr;
    return render::Material::toJson(*v);
}

}  // namespace eng
