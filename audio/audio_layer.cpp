/*
 * Connects the audio classes to the director and the game. The component types and actions are
 * registered first; then function hooks are filled in. The lambdas capture nothing and look the
 * manager up at each call, so no hook holds a pointer to it.
 */
#include "audio/audio_layer.h"

#include "audio/j_audio_manager.h"
#include "audio/kl_audio_actions.h"
#include "audio/kl_audio_ctrl.h"
#include "audio/vt_audio_manager.h"
#include "audio/vt_audio_source.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_game_hooks.h"

namespace Tesk {

void registerAudioLayerTypes() {
    eng::Types::add<Vantor::VTAudioSource>("VTAudioSource")
        .field("m_AudioClip", &Vantor::VTAudioSource::m_AudioClip)
        .field("m_Loop", &Vantor::VTAudioSource::m_Loop);
    eng::Types::add<KLAudioCtrl>("KLAudioCtrl");
    registerAudioActions();

    Vantor::VTDirectorHooks& hooks = Vantor::VTDirector::Hooks();
    hooks.createAudioManager = [](eng::Object& directorGo) {
        Vantor::VTAudioManager::Create(directorGo);
    };
    hooks.updateAudioManager = [] {
        // Without this check, SP would hand back a manager that has no root and reports that it
        // plays nothing.
        if (Vantor::VTAudioManager::Exists()) Vantor::VTAudioManager::SP().Update();
    };

    // The game root's audio slot and the saved sound setting.
    JGameHooks& game = JGameHooks::Get();
    game.createAudioManager = [](JGloamGame* root) -> std::unique_ptr<JManagerBase> {
        return std::make_unique<JAudioManager>(root);
    };
    game.setVolumes = [](int music, int effects) {
        // Volumes that arrive before the manager exists are dropped here, not kept for later.
        if (!Vantor::VTAudioManager::Exists()) return;
        Vantor::VTAudioManager::SP().MusicVolume(music);
        Vantor::VTAudioManager::SP().SoundVolume(effects);
    };
}

}  // namespace Tesk
