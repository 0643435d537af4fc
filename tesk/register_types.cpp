#include "tesk/register_types.h"

#include "audio/audio_layer.h"
#include "engine/engine.h"
#include "game/flow/game_types.h"
#include "ui/ui_types.h"

namespace tesk {

void registerAllTypes() {
    eng::registerEngineTypes();
    Vantor::registerUiTypes();
    Tesk::registerAudioLayerTypes();
    Tesk::registerGameTypes();
}

}  // namespace tesk
