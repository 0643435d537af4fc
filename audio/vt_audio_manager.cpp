/*
 * Plays one music track and a number of effects as VTBaseAudio objects, and keeps both volumes as
 * whole percents. A doubly linked list owns the effects, while m_soundDic points to the looping
 * ones by name without owning them, so a loop can be found and is not started twice. Stopping a
 * loop silences and marks it; Update later unlinks and destroys each node that reports IsDelete().
 * A map entry must be gone before its node is freed, or it would dangle.
 */
#include "audio/vt_audio_manager.h"

#include <algorithm>

#include "audio/vt_audio_clips.h"
#include "engine/core/log.h"

namespace Vantor {

namespace {
// Turns a percent into a factor: 100 gives 1.0 and 35 gives 0.35.
float level(int volume) {
    return static_cast<float>(volume) * 0.01f;
}
int clampVolume(int v) {
    return std::clamp(v, 0, 100);
}
}  // namespace

VTAudioManager& VTAudioManager::SP() {
    // A manager built here has no root: it can hold volumes but plays nothing until Create() puts
    // one with a root in its place.
    if (!s_instance) s_instance = std::make_unique<VTAudioManager>(nullptr);
    return *s_instance;
}

VTAudioManager& VTAudioManager::Create(eng::Object& root) {
    // Replaces any earlier manager, whose destructor ends its music and effects. References taken
    // from SP() before this call are no longer valid.
    s_instance = std::make_unique<VTAudioManager>(&root);
    return *s_instance;
}

void VTAudioManager::ResetSP() {
    s_instance.reset();
}

VTAudioManager::VTAudioManager(eng::Object* root) : m_audioRoot(root) {
    m_soundDic.reserve(16);
}

VTAudioManager::~VTAudioManager() {
    if (m_music) m_music->Destroy();
    // Take the nodes off one at a time, so the list never recurses.
    while (m_lists) {
        std::unique_ptr<VTBaseAudio> node = std::move(m_lists);
        m_lists = std::move(node->Next);
        node->Destroy();
    }
}

bool VTAudioManager::hasRoot(const char* what) {
    eng::Object* root = m_audioRoot.get();
    // A root waiting to be destroyed counts as missing, so no new sound is started on it.
    if (root && !root->pendingDestroy()) return true;
    if (!m_warnedNoRoot)
        eng::log::error("VTAudioManager::", what,
                        ": there is no audio root object (the director makes it at start-up); "
                        "nothing plays");
    // Set for the life of this manager, so repeated requests log one error, named after the first
    // call that failed.
    m_warnedNoRoot = true;
    return false;
}

// ---- music ----------------------------------------------------------------------------

void VTAudioManager::PlayMusic(const std::string& file, bool _isLoop) {
    if (file.empty()) return;
    if (m_music && m_music->m_file == file) return;  // not restarted, even when stopped
    if (!hasRoot("PlayMusic")) return;
    // A missing track is reported and the current one carries on.
    if (!VTAudioClips::Load(file, "VTAudioManager::PlayMusic")) return;
    // The one music object is reused when the track changes. CreateBGMusic takes no loop flag, so
    // for a new object the flag is set on its source.
    if (m_music) {
        VTBaseAudio::ChangeBGMusic(*m_music, file, _isLoop);
    } else {
        m_music = VTBaseAudio::CreateBGMusic(file);
        if (eng::AudioSource* s = m_music->m_AudioSource.get()) s->loop = _isLoop;
    }
    // Applied on each change of track, so a volume chosen before there was music reaches the first
    // track too.
    m_music->Volume(level(m_musicVolume));
    m_music->Play();
}

float VTAudioManager::GetMusicLength() const {
    return m_music ? m_music->GetClicpLength() : 0.0f;
}

std::string VTAudioManager::GetNowBgMusicName() const {
    return m_music ? m_music->GetNowBgMusicName() : std::string();
}

// ---- effects --------------------------------------------------------------------------

void VTAudioManager::pushFront(std::unique_ptr<VTBaseAudio> sound) {
    // Next owns the following node and Prev is a plain pointer back. The old head must move into
    // Next before m_lists takes the new node, otherwise that assignment would free the whole old
    // list.
    sound->Prev = nullptr;
    sound->Next = std::move(m_lists);
    if (sound->Next) sound->Next->Prev = sound.get();
    m_lists = std::move(sound);
}

void VTAudioManager::PlaySound(const std::string& file, bool loop) {
    if (file.empty()) return;
    const std::string name = VTAudioClips::NameOf(file);
    if (loop && m_soundDic.contains(name)) return;  // keeps playing, not restarted
    // A loop is made even at volume 0, because SoundVolume can raise it later.
    if (!loop && m_soundVolume == 0) return;        // silent one-shots are not made at all
    if (!hasRoot("PlaySound")) return;
    if (!VTAudioClips::Load(file, "VTAudioManager::PlaySound")) return;
    std::unique_ptr<VTBaseAudio> sound = VTBaseAudio::CreateBGSound(file, loop, false);
    // The pointer stays valid after pushFront, since moving the unique_ptr does not move the sound
    // itself.
    if (loop) m_soundDic[name] = sound.get();
    sound->Play();
    sound->Volume(level(m_soundVolume));
    pushFront(std::move(sound));
}

void VTAudioManager::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool loop) {
    if (!clip) return;
    const std::string name = clip->clipName();
    // Both overloads share this map, so a loop started from a file also blocks one started from a
    // clip when the names agree.
    if (loop && m_soundDic.contains(name)) return;
    if (!loop && m_soundVolume == 0) return;
    if (!hasRoot("PlaySound")) return;
    std::unique_ptr<VTBaseAudio> sound =
        VTBaseAudio::CreateBGSound(clip, std::string(), loop, false);
    if (loop) m_soundDic[name] = sound.get();
    sound->Play();
    sound->Volume(level(m_soundVolume));
    pushFront(std::move(sound));
}

