// Registers the audio layer: its components and state-machine actions, and
// the director's hooks that make the audio manager on the persistent object
// and run its reclaim once a frame. Call before VTDirector::Boot.
#pragma once

namespace Tesk {
void registerAudioLayerTypes();
}
