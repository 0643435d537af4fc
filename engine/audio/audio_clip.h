// A sound file (WAV or Ogg) by resource path. Its length is read from the
// file's header, so it is known without an audio device; the samples are
// decoded (effects) or streamed (music) on first use when the mixer is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

struct MixerSession;

class AudioClip {
public:
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;  // the resource path ("Audio/BG1")
    std::string file;  // on disk
    float length = 0;  // seconds

    // The name without folders ("BG1").
    std::string clipName() const;

    // Null without an open mixer or when the file cannot be decoded (reported once).
    Mix_Chunk* chunk();
    Mix_Music* music();

    static std::vector<std::string> extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<AudioClip> loadResource(const ResourceFile& file);

private:
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false, musicFailed_ = false;
    std::shared_ptr<MixerSession> session_;  // the mixer outlives what it decoded
};

namespace audio {
// Seconds of sound in a WAV or Ogg (Vorbis or Opus) file's bytes; negative
// when the header cannot be read.
double lengthOf(const std::string& bytes);
}  // namespace audio

}  // namespace eng