void VTAudioManager::stopLoop(const std::string& name) {
    auto it = m_soundDic.find(name);
    if (it == m_soundDic.end()) return;
    it->second->Stop();
    // The node stays in the list until Update() takes it. Its map entry goes now, so the same loop
    // can start again at once in a new node.
    it->second->m_isDelete = true;
    m_soundDic.erase(it);
}

void VTAudioManager::StopSound(const std::string& file) {
    if (!file.empty()) stopLoop(VTAudioClips::NameOf(file));
}

void VTAudioManager::StopSound(const std::shared_ptr<eng::AudioClip>& clip) {
    if (clip) stopLoop(clip->clipName());
}

// Covers only the loops in the map; the music and one-shots already playing go on.
void VTAudioManager::StopAllSound() {
    for (auto& [name, sound] : m_soundDic) {
        sound->Stop();
        sound->m_isDelete = true;
    }
    m_soundDic.clear();
}

VTBaseAudio* VTAudioManager::FindLoop(const std::string& name) const {
    auto it = m_soundDic.find(name);
    return it == m_soundDic.end() ? nullptr : it->second;
}

size_t VTAudioManager::SoundCount() const {
    size_t n = 0;
    for (const VTBaseAudio* s = m_lists.get(); s; s = s->Next.get()) ++n;
    return n;
}

// ---- volumes --------------------------------------------------------------------------

void VTAudioManager::MusicVolume(int volume) {
    // Clamped before the comparison, so asking for 150 while the volume is 100 changes nothing.
    volume = clampVolume(volume);
    if (volume == m_musicVolume) return;
    m_musicVolume = volume;
    if (m_music) m_music->Volume(level(volume));
}

void VTAudioManager::SoundVolume(int volume) {
    volume = clampVolume(volume);
    if (volume == m_soundVolume) return;
    m_soundVolume = volume;
    // Loops follow the new volume; one-shots already playing keep theirs.
    for (auto& [name, sound] : m_soundDic) sound->Volume(level(volume));
}

// ---- reclaiming -----------------------------------------------------------------------

void VTAudioManager::Update() {
    VTBaseAudio* node = m_lists.get();
    while (node) {
        if (!node->IsDelete()) {
            node = node->Next.get();
            continue;
        }
        // A loop whose source vanished under it (its root went) is still in the map.
        std::erase_if(m_soundDic, [node](const auto& entry) { return entry.second == node; });
        // A node is owned by the Next of the one before it, or by m_lists when it is the head.
        // With A, B, C in the list and B marked, B moves from A's Next into taken, C moves into
        // A's Next, C's Prev becomes A, and the walk goes on at C.
        std::unique_ptr<VTBaseAudio>& owner = node->Prev ? node->Prev->Next : m_lists;
        std::unique_ptr<VTBaseAudio> taken = std::move(owner);
        owner = std::move(taken->Next);
        if (owner) owner->Prev = taken->Prev;
        node = owner.get();
        // The links are whole again by now and node already points past this one, so the sound can
        // be destroyed; taken frees it at the end of this pass.
        taken->Destroy();
    }
}

}  // namespace Vantor
