// What the layers above the game flow (and the audio layer beside it) plug
// into the root: the managers they own and the services they answer. A hook
// left empty is skipped: no manager in that slot, or the answer of a
// platform without that service (nothing shown, nothing played).
#pragma once

#include <functional>
#include <memory>

#include "game/flow/j_manager_base.h"

namespace Tesk {

struct AnswerData;

struct JGameHooks {
    // Managers of the root's slots that other layers build.
    using ManagerFactory = std::function<std::unique_ptr<JManagerBase>(JGloamGame*)>;
    ManagerFactory createPropsFeatureManager;
    ManagerFactory createPushAnswerManager;
    ManagerFactory createAudioManager;
    ManagerFactory createCoinManager;

    // The audio manager's two volumes (music, effects), 0..60.
    std::function<void(int music, int effect)> setVolumes;
    // The walkthrough manager is fed a chapter's walkthrough record.
    std::function<void(AnswerData& data)> updateAnswerData;
    // Every shown prop close-up goes (a chapter reset).
    std::function<void()> removeAllFeatures;
    // The prop close-up manager takes the new scene's camera.
    std::function<void()> sceneCameraChanged;

    static JGameHooks& Get() {
        static JGameHooks hooks;
        return hooks;
    }
};

}  // namespace Tesk
