// The effects one scene object starts (state-machine actions, mini-games).
// It remembers the loops it started, so they stop when the object goes away.
// Ids are names under the game's audio folder ("Pdj004").
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Tesk {

class KLAudioCtrl : public eng::Component {
public:
    using Clip = std::shared_ptr<eng::AudioClip>;

    // Loops this object started, by clip name, in the order started.
    std::vector<std::pair<std::string, Clip>> m_sounds;
    // Loops waiting for their delay; stopping the loop cancels them too.
    std::vector<std::pair<Clip, eng::RoutineId>> m_pendingLoops;

    KLAudioCtrl() { m_sounds.reserve(2); }

    void PlaySFX(const std::string& audioID);
    void PlayLoopSFX(const std::string& audioID);
    void StopLoopSFX(const std::string& audioID);
    void PlaySFXFSMAction(const std::string& audioID, float delayTime, bool loop);
    void PlaySound(const Clip& clip);
    void PlayLoopSound(const Clip& clip);
    void StopLoopSound(const Clip& clip);
    void PlaySoundFSMAction(const Clip& clip, float delayTime, bool loop);

    bool HasLoop(const std::string& name) const;

    // The object's own control, added when it has none.
    static KLAudioCtrl& On(eng::Object& object);

protected:
    void onDisable() override;

private:
    void playSound(const Clip& clip, bool loop);
    eng::Routine playLater(Clip clip, float delayTime, bool loop);
    // Drops the delayed loops of `clip` (or all of them), stopping their routines.
    void cancelPending(Clip clip);  // by value: it may name an entry it erases
};

}  // namespace Tesk
