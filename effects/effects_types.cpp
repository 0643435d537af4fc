/*
 * Gives the engine's type registry a name for each effect component and for the members it may
 * reach by name. registerEffectsTypes runs one helper for the sprite components and one for the
 * motion components, and each chains fields onto the builder of the type just added. A field pairs
 * a string with a member pointer, so renaming the member in C++ leaves the registered name as it
 * was. Running state, such as the timers of JCutTextureCom and Camera_Move_Size, is left out.
 */
#include "effects/effects_types.h"

#include "effects/camera_move_size.h"
#include "effects/hide_game_object_script.h"
#include "effects/item_move_com.h"
#include "effects/j_cut_texture_com.h"
#include "effects/j_high_light_com.h"
#include "effects/j_loop_collider_valid.h"
#include "effects/j_set_nativa_size.h"
#include "effects/j_shader_uv.h"
#include "effects/j_sprite_gray.h"
#include "effects/long_text.h"
#include "effects/move_to_target_by_curve.h"
#include "effects/object_float.h"
#include "effects/set_shader_time.h"
#include "effects/shake_com.h"
#include "effects/tesk_scale_sprite.h"
#include "effects/tesk_texture_sprite.h"
#include "effects/vt_vignette_component.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace Tesk {

namespace {

// Renderer references and materials are not fields: each component finds its
// object's own renderer when it wakes, so a copy never drives the original's.
void registerSpriteComponents() {
    using eng::Types;
    Types::add<TeskScaleSprite>("TeskScaleSprite")
        .field("offsetScale", &TeskScaleSprite::offsetScale)
        .field("BtnAudio", &TeskScaleSprite::BtnAudio)
        .field("LongAudio", &TeskScaleSprite::LongAudio)
        .field("m_isLongPress", &TeskScaleSprite::m_isLongPress)
        .field("longPressDelay", &TeskScaleSprite::longPressDelay)
        .field("m_Interactable", &TeskScaleSprite::m_Interactable);
    Types::add<TeskTextureSprite>("TeskTextureSprite").field("sSp", &TeskTextureSprite::sSp);
    Types::add<JSpriteGray>("JSpriteGray").field("mIsGray", &JSpriteGray::mIsGray);
    // Only the two timings are fields; mIsRun, mTimer and mIndex change as the animation runs, and
    // mArrayLength is filled in by the derived type.
    Types::add<JCutTextureCom>("JCutTextureCom")
        .field("delayTime", &JCutTextureCom::delayTime)
        .field("intervalTime", &JCutTextureCom::intervalTime);
    // The timings come from JCutTextureCom through base, so only the frames are listed here. The
    // frame count is no field because awake takes it from spArray: four sprites give an
    // mArrayLength of 4.
    Types::add<JCutTextureCom_Sp>("JCutTextureCom_Sp")
        .base<JCutTextureCom>()
        .field("spArray", &JCutTextureCom_Sp::spArray);
    Types::add<JCutUv_Sp>("JCutUv_Sp")
        .field("mIsV", &JCutUv_Sp::mIsV)
        .field("mIsH", &JCutUv_Sp::mIsH)
        .field("isSmooth", &JCutUv_Sp::isSmooth)
        .field("fillAmount", &JCutUv_Sp::fillAmount);
    Types::add<JMoveUvMath_Sp>("JMoveUvMath_Sp")
        .field("mIsV", &JMoveUvMath_Sp::mIsV)
        .field("mIsH", &JMoveUvMath_Sp::mIsH)
        .field("mRange", &JMoveUvMath_Sp::mRange)
        .field("mRound", &JMoveUvMath_Sp::mRound);
    Types::add<JMoveUvMath_Mesh>("JMoveUvMath_Mesh")
        .field("mIsV", &JMoveUvMath_Mesh::mIsV)
        .field("mIsH", &JMoveUvMath_Mesh::mIsH)
        .field("texture", &JMoveUvMath_Mesh::texture);
    Types::add<SetShaderTime>("SetShaderTime");
    // mHighLightMaterial is left out because SetMaterial obtains it through the renderer;
    // liminance is the value written into it.
    Types::add<JHighLightCom>("JHighLightCom").field("liminance", &JHighLightCom::liminance);
    Types::add<VTVignetteComponent>("VTVignetteComponent")
        .field("m_Color", &VTVignetteComponent::m_Color)
        .field("m_CenterPos", &VTVignetteComponent::m_CenterPos)
        .field("m_Intensity", &VTVignetteComponent::m_Intensity)
        .field("m_Smooth", &VTVignetteComponent::m_Smooth);
    Types::add<JSetNativaSize>("JSetNativaSize");
    Types::add<JLoopColliderValid>("JLoopColliderValid")
        .field("invalidRadius", &JLoopColliderValid::invalidRadius)
        .field("offset", &JLoopColliderValid::offset)
        .field("mVertexCount", &JLoopColliderValid::mVertexCount);
    Types::add<LongText>("LongText")
        .field("txtFile", &LongText::txtFile)
        .field("TextNum", &LongText::TextNum);
    // Has nothing to set: its start hides the object unconditionally.
    Types::add<HideGameObjectScript>("HideGameObjectScript");
}

void registerMotionComponents() {
    using eng::Types;
    Types::add<MoveToTargetByCurve>("MoveToTargetByCurve")
        .field("speed", &MoveToTargetByCurve::speed)
        .field("controlTrans", &MoveToTargetByCurve::controlTrans)
        .field("mTargetTrans", &MoveToTargetByCurve::mTargetTrans)
        .field("mTargetScale", &MoveToTargetByCurve::mTargetScale)
        .field("mContrlPoints", &MoveToTargetByCurve::mContrlPoints)
        .field("mIsRotate", &MoveToTargetByCurve::mIsRotate)
        .field("mOffsetRange", &MoveToTargetByCurve::mOffsetRange)
        .field("isFlip", &MoveToTargetByCurve::isFlip);
    // roundTime sets the length of the slide alone, as the fade takes a fixed 0.2 seconds. mSp is
    // looked up in awake.
    Types::add<ItemMoveCom>("ItemMoveCom")
        .field("targetPos", &ItemMoveCom::targetPos)
        .field("delayTime", &ItemMoveCom::delayTime)
        .field("roundTime", &ItemMoveCom::roundTime);
    Types::add<ObjectFloat>("ObjectFloat")
        .field("mDelayTime", &ObjectFloat::mDelayTime)
        .field("mRange", &ObjectFloat::mRange)
        .field("mPerRadian", &ObjectFloat::mPerRadian);
    // Registers the three fields the shake components have in common. The tag is a null pointer
    // that only carries the type S and is never dereferenced; the Builder handed back lets each
    // caller chain the fields of its own type.
    auto shake = [](auto* tag, const char* name) -> Types::Builder {
        using S = std::remove_pointer_t<decltype(tag)>;
        return Types::add<S>(name)
            .field("shakeTime", &S::shakeTime)
            .field("shakeAmount", &S::shakeAmount)
            .field("isAmountLess", &S::isAmountLess);
    };
    shake(static_cast<JShakeCom_Pos*>(nullptr), "JShakeCom_Pos")
        .field("isHorizontal", &JShakeCom_Pos::isHorizontal)
        .field("isVertical", &JShakeCom_Pos::isVertical);
    shake(static_cast<ShakeCom*>(nullptr), "ShakeCom")
        .field("isHorizontal", &ShakeCom::isHorizontal)
        .field("isVertical", &ShakeCom::isVertical);
    shake(static_cast<JShakeCom_Rotate*>(nullptr), "JShakeCom_Rotate")
        .field("isLoop", &JShakeCom_Rotate::isLoop)
        .field("rotateAxis", &JShakeCom_Rotate::rotateAxis);
    // The origin and return values are not fields, since AnimFunc and ReAnimFunc take them from
    // the camera when a zoom starts. A time of 0 or less is allowed: rate() then gives 1 and the
    // zoom lands in one update.
    Types::add<Camera_Move_Size>("Camera_Move_Size")
        .field("cameraSize", &Camera_Move_Size::cameraSize)
        .field("pos", &Camera_Move_Size::pos)
        .field("time", &Camera_Move_Size::time);
}

}  // namespace

void registerEffectsTypes() {
    registerSpriteComponents();
    registerMotionComponents();
}

}  // namespace Tesk
