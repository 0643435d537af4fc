/*
 * Runs a guide as a list of targets, one per step. InitFunc subscribes, activates the object and
 * enters step 0; each push event raises the index, and running past the last target finishes the
 * guide. Between pushes, update() measures the target again every frame and moves the mask's hole
 * and the marker along with it. Finishing normally calls onOver, which lets the first guide chain
 * into the coin guide, while Stop ends without it. The panel is hidden once none of the three
 * controllers is running.
 */
#include "game/story/guide_ctrl.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/story/dialog_actions.h"
#include "game/story/guide_image.h"
#include "game/story/guide_target.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {

Vantor::VTEventManager& bus() {
    return Vantor::VTEventManager::SP();
}

void showPanel(int id, bool shown) {
    bus().ExecuteEvent(shown ? Vantor::VTUIEvent::UIShow : Vantor::VTUIEvent::UIHide,
                       {Vantor::VTBox(id)});
}

}  // namespace

bool AnyGuideRunning() {
    for (const JGuideCore* g : {static_cast<const JGuideCore*>(JGuideCtrl::Instance()),
                                static_cast<const JGuideCore*>(JGuideCtrl2::Instance()),
                                static_cast<const JGuideCore*>(JGuidCoinsCtrl::Instance())})
        if (g && g->IsRunning()) return true;
    return false;
}

bool ShowGuidePanel() {
    showPanel(Vantor::KLUIConfig::JGuidePanel, true);
    // The result is read right after the event, so this relies on the show being handled inside
    // ExecuteEvent. Callers fetch a controller's Instance() only after this returns true, since
    // the instance is set in the controller's awake.
    auto* ctrl = Vantor::VTUIMananger::SP().GetUICtrl(Vantor::KLUIConfig::JGuidePanel);
    return ctrl && ctrl->IsShow();
}

// ---- the shared run ------------------------------------------------------------

void JGuideCore::awake() {
    object().setActive(false);
}

void JGuideCore::onDestroy() {
    bus().RemoveAllEvent(this);
}

void JGuideCore::InitFunc() {
    // A restart would otherwise leave the earlier handlers in place, and one push would advance
    // two steps.
    bus().RemoveAllEvent(this);
    bus().AddEvent(
        E_PushGuide, [this](const std::string&, const Vantor::VTEventArgs&) { PushGuide(); }, this);
    // The panel lives on the persistent canvas: a guide left behind by a
    // scene change would hold every tap of the next scene.
    bus().AddEvent(
        Vantor::VTDirector::ExitCurrentScene,
        [this](const std::string&, const Vantor::VTEventArgs&) { Stop(); }, this);
    // Set before onStart, because Stop does nothing on a guide that is not running and the start
    // must be able to end it.
    mRunning = true;
    object().setActive(true);
    onStart();
    if (!mRunning) return;  // the start ended it
    mIndex = 0;
    UpdateGuide();
}

void JGuideCore::PushGuide() {
    if (!mRunning) return;
    ++mIndex;
    UpdateGuide();
}

JGuideTarget* JGuideCore::currentTarget() const {
    if (mIndex < 0 || mIndex >= static_cast<int>(targetRect.size())) return nullptr;
    eng::Object* o = targetRect[mIndex].get();
    return o ? o->get<JGuideTarget>() : nullptr;
}

void JGuideCore::UpdateGuide() {
    // Exactly the current step's target is active. With three targets, index 1 leaves only the
    // second one on, and index 3 turns them all off and finishes the guide.
    for (size_t i = 0; i < targetRect.size(); ++i)
        if (eng::Object* t = targetRect[i].get()) t->setActive(static_cast<int>(i) == mIndex);
    if (mIndex >= static_cast<int>(targetRect.size())) {
        finish(true);
        return;
    }
    mPlaced = false;
    mMissing = 0;
    // The previous step's hole is shut before onStep, which may open a dialog, so taps cannot go
    // through at the old place.
    if (auto* mask = imgMask.get()) mask->ClearClickZone();
    onStep(mIndex);
    // onStep may have ended the guide. A step of 0 seconds places the target at once without using
    // up its grace time.
    if (mRunning) follow(0);
}

void JGuideCore::update() {
    if (mRunning) follow(world().time().delta);
}

