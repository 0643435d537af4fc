#include "effects/effects_types.h"

#include "effects/j_sprite_gray.h"
#include "effects/tesk_scale_sprite.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace Tesk {

void registerEffectsTypes() {
    using eng::Types;
    Types::add<TeskScaleSprite>("TeskScaleSprite")
        .field("offsetScale", &TeskScaleSprite::offsetScale)
        .field("BtnAudio", &TeskScaleSprite::BtnAudio)
        .field("LongAudio", &TeskScaleSprite::LongAudio)
        .field("m_isLongPress", &TeskScaleSprite::m_isLongPress)
        .field("m_Interactable", &TeskScaleSprite::m_Interactable);
    Types::add<JSpriteGray>("JSpriteGray").field("mIsGray", &JSpriteGray::mIsGray);
}

}  // namespace Tesk
