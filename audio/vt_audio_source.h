// A sound set on a scene object in the editor, played through the audio
// manager so the game's volumes apply.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Vantor {

class VTAudioSource : public eng::Component {
public:
    std::shared_ptr<eng::AudioClip> m_AudioClip;
    bool m_Loop = false;

    void Play();
    // Only a loop can be stopped; a one-shot plays to its end.
    void Stop();
    // "PlaySound" / "StopSound", so animation events can sound through it.
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

}  // namespace Vantor
