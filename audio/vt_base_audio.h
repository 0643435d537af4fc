// One sound the audio manager plays: an engine audio source on the manager's
// root object, the clip it plays and the links of the manager's list of
// effects. The manager owns every VTBaseAudio; the list owns its nodes
// through `Next`.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vantor {

class VTBaseAudio {
public:
    // `root` is the object the source is made on.
    explicit VTBaseAudio(eng::Object* root);
    ~VTBaseAudio();
    VTBaseAudio(const VTBaseAudio&) = delete;
    VTBaseAudio& operator=(const VTBaseAudio&) = delete;

    std::unique_ptr<VTBaseAudio> Next;  // owning: the list holds its nodes
    VTBaseAudio* Prev = nullptr;
    eng::Ref<eng::AudioSource> m_AudioSource;
    std::shared_ptr<eng::AudioClip> m_asset;  // the clip this source loaded itself
    std::string m_file;
    std::string m_name;
    bool m_isDelete = false;

    // Loads the clip from the resource path `file` (a missing one leaves the
    // source without a clip: it plays nothing).
    void Init(const std::string& file, bool loop, bool playOnAwake);
    void Init(std::shared_ptr<eng::AudioClip> clip, const std::string& file, bool loop,
              bool playOnAwake);

    void Play();
    void Stop();
    float GetClicpLength() const;
    std::string GetNowBgMusicName() const;

    const std::string& File() const { return m_file; }
    const std::string& Name() const { return m_name; }
    float Volume() const;
    void Volume(float volume);

    // A finished one-shot, or a loop stopped through the manager.
    bool IsDelete() const;
    void IsDelete(bool value) { m_isDelete = value; }
    bool IsPlaying() const;
    bool Loops() const;

    // Stops the source and takes its component off the root.
    void Destroy();

    static std::unique_ptr<VTBaseAudio> CreateBGMusic(const std::string& file);
    static void ChangeBGMusic(VTBaseAudio& sound, const std::string& file, bool isLoop);
    static std::unique_ptr<VTBaseAudio> CreateBGSound(const std::string& file, bool loop,
                                                      bool playOnAwake);
    static std::unique_ptr<VTBaseAudio> CreateBGSound(std::shared_ptr<eng::AudioClip> clip,
                                                      const std::string& file, bool loop,
                                                      bool playOnAwake);

private:
    eng::AudioSource* source(bool create);
    eng::Ref<eng::Object> m_root;
};

}  // namespace Vantor
