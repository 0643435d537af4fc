// The one owner of music and sound effects. Every source is an engine audio
// source on one persistent object (the director's), so music and looping
// effects carry on across scene loads. Looping effects are kept by name so
// they can be stopped; finished one-shots are reclaimed once a frame.
//
// Volumes are integers 0..100; a source plays at the integer x 0.01.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "audio/vt_base_audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vantor {

class VTAudioManager {
public:
    // The manager; one without a root (that plays nothing, and says so once)
    // when the director has not made it.
    static VTAudioManager& SP();
    // What the director's start-up does: a new manager whose sources go on `root`.
    static VTAudioManager& Create(eng::Object& root);
    static bool Exists() { return s_instance != nullptr; }
    // Ends the manager and its sources (director shut-down, tests).
    static void ResetSP();

    explicit VTAudioManager(eng::Object* root);
    ~VTAudioManager();
    VTAudioManager(const VTAudioManager&) = delete;
    VTAudioManager& operator=(const VTAudioManager&) = delete;

    // Music: one track at a time. The same file again is left alone (even
    // when it was stopped); another one switches the same source.
    void PlayMusic(const std::string& file, bool _isLoop);
    float GetMusicLength() const;
    std::string GetNowBgMusicName() const;

    // Effects by resource path or by clip. A looping one is kept by its name
    // (the part after the last "/") and not started twice.
    void PlaySound(const std::string& file, bool loop);
    void PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool loop);
    // Only looping effects can be stopped.
    void StopSound(const std::string& file);
    void StopSound(const std::shared_ptr<eng::AudioClip>& clip);
    void StopAllSound();

    int MusicVolume() const { return m_musicVolume; }
    void MusicVolume(int volume);
    int SoundVolume() const { return m_soundVolume; }
    void SoundVolume(int volume);
    eng::Object* AudioRoot() const { return m_audioRoot.get(); }

    // Once a frame, after the scheduler: reclaims finished one-shots and
    // stopped loops.
    void Update();

    // For tests and tools.
    VTBaseAudio* Music() const { return m_music.get(); }
    VTBaseAudio* FindLoop(const std::string& name) const;
    size_t LoopCount() const { return m_soundDic.size(); }
    size_t SoundCount() const;  // sources in the effect list
    VTBaseAudio* Head() const { return m_lists.get(); }

private:
    void stopLoop(const std::string& name);
    void pushFront(std::unique_ptr<VTBaseAudio> sound);
    bool hasRoot(const char* what);

    std::unique_ptr<VTBaseAudio> m_music;
    std::unordered_map<std::string, VTBaseAudio*> m_soundDic;  // looping effects, in m_lists
    eng::Ref<eng::Object> m_audioRoot;
    int m_musicVolume = 100;
    int m_soundVolume = 100;
    std::unique_ptr<VTBaseAudio> m_lists;  // every effect, newest first
    bool m_warnedNoRoot = false;

    static inline std::unique_ptr<VTAudioManager> s_instance;
};

}  // namespace Vantor
