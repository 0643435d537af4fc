#include "effects/set_shader_time.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

void SetShaderTime::awake() {
    if (auto* sp = object().get<eng::render::SpriteRenderer>()) mMaterial = sp->material;
}

void SetShaderTime::RunFunc() {
    // An effect component woken after this one may have put its material on
    // the sprite since: the time goes to what the sprite draws with.
    if (auto* sp = object().get<eng::render::SpriteRenderer>())
        if (sp->material) mMaterial = sp->material;
    if (mMaterial)
        mMaterial->setFloat("_CustomTime", static_cast<float>(world().time().timeSinceLevelLoad));
}

bool SetShaderTime::receiveMessage(std::string_view name, const std::any&) {
    if (name != "RunFunc") return false;
    RunFunc();
    return true;
}

}  // namespace Tesk
