/*
 * Calls each engine module's registration function in turn, so that one call to
 * registerEngineTypes makes all their component types known before any scene or prefab that names
 * them is read.
 */
#include "engine/engine.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "engine/input/types.h"
#include "engine/loc/localization.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/render_types.h"
#include "engine/tween/tween_player.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    registerLocalizationTypes();
    registerFsmTypes();
    registerInputTypes();
    render::registerRenderTypes();
    registerAnimationTypes();
    registerParticleTypes();
    registerAudioTypes();
    registerTweenTypes();
}

}  // namespace eng
