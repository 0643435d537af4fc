/*
 * Implements the actions that state machines run for bag items, drops, clicks, level end,
 * animators, UI and saved level flags. Many do their work in enter and finish at once. Those that
 * wait for a click or a drop add a listener, call finish, and stay armed until exit. The token
 * from arm is held weakly by the listener, and disarm ends it, so a callback left on the object no
 * longer reaches the action. Other systems are reached through events sent with rooms::fire.
 * registerRoomActions at the end binds classes and parameters to their text names.
 */
#include "game/rooms/room_actions.h"

#include <cmath>

#include "audio/kl_audio_ctrl.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/particles/particle_emitter.h"
#include "framework/director/vt_director.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/rooms/bag_panel.h"
#include "game/rooms/rooms_common.h"
#include "ui/input/vt_input_module.h"
#include "ui/manager/ui_config.h"
#include "ui/widgets/vt_event_trigger_listener.h"

namespace Tesk {

namespace {

// A click listener on `o` that only calls while the token lives.
void listenClick(eng::Object& o, std::weak_ptr<bool> token, std::function<void()> fn) {
    auto* l = Vantor::VTEventTriggerListener::Get(o);
    // stopListening clears this when a state is left, so it has to be set again for a component
    // that is being reused.
    l->RaycasetValid = true;
    // The token is tested first because fn usually holds a bare pointer to the action, which must
    // not be used once the state has been left.
    l->OnClick.AddListener([token, fn](eng::Object*, eng::PointerEventData&) {
        if (!token.expired()) fn();
    });
}

// Turns off hits but leaves the component and its callbacks in place. The flag belongs to the
// object's listener component, so it applies to each callback added there.
void stopListening(eng::Object* o) {
    if (!o) return;
    if (auto* l = o->get<Vantor::VTEventTriggerListener>()) l->RaycasetValid = false;
}

}  // namespace

// ---- the bag ----

void KLAddItem::enter() {
    // The immediate path adds the item without a click and arms nothing, so exit later finds no
    // token.
    if (IsExecute.get(*this)) {
        rooms::fire("BagAddItem", {ItemID.get(*this)});
        sendEvent(PickUpEvent.get(*this));
        finish();
        return;
    }
    listenClick(owner(), arm(), [this] { onClick(); });
    // The action counts as finished here, yet its click listener stays live until exit disarms it.
    finish();
}

// The item is added before the event is sent, because the event may leave this state. The audio
// component is created on the first pickup that needs it.
void KLAddItem::onClick() {
    rooms::fire("BagAddItem", {ItemID.get(*this)});
    if (isPlayAudio.get(*this)) {
        auto* audio = owner().get<KLAudioCtrl>();
        if (!audio) audio = owner().add<KLAudioCtrl>();
        audio->PlaySFX(KLConfig::Get().mPickupAudio);
    }
    sendEvent(PickUpEvent.get(*this));
}

void KLAddItem::exit() {
    // Without this check, leaving after the immediate path would switch off a click listener that
    // another action had put on the same object.
    if (!token_) return;
    disarm();
    stopListening(&owner());
}

void JSelectBagItem::enter() {
    rooms::fire("E_SelectBagItem", {itemID.get(*this)});
    finish();
}

void JUnSelectBagItem::enter() {
    rooms::fire("E_UnSelectBagItem");
    finish();
}

// ---- drops ----

void KLItemDropBase::attachDrop(const std::string& event) {
    eng::Object* t = target.get(*this);
    if (!t) t = &owner();
    auto* drop = t->get<KLItemDropComponent>();
    if (!drop) drop = t->add<KLItemDropComponent>();
    drop->RaycasetValid = true;
    // Remembered so that detachDrop switches off this same component, even if the target parameter
    // gives another object by then.
    drop_ = drop;
    std::weak_ptr<bool> token = arm();
    drop->OnDropHandle.AddListener([this, token, event](DragDataInfo& info) {
        if (!token.expired()) onDrop(info, event);
    });
}

void KLItemDropBase::detachDrop() {
    if (!token_) return;
    disarm();
    if (auto* d = drop_.get()) d->RaycasetValid = false;
}

// Order matters: the item's ID goes into the machine variable first, then the delete flag is set,
// and the event comes last. A state entered through the event can therefore already read the ID.
// For item 12 the variable holds 12 before the event goes out.
void KLItemDropBase::onDrop(DragDataInfo& info, const std::string& event) {
    // A drag of a loose scene object carries no bag item and is ignored here.
    if (!info.itemData) return;
    const std::string name = fsmName.get(*this);
    if (!name.empty()) {
        eng::Object* t = drop_ ? &drop_->object() : &owner();
        // Kept from the previous drop while the object and the name stay.
        if (!fsm_ || fsmObject_.get() != t || fsmFor_ != name) {
            fsm_ = eng::Fsm::find(*t, name);
            fsmObject_ = t;
            fsmFor_ = name;
        }
        // Leaves IsDelete untouched and sends no event, so a wrong machine name does not use up
        // the item.
        if (!fsm_) {
            eng::log::warn("Could not find FSM: ", name);
            return;
        }
        const std::string var = variableName.get(*this);
        fsm_->setVariable(var, info.itemData->Vo.ID);
    }
    info.itemData->IsDelete = isDeleteItem.get(*this);
    sendEvent(event);
}

void KLItemDrop::enter() {
    attachDrop(Event.get(*this));
    finish();
}

void KLItemDrop::exit() {
    detachDrop();
}

void KLClickOrDropUseItem::enter() {
    // Has to come before listenClick, because it creates token_. Both listeners share that token,
    // and the single disarm in detachDrop silences them together.
    attachDrop(DropEvent.get(*this));
    listenClick(owner(), token_, [this] { onClick(); });
    finish();
}

// ItemID and Event are matched by position. With ids 3 and 7 and events A and B, using item 7
// sends B. An id beyond the end of Event is still used but sends nothing, because the bag is asked
// before the index is checked. The loop does not stop at the first match.
void KLClickOrDropUseItem::onClick() {
    BagPanelCtrl* bag = BagPanelCtrl::Current();
    if (!bag) return;
    // Read once, before the loop, so an event sent for one item cannot change how the next is
    // treated.
    const bool consume = isDeleteItem.get(*this);
    for (size_t i = 0; i < ItemID.size(); ++i) {
        if (bag->onRoomUseItem(static_cast<int>(ItemID[i]), consume) && i < Event.size())
            sendEvent(Event[i]);
    }
}

void KLClickOrDropUseItem::exit() {
    detachDrop();
    stopListening(&owner());
}

// The use is announced before the selection is cleared, so listeners handle the item while it is
// still the selected one.
void KLDropUseItem::enter() {
    rooms::fire("UseItem", {ItemID.get(*this)});
    if (IsUnSelectFeature.get(*this)) rooms::fire("E_UnSelectBagItem");
    finish();
}

// The loose-object counterpart of attachDrop: it works on JDropCom and reads its event name at
// drop time, not on entry.
void JItemDrop::enter() {
    eng::Object* t = target.get(*this);
    if (!t) t = &owner();
    auto* drop = t->get<JDropCom>();
    if (!drop) drop = t->add<JDropCom>();
    drop->RaycasetValid = true;
    drop_ = drop;
    std::weak_ptr<bool> token = arm();
    drop->dropCallBack.AddListener([this, token](DragDataInfo& info) {
        if (!token.expired()) onDrop(info);
    });
    finish();
}

// The machine variable is optional: with no name, or with an entry that is not a JDragEntry, that
// step is skipped and the rest still runs. A name that matches no machine ends the drop instead,
// with the object unchanged and no event sent.
void JItemDrop::onDrop(DragDataInfo& info) {
    auto* entry = dynamic_cast<JDragEntry*>(info.DragEntry.get());
    const std::string name = fsmName.get(*this);
    if (!name.empty() && entry && drop_) {
        eng::Fsm* fsm = eng::Fsm::find(drop_->object(), name);
        if (!fsm) {
            eng::log::warn("Could not find FSM: ", name);
            return;
        }
        fsm->setVariable(variableName.get(*this), entry->ItemID);
    }
    eng::Object* loose = info.objectData.get();
    // Sets the state both ways: with isHideItem false, an object that was hidden during the drag
    // is shown again.
    if (loose) loose->setActive(!isHideItem.get(*this));
    // The first argument can be null when the drag had no scene object. The box holds a plain
    // pointer to this action, so receivers have to ask for exactly that type.
    rooms::fire("E_DropItemGo", {loose, Vantor::VTBox::Of(static_cast<JItemDrop*>(this))});
    sendEvent(Event.get(*this));
}

void JItemDrop::exit() {
    if (!token_) return;
    disarm();
    if (auto* d = drop_.get()) d->RaycasetValid = false;
}

// ---- the level ----

void KLGameWin::end(bool won) {
    DragManager::SP().ForceDestroy();
    rooms::setSceneRaycast(false);
    // The argument means that touch is allowed, the opposite of a ban: KLTouchBan sends !ban with
    // the same event.
    rooms::fire("GameTouchBan", {false});
    if (won) rooms::fire("LevelWin");
    const int panel = won ? Vantor::KLUIConfig::GameWinPanel : Vantor::KLUIConfig::GameLosePanel;
    // Sent ahead of UIShow, so the picture is already there when the panel opens. Without a sprite
    // the panel opens with no user data from here.
    if (eng::Object* s = sprite.get(*this)) rooms::fire(Vantor::VTUIEvent::UIUserData, {panel, s});
    rooms::fire(Vantor::VTUIEvent::UIShow, {panel});
    rooms::fire("GameOver");
}

void KLGameWin::enter() {
    end(true);
    finish();
}

void KLGameLose::enter() {
    end(false);
    finish();
}

void KLSetStage::enter() {
    rooms::fire("ChangeStage", {0, Stage.get(*this)});
    finish();
}

void KLCameraVisbleStageBox::enter() {
    rooms::fire("KLUI_GameUI_VisbleStageBtnBox",
                {Visble.get(*this), RoomHelpUtils::StageVisbleBox_Camera_Mask});
    finish();
}

// A global ban goes to the input module, while a local one affects scene raycasts and the
// GameTouchBan listeners. The two are separate switches, so a ban has to be lifted with the same
// IsGlobal value it was set with.
void KLTouchBan::enter() {
    const bool ban = Ban.get(*this);
    if (IsGlobal.get(*this)) {
        if (auto* dir = Vantor::VTDirector::SP())
            if (auto* m = dir->VTInputModule()) m->Ban(ban);
    } else {
        rooms::setSceneRaycast(!ban);
        rooms::fire("GameTouchBan", {!ban});
    }
    finish();
}

void KLClickEvent::enter() {
    // Both the target and the event name are read at the click, so changes made after entry still
    // count.
    listenClick(owner(), arm(), [this] { eng::fsmSend(*this, EventTarget, Event.get(*this)); });
    finish();
}

void KLClickEvent::exit() {
    if (!token_) return;
    disarm();
    stopListening(&owner());
}

// Asking for the state that is already active does nothing, so it is not entered a second time. A
// machine that is not running gets the state as its start state and begins there once it is
// started.
void ChangeFsmState(eng::Fsm& fsm, const std::string& state) {
    if (fsm.activeStateName() == state) return;
    if (fsm.running())
        fsm.setState(state);
    else
        fsm.setStartState(state);
}

namespace {
// Returns null when the target gives no object and does not fall back to the owner, unlike
// animatorOf below. Callers then skip the change and carry on.
eng::Fsm* machineOf(const eng::FsmAction& a, const eng::FsmTarget& t, const std::string& name) {
    eng::Object* o = t.get(a);
    return o ? eng::Fsm::find(*o, name) : nullptr;
}
eng::Animator* animatorOf(const eng::FsmAction& a, const eng::FsmTarget& t) {
    eng::Object* o = t.get(a);
    if (!o) o = &a.owner();
    return o->get<eng::Animator>();
}
}  // namespace

void KLFsmChangeState::enter() {
    if (eng::Fsm* m = machineOf(*this, FsmComponent, fsm)) ChangeFsmState(*m, StateName.get(*this));
    finish();
}

// Does not finish, so it can react more than once. Other events return false; for the matching one
// the state is changed first and eatEvents then gives the answer.
bool KLAnimatorEventToState::onEvent(const std::string& event) {
    if (event != listenerEvent.get(*this)) return false;
    if (eng::Fsm* m = machineOf(*this, FsmComponent, fsm)) ChangeFsmState(*m, StateName.get(*this));
    return eatEvents.get(*this);
}

void KLAnimatorPlay::play() {
    eng::Animator* anim = animatorOf(*this, target);
    if (!anim) return;
    // freeze leaves an animator disabled, so it has to be switched on again before it can play.
    if (!anim->enabled()) anim->setEnabled(true);
    float t = normalizedTime.get(*this);
    // Values below -1e29 stand for no time given and become kKeepTime. A limit is used because
    // comparing floats for equality is fragile: -1e30 keeps the time, while 0.5 is passed on
    // unchanged.
    if (t < -1e29f) t = eng::Animator::kKeepTime;
    anim->play(stateName.get(*this), layer.get(*this), t);
}

void KLAnimatorPlay::enter() {
    play();
    // With everyFrame set the action stays unfinished, and update repeats the call on later
    // frames.
    if (!everyFrame.get(*this)) finish();
}

void KLAnimatorPlay::update() {
    play();
}

namespace {
// Holds one pose. The animator must be enabled to take the state, the zero-length update applies
// the pose at once, and disabling it then stops time from moving on. Disabling it before the
// update would leave the new pose unapplied.
void freeze(eng::Animator* anim, const std::string& state, int layer, float time) {
    if (!anim) return;
    if (!anim->enabled()) anim->setEnabled(true);
    anim->play(state, layer, time);
    anim->update(0, false);
    anim->setEnabled(false);
}
}  // namespace

void KLAnimatorStop::enter() {
    freeze(animatorOf(*this, target), stateName.get(*this), layer.get(*this),
           normalizedTime.get(*this));
    finish();
}

void KLAnimatorStopStart::enter() {
    freeze(animatorOf(*this, target), stateName.get(*this), layer.get(*this), 0);
    finish();
}

// Jumps to the end by advancing the animator by the full length of its first clip, so a 2 s clip
// gives one step of 2 s, and then switches it off to hold that pose. Further clips are not looked
// at.
void JAnimatorEnd::enter() {
    eng::Animator* anim = owner().get<eng::Animator>();
    if (anim) {
        auto clips = anim->clipList();
        if (!clips.empty() && clips[0]) {
            // Empties the clip's own event list, so the events are still missing when this clip is
            // played later.
            if (isRemoveEvent.get(*this)) clips[0]->events.clear();
            anim->update(clips[0]->length, !isRemoveEvent.get(*this));
            anim->setEnabled(false);
        }
    }
    finish();
}

void KLDestroySelf::enter() {
    eng::Object* o = target.get(*this);
    if (!o) o = &owner();
    const float d = delay.get(*this);
    if (d <= 0) {
        world().destroy(*o);
    } else {
        // The wait runs on the director, so it goes on after this state is left. The object may be
        // destroyed in the meantime, hence the Ref that is checked after the wait.
        eng::Ref<eng::Object> ref = o;
        if (auto* dir = Vantor::VTDirector::SP(); dir && dir->Root()) {
            dir->StartRoutine([](eng::Ref<eng::Object> r, float s) -> eng::Routine {
                co_await eng::waitSeconds(s);
                if (eng::Object* x = r.get()) x->world()->destroy(*x);
            }(ref, d));
        }
    }
    finish();
}

// Plain straight-line distance: (0, 0) and (3, 4) store 5.
void KLVector2Distance::store() {
    const eng::Vec2 a = oneVariable.get(*this), b = towVariable.get(*this);
    const float dx = a.x - b.x, dy = a.y - b.y;
    storeDistance.set(*this, std::sqrt(dx * dx + dy * dy));
}

void KLVector2Distance::enter() {
    store();
    if (!everyFrame.get(*this)) finish();
}

void KLVector2Distance::update() {
    store();
}

// Finishes whether or not the item is there. A missing item, an empty event name or no running
// game all mean that no event is sent.
void JJudgeHasFeature::enter() {
    JGloamGame* g = JGloamGame::Instance();
    const std::string ev = Event.get(*this);
    if (g && g->HasDJ(djID.get(*this)) && !ev.empty()) sendEvent(ev);
    finish();
}

void JShowUI::enter() {
    rooms::fire(Vantor::VTUIEvent::UIShow, {Vantor::KLUIConfig::BagPanel});
    rooms::fire(Vantor::VTUIEvent::UIShow, {Vantor::KLUIConfig::GameUI});
    finish();
}

void JHideUI::enter() {
    rooms::fire(Vantor::VTUIEvent::UIHide, {Vantor::KLUIConfig::GameUI});
    rooms::fire(Vantor::VTUIEvent::UIHide, {Vantor::KLUIConfig::BagPanel});
    finish();
}

void JParticleCtrl::enter() {
    // The flag tells a search that found nothing from one not yet made, so the lookup happens once
    // per action. An emitter added to the owner later is not noticed.
    if (!looked_) {
        particles_ = owner().get<eng::ParticleEmitter>();
        looked_ = true;
    }
    if (auto* p = dynamic_cast<eng::ParticleEmitter*>(particles_.get())) {
        if (IsPlay.get(*this))
            p->play();
        else
            p->stop();
    }
    finish();
}

// ---- level attributes ----

void JGameLevelAttr::enter() {
    if (JGloamGame* g = JGloamGame::Instance()) {
        SetFunc(g->GetGameLevelData());
        rooms::fire("E_SaveData");
    }
    finish();
}

void JGameLevelAttr_Get::enter() {
    JGloamGame* g = JGloamGame::Instance();
    const std::string ev = Event.get(*this);
    // JudgeFunc runs before the event name is checked, so a check that also writes data, such as
    // GetBs12_Count, takes effect even when Event is empty.
    if (g && JudgeFunc(g->GetGameLevelData()) && !ev.empty()) sendEvent(ev);
    finish();
}

// Stores the parameter's value, so unlike the flag setters below it can also switch the flag off.
void JLevel11_SetIsRouMao::SetFunc(GameLevelAttrData& data) {
    data.isUseRouMao11 = isRouMao.get(*this);
}

// Below 2 the check fails and changes nothing. From 2 on the count is cut back to 2 and saved: a
// stored 5 becomes 2 and the check passes. The save is requested here because the base class does
// not do it for checks.
bool GetBs12_Count::JudgeFunc(GameLevelAttrData& data) {
    if (data.bsCount12 < 2) return false;
    data.bsCount12 = 2;
    rooms::fire("E_SaveData");
    return true;
}

// The statement is pasted into SetFunc, so it has to use the parameter name d.
#define TESK_ATTR_SET(Name, stmt)                             \
    class Name : public JGameLevelAttr {                      \
    public:                                                   \
        void SetFunc(GameLevelAttrData& d) override { stmt; } \
    };
#define TESK_ATTR_GET(Name, cond)                                        \
    class Name : public JGameLevelAttr_Get {                             \
    public:                                                              \
        bool JudgeFunc(GameLevelAttrData& d) override { return (cond); } \
    };
// The setter can only raise the flag; nothing generated here lowers it again.
#define TESK_ATTR_FLAG(Set, Get, member) \
    TESK_ATTR_SET(Set, d.member = true)  \
    TESK_ATTR_GET(Get, d.member)
// The comparison is strict, so the limit itself is not enough. With above = 3, the check fails
// after three increments from zero and passes after the fourth.
#define TESK_ATTR_COUNT(Set, Get, member, above) \
    TESK_ATTR_SET(Set, d.member += 1)            \
    TESK_ATTR_GET(Get, d.member > (above))

// The macros end their own class definitions, so these lines take no semicolon. Two pairs break
// the pattern: JLevel11_GetIsRouMao has a handwritten setter, and GetAsnwer5 passes while the
// answer flag is still unset.
TESK_ATTR_FLAG(JLevel1_SetMaoXs, JLevel1_GetMaoXs, is1MaoSx)
TESK_ATTR_COUNT(JLevel5_SetYbCount, JLevel5_GetYbCount, ybCount5, 1)
TESK_ATTR_FLAG(JLevel8_SetIsShengZi, JLevel8_GetIsShengZi, isShengzi)
TESK_ATTR_FLAG(JLevel13_SetIsDianhuo, JLevel13_GetIsDianhuo, isDianhuo13)
TESK_ATTR_GET(JLevel11_GetIsRouMao, d.isUseRouMao11)
TESK_ATTR_COUNT(JLevel13_SetPutCjCount, JLevel13_GetPutCjCount, putCjCount, 2)
TESK_ATTR_COUNT(JLevel13_SetDlpCount, JLevel13_GetDlpCount, dlpCount13, 3)
TESK_ATTR_COUNT(JLevel1_SetCzCount, JLevel1_GetCzCount, useCzCount, 3)
TESK_ATTR_COUNT(JLevel1_SetYjCount, JLevel1_GetYjCount, useYjCount, 1)
TESK_ATTR_FLAG(JLevel1_SetIsLockMw, JLevel1_GetIsLockMw, isLockMw)
TESK_ATTR_FLAG(JLevel1_SetIsPassMg, JLevel1_GetIsPassMg, isPassMg)
TESK_ATTR_FLAG(JLevel1_SetIs15Unlock1, JLevel1_GetIs15Unlock1, is15Unlock1)
TESK_ATTR_FLAG(JLevel1_SetIs15Unlock2, JLevel1_GetIs15Unlock2, is15Unlock2)
TESK_ATTR_FLAG(JLevel1_SetIsOpenJydm, JLevel1_GetIsOpenJydm, isOpenJydm)
TESK_ATTR_FLAG(JLevel1_SetIsOpenJinggai, JLevel1_GetIsOpenJinggai, isOpenJinggai)
TESK_ATTR_FLAG(JLevel1_SetIsGetDyzi, JLevel1_GetIsGetDyzi, isGetDyz)
TESK_ATTR_COUNT(JLevel1_SetGouziCount, JLevel1_GetGouziCount, gouziCount, 3)
TESK_ATTR_FLAG(JLevel2_SetZlm, JLevel2_GetZlm, isUnLockOpenCL)
TESK_ATTR_FLAG(JLevel6_SetPM, JLevel6_GetPM, isUnLockJksPM)
TESK_ATTR_SET(SetBs12_Count, d.bsCount12 += 1)
TESK_ATTR_SET(SetAnswer5, d.isAnswer5 = true)
TESK_ATTR_GET(GetAsnwer5, !d.isAnswer5)

#undef TESK_ATTR_FLAG
#undef TESK_ATTR_COUNT
#undef TESK_ATTR_SET
#undef TESK_ATTR_GET

void registerRoomActions() {
    using eng::FsmActions;
    // The quoted names are separate from the C++ ones: renaming a member leaves its text name as
    // it is, and a parameter missing from this list is not bound to its field.
    FsmActions::add<KLAddItem>("KLAddItem")
        .param("ItemID", &KLAddItem::ItemID)
        .param("IsExecute", &KLAddItem::IsExecute)
        .param("PickUpEvent", &KLAddItem::PickUpEvent)
        .param("isPlayAudio", &KLAddItem::isPlayAudio);
    FsmActions::add<JSelectBagItem>("JSelectBagItem").param("itemID", &JSelectBagItem::itemID);
    FsmActions::add<JUnSelectBagItem>("JUnSelectBagItem");
    FsmActions::add<KLItemDrop>("KLItemDrop")
        .param("target", &KLItemDrop::target)
        .param("fsmName", &KLItemDrop::fsmName)
        .param("variableName", &KLItemDrop::variableName)
        .param("isDeleteItem", &KLItemDrop::isDeleteItem)
        .param("Event", &KLItemDrop::Event);
    FsmActions::add<KLClickOrDropUseItem>("KLClickOrDropUseItem")
        .param("ItemID", &KLClickOrDropUseItem::ItemID)
        .param("Event", &KLClickOrDropUseItem::Event)
        .param("target", &KLClickOrDropUseItem::target)
        .param("fsmName", &KLClickOrDropUseItem::fsmName)
        .param("variableName", &KLClickOrDropUseItem::variableName)
        .param("isDeleteItem", &KLClickOrDropUseItem::isDeleteItem)
        .param("DropEvent", &KLClickOrDropUseItem::DropEvent);
    FsmActions::add<KLDropUseItem>("KLDropUseItem")
        .param("ItemID", &KLDropUseItem::ItemID)
        .param("IsUnSelectFeature", &KLDropUseItem::IsUnSelectFeature);
    FsmActions::add<JItemDrop>("JItemDrop")
        .param("target", &JItemDrop::target)
        .param("fsmName", &JItemDrop::fsmName)
        .param("variableName", &JItemDrop::variableName)
        .param("isHideItem", &JItemDrop::isHideItem)
        .param("Event", &JItemDrop::Event);

    FsmActions::add<KLGameWin>("KLGameWin").param("sprite", &KLGameWin::sprite);
    FsmActions::add<KLGameLose>("KLGameLose").param("sprite", &KLGameLose::sprite);
    FsmActions::add<KLSetStage>("KLSetStage").param("Stage", &KLSetStage::Stage);
    FsmActions::add<KLCameraVisbleStageBox>("KLCameraVisbleStageBox")
        .param("Visble", &KLCameraVisbleStageBox::Visble);
    FsmActions::add<KLTouchBan>("KLTouchBan")
        .param("IsGlobal", &KLTouchBan::IsGlobal)
        .param("Ban", &KLTouchBan::Ban);
    FsmActions::add<KLClickEvent>("KLClickEvent")
        .param("EventTarget", &KLClickEvent::EventTarget)
        .param("Event", &KLClickEvent::Event);
    FsmActions::add<KLFsmChangeState>("KLFsmChangeState")
        .param("FsmComponent", &KLFsmChangeState::FsmComponent)
        .param("fsm", &KLFsmChangeState::fsm)
        .param("StateName", &KLFsmChangeState::StateName);
    FsmActions::add<KLAnimatorEventToState>("KLAnimatorEventToState")
        .param("FsmComponent", &KLAnimatorEventToState::FsmComponent)
        .param("fsm", &KLAnimatorEventToState::fsm)
        .param("StateName", &KLAnimatorEventToState::StateName)
        .param("listenerEvent", &KLAnimatorEventToState::listenerEvent)
        .param("eatEvents", &KLAnimatorEventToState::eatEvents);
    FsmActions::add<KLAnimatorPlay>("KLAnimatorPlay")
        .param("target", &KLAnimatorPlay::target)
        .param("stateName", &KLAnimatorPlay::stateName)
        .param("layer", &KLAnimatorPlay::layer)
        .param("normalizedTime", &KLAnimatorPlay::normalizedTime)
        .param("everyFrame", &KLAnimatorPlay::everyFrame);
    FsmActions::add<KLAnimatorStop>("KLAnimatorStop")
        .param("target", &KLAnimatorStop::target)
        .param("stateName", &KLAnimatorStop::stateName)
        .param("layer", &KLAnimatorStop::layer)
        .param("normalizedTime", &KLAnimatorStop::normalizedTime);
    FsmActions::add<KLAnimatorStopStart>("KLAnimatorStopStart")
        .param("target", &KLAnimatorStopStart::target)
        .param("stateName", &KLAnimatorStopStart::stateName)
        .param("layer", &KLAnimatorStopStart::layer);
    FsmActions::add<JAnimatorEnd>("JAnimatorEnd")
        .param("isRemoveEvent", &JAnimatorEnd::isRemoveEvent);
    FsmActions::add<KLDestroySelf>("KLDestroySelf")
        .param("target", &KLDestroySelf::target)
        .param("delay", &KLDestroySelf::delay);
    FsmActions::add<KLVector2Distance>("KLVector2Distance")
        .param("oneVariable", &KLVector2Distance::oneVariable)
        .param("towVariable", &KLVector2Distance::towVariable)
        .param("storeDistance", &KLVector2Distance::storeDistance)
        .param("everyFrame", &KLVector2Distance::everyFrame);
    FsmActions::add<KLShowAppStoreStar>("KLShowAppStoreStar");
    FsmActions::add<JJudgeHasFeature>("JJudgeHasFeature")
        .param("djID", &JJudgeHasFeature::djID)
        .param("Event", &JJudgeHasFeature::Event);
    FsmActions::add<JShowUI>("JShowUI");
    FsmActions::add<JHideUI>("JHideUI");
    FsmActions::add<JParticleCtrl>("JParticleCtrl").param("IsPlay", &JParticleCtrl::IsPlay);

// The class name itself becomes the text name, so renaming a class also changes what it is
// registered as. GetAsnwer5 is registered under exactly that spelling.
#define TESK_SET(Name) FsmActions::add<Name>(#Name);
// Event is inherited from JGameLevelAttr_Get, so one macro fits all the checks.
#define TESK_GET(Name) FsmActions::add<Name>(#Name).param("Event", &Name::Event);
    // JLevel11_SetIsRouMao is written out in this list because it has a parameter of its own,
    // which TESK_SET would leave unbound.
    TESK_SET(JLevel1_SetMaoXs)
    TESK_GET(JLevel1_GetMaoXs)
    TESK_SET(JLevel5_SetYbCount)
    TESK_GET(JLevel5_GetYbCount)
    TESK_SET(JLevel8_SetIsShengZi) TESK_GET(JLevel8_GetIsShengZi) TESK_SET(JLevel13_SetIsDianhuo)
        TESK_GET(JLevel13_GetIsDianhuo)
            FsmActions::add<JLevel11_SetIsRouMao>("JLevel11_SetIsRouMao")
                .param("isRouMao", &JLevel11_SetIsRouMao::isRouMao);
    TESK_GET(JLevel11_GetIsRouMao)
    TESK_SET(JLevel13_SetPutCjCount)
    TESK_GET(JLevel13_GetPutCjCount)
    TESK_SET(JLevel13_SetDlpCount)
    TESK_GET(JLevel13_GetDlpCount)
    TESK_SET(JLevel1_SetCzCount) TESK_GET(JLevel1_GetCzCount) TESK_SET(JLevel1_SetYjCount)
        TESK_GET(JLevel1_GetYjCount) TESK_SET(JLevel1_SetIsLockMw) TESK_GET(JLevel1_GetIsLockMw)
            TESK_SET(JLevel1_SetIsPassMg) TESK_GET(JLevel1_GetIsPassMg)
                TESK_SET(JLevel1_SetIs15Unlock1) TESK_GET(JLevel1_GetIs15Unlock1)
                    TESK_SET(JLevel1_SetIs15Unlock2) TESK_GET(JLevel1_GetIs15Unlock2)
                        TESK_SET(JLevel1_SetIsOpenJydm) TESK_GET(JLevel1_GetIsOpenJydm)
                            TESK_SET(JLevel1_SetIsOpenJinggai) TESK_GET(JLevel1_GetIsOpenJinggai)
                                TESK_SET(JLevel1_SetIsGetDyzi) TESK_GET(JLevel1_GetIsGetDyzi)
                                    TESK_SET(JLevel1_SetGouziCount) TESK_GET(JLevel1_GetGouziCount)
                                        TESK_SET(JLevel2_SetZlm) TESK_GET(JLevel2_GetZlm)
                                            TESK_SET(JLevel6_SetPM) TESK_GET(JLevel6_GetPM)
                                                TESK_SET(SetBs12_Count) TESK_GET(GetBs12_Count)
                                                    TESK_SET(SetAnswer5) TESK_GET(GetAsnwer5)
#undef TESK_SET
#undef TESK_GET
}

}  // namespace Tesk