void JGuideCore::follow(float dt) {
    // Looked up and measured anew on each call, so the hole and marker keep up with a target that
    // moves or a camera that scrolls.
    JGuideTarget* target = currentTarget();
    const std::optional<eng::Rect> rect = target ? target->ScreenRect() : std::nullopt;
    if (!rect) {
        // The zone stays shut meanwhile: a tap now would reach nothing meant.
        if (auto* mask = imgMask.get()) mask->ClearClickZone();
        mMissing += dt;
        // Only a target that exists but has no rectangle gets the grace time; a step without a
        // JGuideTarget ends the guide at once. At 0.2 seconds a frame the count goes 0.2, 0.4,
        // 0.6, and the third frame is over 0.5 and stops the guide.
        if (target && mMissing <= kMissingGrace) return;
        eng::log::warn("Guide '", object().path(), "': step ", mIndex, " points at ",
                       target ? "'" + target->Describe() + "', which is not shown"
                              : std::string("nothing (no JGuideTarget)"),
                       "; the guide ends");
        Stop();
        return;
    }
    // Only an unbroken gap counts, so a target that flickers briefly does not add up to the limit.
    mMissing = 0;
    target->Cover(*rect);
    if (auto* mask = imgMask.get()) mask->UpdateClickZone(*rect);
    if (eng::Object* marker = trans.get())
        if (auto* rt = marker->get<eng::gui::RectTransform>())
            placeAtScreenPoint(*rt, rect->center());
    // The flag is true for the first placement of each step, because UpdateGuide clears mPlaced;
    // later frames of that step pass false.
    onPlaced(*target, !mPlaced);
    mPlaced = true;
}

void JGuideCore::Stop() {
    if (!mRunning) return;
    finish(false);
}

void JGuideCore::finish(bool chained) {
    // Cleared first, so the AnyGuideRunning check at the end no longer counts this guide. That
    // check comes after onOver on purpose: if onOver started the coin guide, the panel has to
    // stay.
    mRunning = false;
    bus().RemoveAllEvent(this);
    if (auto* mask = imgMask.get()) mask->ClearClickZone();
    object().setActive(false);
    if (chained) onOver();
    // Nothing left on the panel: it goes too, so no empty layer sits on top.
    if (!AnyGuideRunning()) showPanel(Vantor::KLUIConfig::JGuidePanel, false);
}

// ---- the first guide -----------------------------------------------------------

void JGuideCtrl::onStart() {
    // The door of the guide's room, where a level has one.
    if (eng::Object* root = world().find("GameRoot"))
        if (eng::Object* door = root->find("ms_sw1_men_root")) {
            door->setActive(true);
            door->sendMessage("SetState", std::any(std::string("S_ShowSelf")), false);
        }
    // Dialog 10005 opens before step 0 is placed; 10006 and 10007 come with the second and third
    // steps.
    OpenDialog(10005);
}

void JGuideCtrl::onStep(int index) {
    if (index == 1) OpenDialog(10006);
    if (index == 2) OpenDialog(10007);
}

void JGuideCtrl::onOver() {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    // Without a save there is no record of the coin guide having run, so nothing is chained.
    if (!s || s->IsGuidCoins()) return;
    if (!ShowGuidePanel()) return;
    if (JGuidCoinsCtrl* coins = JGuidCoinsCtrl::Instance()) coins->InitFunc();
    s->IsGuidCoins(true);
}

// ---- the coin guide ------------------------------------------------------------

void JGuidCoinsCtrl::onStep(int index) {
    // Entries pair with steps by index. A step beyond the end of the list hides them all.
    for (size_t i = 0; i < goArray.size(); ++i)
        if (eng::Object* o = goArray[i].get()) o->setActive(static_cast<int>(i) == index);
}

void JGuidCoinsCtrl::onPlaced(JGuideTarget& target, bool firstTime) {
    // The picture is copied once per step, while the position is still followed each frame. If
    // either image or the target's sprite is missing, the marker keeps the look it had.
    if (!firstTime) return;
    eng::Object* marker = trans.get();
    auto* img = marker ? marker->get<eng::gui::Image>() : nullptr;
    auto* from = target.object().get<eng::gui::Image>();
    if (!img || !from || !from->sprite) return;
    img->sprite = from->sprite;
    img->setNativeSize();
}

// ---- types ---------------------------------------------------------------------

namespace {
template <class T>
auto guideFields(const char* name) {
    // The members are declared in JGuideCore, so &T::trans is a pointer to a member of that base.
    // The casts turn it into a member of T, matching the type being registered.
    return eng::Types::add<T>(name)
        .field("trans", static_cast<eng::Ref<eng::Object> T::*>(&T::trans))
        .field("imgMask", static_cast<eng::Ref<XGuideImage> T::*>(&T::imgMask))
        .field("targetRect", static_cast<std::vector<eng::Ref<eng::Object>> T::*>(&T::targetRect));
}
}  // namespace

void registerGuideCtrlTypes() {
    guideFields<JGuideCtrl>("JGuideCtrl");
    guideFields<JGuideCtrl2>("JGuideCtrl2");
    guideFields<JGuidCoinsCtrl>("JGuidCoinsCtrl").field("goArray", &JGuidCoinsCtrl::goArray);
}

}  // namespace Tesk
