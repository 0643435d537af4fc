/*
 * Passes an object's clip and loop flag to the shared audio manager, by direct call or by message
 * name, and remembers nothing about what is sounding.
 */
#include "audio/vt_audio_source.h"

#include "audio/vt_audio_manager.h"

namespace Vantor {

void VTAudioSource::Play() {
    VTAudioManager::SP().PlaySound(m_AudioClip, m_Loop);
}

void VTAudioSource::Stop() {
    if (m_Loop) VTAudioManager::SP().StopSound(m_AudioClip);
}

bool VTAudioSource::receiveMessage(std::string_view name, const std::any&) {
    if (name == "PlaySound")
        Play();
    else if (name == "StopSound")
        Stop();
    else
        return false;
    return true;
}

}  // namespace Vantor
