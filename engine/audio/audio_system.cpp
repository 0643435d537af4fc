/*
 * Plays the sounds of AudioSource components through SDL_mixer, or tracks them against the game
 * clock when no mixer session is held. A source finds its world's AudioSystem, starts a chunk or
 * the music stream there and keeps the returned play id. Later stop, volume and state calls pass
 * that id back, and the system ignores them once another playback has taken the channel or stream.
 * Systems share one mixer session, which closes when its last owner lets go.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

namespace {
// Weak, so this global does not itself keep the device open; once the last owner is gone, lock()
// gives null and open() starts afresh.
std::weak_ptr<MixerSession> gSession;
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// ---- mixer session -----------------------------------------------------------

std::shared_ptr<MixerSession> MixerSession::current() {
    return gSession.lock();
}

std::shared_ptr<MixerSession> MixerSession::open() {
    if (auto s = gSession.lock()) return s;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn("Audio: no audio device (", SDL_GetError(), "); sounds are simulated");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warn("Audio: the mixer did not open (", Mix_GetError(), "); sounds are simulated");
        // No session exists yet whose destructor would undo the init above, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log::warn("Audio: no Ogg support in the mixer (", Mix_GetError(), ")");
    Mix_AllocateChannels(32);
    auto s = std::make_shared<MixerSession>();
    gSession = s;
    return s;
}

// Undoes open() in reverse, with playback halted before the device closes.
MixerSession::~MixerSession() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- system ----------------------------------------------------------------

AudioSystem& AudioSystem::of(World& world) {
    if (auto* s = world.system<AudioSystem>()) return *s;
    return world.addSystem<AudioSystem>(world, !world.headless());
}

AudioSystem::AudioSystem(World& world, bool useDevice) : world_(world) {
    if (useDevice) session_ = MixerSession::open();
    // Asks the mixer for its present channel count, since an earlier system on the same session
    // may have grown it past 32.
    if (session_) channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
}

AudioSystem::~AudioSystem() {
    // Clips can keep the session open after this system is gone, so playback is halted here and
    // not left to the session's destructor.
    if (session_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

double AudioSystem::clock() const {
    return world_.time().unscaledTime;
}

std::uint64_t AudioSystem::playChunk(Mix_Chunk* chunk, bool loop, float volume, int* channel) {
    *channel = -1;
    if (!session_ || !chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel busy: make room and try once more.
        const int n = Mix_AllocateChannels(-1);
        // Doubles the pool, for example from 32 to 64. New slots hold 0, which nextId() never
        // hands out because it increments before returning.
        Mix_AllocateChannels(n * 2);
        channelIds_.resize(static_cast<size_t>(n * 2), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) {
        log::warn("Audio: no channel for a sound (", Mix_GetError(), ")");
        return 0;
    }
    Mix_Volume(ch, toMixVolume(volume));
    if (static_cast<size_t>(ch) >= channelIds_.size())
        channelIds_.resize(static_cast<size_t>(ch) + 1, 0);
    const std::uint64_t id = nextId();
    // Overwriting the slot retires the id of the sound that used this channel before.
    channelIds_[static_cast<size_t>(ch)] = id;
    *channel = ch;
    return id;
}

// The mixer reuses channels, so the number alone does not identify a sound. If playback 7 ends on
// channel 3 and playback 8 starts there, a late stop for 7 fails this test and leaves 8 playing.
bool AudioSystem::chunkPlaying(int ch, std::uint64_t id) const {
    if (!session_ || ch < 0 || static_cast<size_t>(ch) >= channelIds_.size()) return false;
    return channelIds_[static_cast<size_t>(ch)] == id && Mix_Playing(ch) != 0;
}

void AudioSystem::stopChunk(int ch, std::uint64_t id) {
    if (chunkPlaying(ch, id)) Mix_HaltChannel(ch);
}

void AudioSystem::setChunkVolume(int ch, std::uint64_t id, float volume) {
    if (chunkPlaying(ch, id)) Mix_Volume(ch, toMixVolume(volume));
}

std::uint64_t AudioSystem::playMusic(Mix_Music* music, bool loop, float volume) {
    if (!session_ || !music) return 0;
    Mix_HaltMusic();
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        log::warn("Audio: music did not start (", Mix_GetError(), ")");
        return 0;
    }
    Mix_VolumeMusic(toMixVolume(volume));
    // The previous streamed source still holds the old id, so from here on it reads as stopped and
    // can't halt or fade the new music.
    musicId_ = nextId();
    return musicId_;
}

bool AudioSystem::musicPlaying(std::uint64_t id) const {
    return session_ && id != 0 && musicId_ == id && Mix_PlayingMusic() != 0;
}

void AudioSystem::stopMusic(std::uint64_t id) {
    if (musicPlaying(id)) Mix_HaltMusic();
}

void AudioSystem::setMusicVolume(std::uint64_t id, float volume) {
    if (musicPlaying(id)) Mix_VolumeMusic(toMixVolume(volume));
}

void AudioSystem::track(AudioSource& source) {
    if (session_) playing_.emplace_back(&source);
}

void AudioSystem::frame(Phase phase) {
    if (phase != Phase::LateUpdate || playing_.empty()) return;
    std::erase_if(playing_, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        if (!s || !s->playing_) return true;
        // Catches direct writes to the public field. setVolume() stores the clamped value in both
        // members, so 1.5 becomes 1.0 and is not applied again next frame.
        if (s->volume != s->appliedVolume_) s->setVolume(s->volume);
        return false;
    });
}

// ---- source ----------------------------------------------------------------

AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::system() {
    World* w = object().world();
    // An object outside any world falls back to the current one.
    if (!w) w = World::current();
    return w ? &AudioSystem::of(*w) : nullptr;
}

void AudioSource::play() {
    AudioSystem* sys = system();
    if (!sys) return;
    if (!clip) {
        if (!warnedNoClip_)
            log::warn("AudioSource on '", object().path(),
                      "': no clip to play (missing or not set)");
        warnedNoClip_ = true;
        return;
    }
    // Must come before the state below is overwritten, because it needs the old channel, id and
    // streaming flag to end the earlier playback.
    stop();
    playing_ = true;
    startedAt_ = sys->clock();
    // Remembers which back end was used, so changing `stream` during playback does not misdirect a
    // later stop or volume call.
    streaming_ = stream;
    appliedVolume_ = volume;
    if (sys->mode() == AudioSystem::Mode::Simulated) {
        id_ = sys->nextId();
        return;
    }
    id_ = stream ? sys->playMusic(clip->music(), loop, volume)
                 : sys->playChunk(clip->chunk(), loop, volume, &channel_);
    if (id_ == 0)
        playing_ = false;  // could not decode or start: nothing plays
    else
        sys->track(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    AudioSystem* sys = system();
    if (!sys || sys->mode() == AudioSystem::Mode::Simulated) return;
    if (streaming_)
        sys->stopMusic(id_);
    else
        sys->stopChunk(channel_, id_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // system() is not const because it may add the AudioSystem to the world.
    auto* self = const_cast<AudioSource*>(this);
    AudioSystem* sys = self->system();
    if (!sys) return false;
    if (sys->mode() == AudioSystem::Mode::Simulated) {
        // A loop lasts until stop(); so does a playback whose clip was cleared, as there is no
        // length left to measure.
        if (loop || !clip) return true;
        // A little slack for the clock's float steps.
        return sys->clock() - startedAt_ < clip->length - 1e-6;
    }
    return streaming_ ? sys->musicPlaying(id_) : sys->chunkPlaying(channel_, id_);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    appliedVolume_ = volume;
    // When idle, the stored volume is enough: the next play() passes it on.
    if (!playing_) return;
    AudioSystem* sys = system();
    if (!sys || sys->mode() == AudioSystem::Mode::Simulated) return;
    if (streaming_)
        sys->setMusicVolume(id_, volume);
    else
        sys->setChunkVolume(channel_, id_, volume);
}

bool AudioSource::receiveMessage(std::string_view name, const std::any&) {
    if (name == "PlaySound")
        play();
    else if (name == "StopSound")
        stop();
    else
        return false;
    return true;
}

void AudioSource::onEnable() {
    // Checking the clip here keeps a source without one from logging the warning in play().
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void registerAudioTypes() {
    // Play state is not registered, so a copy made from the registered fields starts out idle.
    Types::add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("stream", &AudioSource::stream);
}

}  // namespace eng
