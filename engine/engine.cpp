#include "engine/engine.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/particles/particle_emitter.h"
#include "engine/tween/tween_player.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    registerAnimationTypes();
    registerParticleTypes();
    registerAudioTypes();
    registerTweenTypes();
}

}  // namespace eng
