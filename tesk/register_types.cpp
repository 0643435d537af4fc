#include "tesk/register_types.h"

#include "audio/audio_layer.h"
#include "engine/engine.h"
#include "game/flow/game_types.h"
#include "game/rooms/rooms_types.h"
#include "game/story/dialog_types.h"
#include "ui/ui_types.h"

namespace tesk {

void registerAllTypes() {
    eng::registerEngineTypes();
    Vantor::registerUiTypes();
    Tesk::registerAudioLayerTypes();
    Tesk::registerGameTypes();
    Tesk::registerRoomsTypes();
    Tesk::registerDialogTypes();
}

}  // namespace tesk
