// Finding sound clips. Code and machines name a clip either by its resource
// path ("Sounds/Pdj004") or by its name under the game's audio folder
// ("Pdj004"), or by a path written for another folder ("Audio/Pbj058"): the
// name is then looked for in the audio folder. The folder is `m_AudioRootPath` of the settings
// resource "KLConfig" ("Audio/" when the setting is absent).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng {
class World;
}

namespace Vantor {

class VTAudioClips {
public:
    static constexpr const char* DefaultAudioRootPath = "Audio/";

    // The audio folder of the current world's content, read once per content root.
    static std::string AudioRootPath();
    // The folder joined with an id ("Sounds/" + "Pdj004").
    static std::string UnderAudioRoot(std::string_view id);

    // The clip at `path`, else in the audio folder (by `path`, then by its name). Null
    // when neither exists; the miss is logged once per name, naming both
    // places looked at and `who` asked.
    static std::shared_ptr<eng::AudioClip> Load(std::string_view path, std::string_view who);
    // Only the audio folder joined with `id` (the effect controls' ids).
    static std::shared_ptr<eng::AudioClip> LoadById(std::string_view id, std::string_view who);

    // The part after the last "/" (all of it without one).
    static std::string NameOf(std::string_view file);

    // Forgets the cached folder and the reported misses (tests).
    static void Reset();
};

}  // namespace Vantor
