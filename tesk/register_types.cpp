#include "tesk/register_types.h"

#include "audio/audio_layer.h"
#include "engine/engine.h"

namespace tesk {

void registerAllTypes() {
    eng::registerEngineTypes();
    Tesk::registerAudioLayerTypes();
}

}  // namespace tesk
