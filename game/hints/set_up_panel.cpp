/*
 * Runs the settings panel: slider moves change the live volume at once, while the save gets the
 * value when the pointer lets go or the panel goes away. VolumeSliderInput turns pointer events
 * into slider positions; the slider's change callback leads to OnVolume and its release callback
 * to CommitVolume. The sound switch does not wait and writes its flag and a volume straight to the
 * save. The volume and two pending flags carry state between these steps, and leave settles them
 * on hide and destroy.
 */
#include "game/hints/set_up_panel.h"

#include "audio/vt_audio_manager.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_execute_mgr.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/launch.h"
#include "game/hints/answer_panel.h"
#include "game/hints/hints_common.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {
// A hook, when set, replaces the audio manager. The manager is used only if it already exists;
// with neither, the call does nothing.
void setVolumes(int v) {
    if (auto& set = JGameHooks::Get().setVolumes) {
        set(v, v);
    } else if (Vantor::VTAudioManager::Exists()) {
        Vantor::VTAudioManager::SP().MusicVolume(v);
        Vantor::VTAudioManager::SP().SoundVolume(v);
    }
}
}  // namespace

// ---- slider input ----

void VolumeSliderInput::follow(const eng::PointerEventData& data) {
    if (auto* s = object().get<eng::gui::Slider>()) s->setFromScreenPoint(data.position);
}
void VolumeSliderInput::onPointerDown(eng::PointerEventData& data) {
    follow(data);
}
void VolumeSliderInput::onBeginDrag(eng::PointerEventData& data) {
    follow(data);
}
void VolumeSliderInput::onDrag(eng::PointerEventData& data) {
    follow(data);
}
// One gesture can report both an end of drag and a pointer up. The second call finds m_unsaved
// already false in CommitVolume and writes nothing.
void VolumeSliderInput::onEndDrag(eng::PointerEventData&) {
    onRelease.Invoke();
}
void VolumeSliderInput::onPointerUp(eng::PointerEventData&) {
    onRelease.Invoke();
}

// ---- panel ----

void SetUpPanel::Show() {
    hints::attachToHud(object());
}

SetUpPanelCtrl::~SetUpPanelCtrl() {
    if (auto* v = View()) v->CtrlDestroy();
}

void SetUpPanelCtrl::created() {
    SetUpPanel* v = View();
    if (auto* s = v->Slider.get()) {
        s->onValueChanged.connect([this](float value) { OnVolume(value); });
        // Without this component on the slider, a changed volume still reaches the save through
        // leave.
        if (auto* input = s->object().get<VolumeSliderInput>())
            input->onRelease.AddListener([this] { CommitVolume(); });
    }
    hints::bind(v->HomeBtn, [this] { OnHome(); });
    hints::bind(v->AnswerBtn, [this] { OnAnswer(); });
    hints::bind(v->CloseBtn, [this] { clickCloseUI(); });
    if (auto* t = v->SoundToggle.get())
        t->onClick.AddListener([this](bool muted) { OnSound(muted); });
}

void SetUpPanelCtrl::showed() {
    m_soundDirty = false;
    SetUpPanel* v = View();
    JGameSaveDataManager* s = hints::save();
    if (!v || !s) return;
    if (auto* t = v->SoundToggle.get()) t->isDisable(s->IsSound());
    m_volume = s->SoundVolume();
    // Setting the value silently keeps OnVolume from running, which would mark the volume as
    // changed just because the panel opened.
    if (auto* slider = v->Slider.get())
        slider->setValueWithoutNotify(static_cast<float>(m_volume) /
                                      JGameSaveDataManager::kMaxSoundVolume);
    if (eng::Object* box = v->Box.get()) {
        box->transform().setLocalScale({0, 0, 0});
        eng::tween::scale(*box, 1.0f, 0.3f).setEase(eng::Ease::OutBack);
    }
}

void SetUpPanelCtrl::OnVolume(float value) {
    m_soundDirty = true;
    // The cast drops the fraction: on the 0..100 range, 0.555 becomes 55, and anything under 0.01
    // becomes 0, which also flips the switch to muted.
    m_volume = static_cast<int>(value * JGameSaveDataManager::kMaxSoundVolume);
    setVolumes(m_volume);
    if (SetUpPanel* v = View())
        if (auto* t = v->SoundToggle.get()) t->isDisable(m_volume <= 0);
    // Written when the finger lets go, not on every step of the drag.
    m_unsaved = true;
}

void SetUpPanelCtrl::CommitVolume() {
    if (!m_unsaved) return;
    m_unsaved = false;
    if (JGameSaveDataManager* s = hints::save()) s->SoundVolume(m_volume);
}

void SetUpPanelCtrl::OnSound(bool muted) {
    JGameSaveDataManager* s = hints::save();
    if (s) s->IsSound(muted);
    const int volume = muted ? 0 : kSoundOnVolume;
    m_volume = volume;
    // A slider change still waiting to be saved is dropped, because the volume written below
    // replaces it.
    m_unsaved = false;
    setVolumes(volume);
    if (s) s->SoundVolume(volume);
    if (SetUpPanel* v = View())
        if (auto* slider = v->Slider.get())
            slider->setValueWithoutNotify(static_cast<float>(volume) /
                                          JGameSaveDataManager::kMaxSoundVolume);
}

void SetUpPanelCtrl::OnHome() {
    if (auto* d = Vantor::VTDirector::SP()) d->LoadScene("Welcome");
}

void SetUpPanelCtrl::OnAnswer() {
    clickCloseUI();
    RequestAnswer();
}

void SetUpPanelCtrl::leave() {
    // The volume has to be in the save before the SaveUserData handler runs. Both flags are
    // cleared on the way, so a hide followed by a destroy does this work once.
    CommitVolume();
    if (m_soundDirty) {
        m_soundDirty = false;
        Vantor::VTExecuteMgr::SP().ExecuteImmediateHandler(KLExecuteTag::SaveUserData);
    }
}

void SetUpPanelCtrl::hided() {
    leave();
}

void SetUpPanelCtrl::destoryed() {
    leave();
}

}  // namespace Tesk
