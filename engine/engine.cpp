#include "engine/engine.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/particles/particle_emitter.h"

namespace eng {

void registerEngineTypes() {
    // Each engine module adds its component types here.
    registerAnimationTypes();
    registerParticleTypes();
    registerAudioTypes();
}

}  // namespace eng
