/*
 * Wraps one engine audio source that lives on a root object and gives it a clip, flags and volume.
 * Both Init forms end in the same set-up, the path form loading its clip first, and Init has to
 * come before Play because it is what creates the component. Playback and volume calls tolerate a
 * missing component: they do nothing or return zero, false or an empty string. Destroy takes the
 * component off again.
 */
#include "audio/vt_base_audio.h"

#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "engine/core/world.h"

namespace Vantor {

VTBaseAudio::VTBaseAudio(eng::Object* root) : m_root(root) {}

// The move empties the follower's own Next before that follower is deleted, so each node dies with
// no chain behind it.
VTBaseAudio::~VTBaseAudio() {
    // Unlink iteratively: a long list must not recurse through `Next`.
    while (Next) Next = std::move(Next->Next);
}

// A root that is gone or about to be destroyed gets no new source, so null is possible even with
// create set.
eng::AudioSource* VTBaseAudio::source(bool create) {
    if (eng::AudioSource* s = m_AudioSource.get()) return s;
    eng::Object* root = m_root.get();
    if (!create || !root || root->pendingDestroy()) return nullptr;
    auto* s = root->add<eng::AudioSource>();
    s->playOnAwake = false;
    m_AudioSource = s;
    return s;
}

void VTBaseAudio::Init(const std::string& file, bool loop, bool playOnAwake) {
    Init(VTAudioClips::Load(file, "VTBaseAudio"), file, loop, playOnAwake);
    // Filled only now because the other Init has just cleared it; a clip handed in by the caller
    // leaves it null.
    m_asset = m_AudioSource ? m_AudioSource->clip : nullptr;
}

void VTBaseAudio::Init(std::shared_ptr<eng::AudioClip> clip, const std::string& file, bool loop,
                       bool playOnAwake) {
    eng::AudioSource* s = source(true);
    m_file = file;
    m_asset = nullptr;
    m_name = clip ? clip->clipName() : std::string();
    if (!s) return;
    // A reused source, as in ChangeBGMusic, may still be sounding, so it stops before its clip and
    // flags change.
    if (s->isPlaying()) s->stop();
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    s->clip = std::move(clip);
}

void VTBaseAudio::Play() {
    if (eng::AudioSource* s = m_AudioSource.get()) s->play();
}

void VTBaseAudio::Stop() {
    if (eng::AudioSource* s = m_AudioSource.get()) s->stop();
}

float VTBaseAudio::GetClicpLength() const {
    const eng::AudioSource* s = m_AudioSource.get();
    return s ? s->clipLength() : 0.0f;
}

std::string VTBaseAudio::GetNowBgMusicName() const {
    const eng::AudioSource* s = m_AudioSource.get();
    return s ? s->clipName() : std::string();
}

float VTBaseAudio::Volume() const {
    const eng::AudioSource* s = m_AudioSource.get();
    return s ? s->volume : 0.0f;
}

void VTBaseAudio::Volume(float volume) {
    if (eng::AudioSource* s = m_AudioSource.get()) s->setVolume(volume);
}

bool VTBaseAudio::Loops() const {
    const eng::AudioSource* s = m_AudioSource.get();
    return s && s->loop;
}

bool VTBaseAudio::IsPlaying() const {
    const eng::AudioSource* s = m_AudioSource.get();
    return s && s->isPlaying();
}

// A loop waits for m_isDelete whatever its playing state. A one-shot reads as finished whenever it
// is silent, even before its first Play, so it has to be started before the next check. A missing
// source also reads as finished.
bool VTBaseAudio::IsDelete() const {
    if (Loops()) return m_isDelete;
    return !IsPlaying();
}

void VTBaseAudio::Destroy() {
    if (eng::AudioSource* s = m_AudioSource.get()) {
        s->stop();
        eng::World& w = s->world();
        // Inside a frame the component goes at its end, like any destroy.
        if (w.inFrame())
            w.destroy(*s);
        else
            w.destroyNow(*s);
    }
    m_AudioSource = nullptr;
    m_asset = nullptr;
    // Resetting Next frees everything behind this node, so a caller that keeps the rest of the
    // list has to move Next out first.
    Prev = nullptr;
    Next.reset();
}

// ---- creators -------------------------------------------------------------------------

std::unique_ptr<VTBaseAudio> VTBaseAudio::CreateBGMusic(const std::string& file) {
    auto music = std::make_unique<VTBaseAudio>(VTAudioManager::SP().AudioRoot());
    music->Init(file, true, false);
    // Music streams from its file; effects are decoded into memory.
    if (eng::AudioSource* s = music->m_AudioSource.get()) s->stream = true;
    return music;
}

// Init leaves the stream flag alone, so music made by CreateBGMusic keeps streaming after the
// switch.
void VTBaseAudio::ChangeBGMusic(VTBaseAudio& sound, const std::string& file, bool isLoop) {
    sound.Init(file, isLoop, false);
}

std::unique_ptr<VTBaseAudio> VTBaseAudio::CreateBGSound(const std::string& file, bool loop,
                                                        bool playOnAwake) {
    auto sound = std::make_unique<VTBaseAudio>(VTAudioManager::SP().AudioRoot());
    sound->Init(file, loop, playOnAwake);
    return sound;
}

std::unique_ptr<VTBaseAudio> VTBaseAudio::CreateBGSound(std::shared_ptr<eng::AudioClip> clip,
                                                        const std::string& file, bool loop,
                                                        bool playOnAwake) {
    auto sound = std::make_unique<VTBaseAudio>(VTAudioManager::SP().AudioRoot());
    sound->Init(std::move(clip), file, loop, playOnAwake);
    return sound;
}

}  // namespace Vantor
