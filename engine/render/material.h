// A material names a shader and carries its parameters and keywords. The
// renderer has no programmable shaders: each known shader name is one of its
// own effects, drawn on the CPU side by shaping vertices and colours.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/texture.h"

namespace eng::render {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

namespace shaders {
inline constexpr std::string_view kSpritesDefault = "Sprites/Default";
inline constexpr std::string_view kUiDefault = "VantorUI/Default";
inline constexpr std::string_view kCutUv = "Custom/CutUv";
inline constexpr std::string_view kCutUvAlpha = "Custom/CutUv_Alpha";
inline constexpr std::string_view kSin = "Custom/SinShader";
inline constexpr std::string_view kScreenColour = "Custom/ScreenShader_Colour";
inline constexpr std::string_view kVignette = "Hidden/VTVignetteShader";
// The gray mode of the UI shader.
inline constexpr std::string_view kGrayKeyword = "UI_GRAY";
inline constexpr std::string_view kMathH = "TESK_MATH_H";
inline constexpr std::string_view kMathV = "TESK_MATH_V";
}  // namespace shaders

enum class Effect : unsigned char {
    Default,     // "Sprites/Default", and unknown names
    Ui,          // "VantorUI/Default"; gray with its keyword
    CutUv,       // hard-edged fill
    CutUvAlpha,  // soft-edged fill
    Sin,         // wave
    Luminance,   // brightness
    Vignette,    // camera post effect
};

// The effect a shader name stands for; an unknown name is drawn as the
// default and reported once per name.
Effect effectForShader(std::string_view shader);

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) { setShader(std::move(shader)); }

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader);
    Effect effect() const { return effect_; }

    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(std::string_view name, float fallback = 0) const;
    bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    void setColor(const std::string& name, Color c) { colors_[name] = c; }
    Color getColor(std::string_view name, Color fallback = Color::white()) const;
    void setVector(const std::string& name, Vec4 v) { vectors_[name] = v; }
    Vec4 getVector(std::string_view name, Vec4 fallback = {}) const;

    // Textures by parameter name ("_MainTex"); they are shared resources.
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) {
        textures_[name] = std::move(t);
    }
    const Texture* getTexture(std::string_view name) const {
        auto it = textures_.find(name);
        return it == textures_.end() ? nullptr : it->second.get();
    }

    void enableKeyword(const std::string& k) { keywords_.insert(k); }
    void disableKeyword(const std::string& k) { keywords_.erase(k); }
    void setKeyword(const std::string& k, bool on) { on ? enableKeyword(k) : disableKeyword(k); }
    bool isKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }

    // Would draw the same: what batching asks before merging two draws.
    bool sameLook(const Material& o) const {
        return effect_ == o.effect_ && floats_ == o.floats_ && colors_ == o.colors_ &&
               vectors_ == o.vectors_ && keywords_ == o.keywords_ && textures_ == o.textures_;
    }

    static Json toJson(const Material& m);
    static void fromJson(const Json& j, Material& m, ReadContext& ctx);

private:
    std::string shader_{shaders::kSpritesDefault};
    Effect effect_ = Effect::Default;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// Null materials draw as the default.
inline bool sameLook(const Material* a, const Material* b) {
    if (a == b) return true;
    if (!a || !b) {
        const Material* m = a ? a : b;
        static const Material kDefault;
        return m->sameLook(kDefault);
    }
    return a->sameLook(*b);
}

}  // namespace eng::render

namespace eng {
// Out of line (material.cpp), so that readers of this header do without the
// JSON library.
template <>
struct Codec<render::Vec4, void> : PlainCopy<render::Vec4> {
    static void read(const Json& j, render::Vec4& v, ReadContext& ctx);
    static Json write(const render::Vec4& v);
};

// Written inline: {"shader": ..., "floats": {...}, "colors": {...},
// "vectors": {...}, "textures": {"_MainTex": "Sprites/rain"}, "keywords": [...]}, or just the
// shader name. A copied component gets its own copy, since a material belongs to its renderer.
template <>
struct Codec<std::shared_ptr<render::Material>, void> {
    static void read(const Json& j, std::shared_ptr<render::Material>& v, ReadContext& ctx);
    static void copy(std::shared_ptr<render::Material>& dst,
                     const std::shared_ptr<render::Material>& src, const CloneMap&) {
        dst = src ? std::make_shared<render::Material>(*src) : nullptr;
    }
    static Json write(const std::shared_ptr<render::Material>& v);
};
}  // namespace eng
