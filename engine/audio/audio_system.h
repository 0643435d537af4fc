// Sound output. With a device, sources play through SDL2_mixer: effects on
// mixer channels (decoded in memory), streamed clips on its one music
// stream. Headless, or when the device cannot open, a simulated back end
// keeps the same play state on the unscaled game clock: a 2-second clip
// reads as playing for 2 seconds after it started, then not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

class AudioSource;

// The open mixer; clips that decoded through it keep it open.
struct MixerSession {
    ~MixerSession();
    static std::shared_ptr<MixerSession> open();  // null (with a message) when it fails
    static std::shared_ptr<MixerSession> current();
};

class AudioSystem final : public System {
public:
    enum class Mode { Simulated, Mixer };

    // The world's system; added (simulated when the world is headless) on first use.
    static AudioSystem& of(World& world);
    // `useDevice` false: simulated. True: the mixer, or simulated when it fails.
    AudioSystem(World& world, bool useDevice);
    ~AudioSystem() override;

    Mode mode() const { return session_ ? Mode::Mixer : Mode::Simulated; }
    double clock() const;  // unscaled game seconds

    // Mixer back end, used by AudioSource. A play id names one playback.
    std::uint64_t playChunk(Mix_Chunk* chunk, bool loop, float volume, int* channel);
    bool chunkPlaying(int channel, std::uint64_t id) const;
    void stopChunk(int channel, std::uint64_t id);
    void setChunkVolume(int channel, std::uint64_t id, float volume);
    std::uint64_t playMusic(Mix_Music* music, bool loop, float volume);
    bool musicPlaying(std::uint64_t id) const;
    void stopMusic(std::uint64_t id);
    void setMusicVolume(std::uint64_t id, float volume);
    std::uint64_t nextId() { return ++lastId_; }
    // Playing sources whose `volume` field changed get it applied once a frame.
    void track(AudioSource& source);
    void frame(Phase phase) override;

private:
    std::vector<Ref<AudioSource>> playing_;
    World& world_;
    std::shared_ptr<MixerSession> session_;
    std::vector<std::uint64_t> channelIds_;  // which playback holds each channel
    std::uint64_t musicId_ = 0;
    std::uint64_t lastId_ = 0;
};

// A sound on an object: its clip, loop, volume (0..1), play on awake (when it
// becomes enabled with a clip), play/stop, play state and the clip's length
// and name. `stream` plays the clip as music: streamed from its file, one
// streamed source at a time (a new one stops the old).
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;
    bool stream = false;

    ~AudioSource() override;

    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    float clipLength() const { return clip ? clip->length : 0; }
    std::string clipName() const { return clip ? clip->clipName() : std::string(); }
    // "PlaySound" and "StopSound", so animation events can sound.
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system();
    bool playing_ = false;
    double startedAt_ = 0;
    std::uint64_t id_ = 0;
    int channel_ = -1;
    bool streaming_ = false;
    bool warnedNoClip_ = false;
    float appliedVolume_ = -1;
};

void registerAudioTypes();

}  // namespace eng
