// The state-machine actions the level machines run: pick-ups, bag
// selection, drops and click-to-use, and the level actions (win and lose,
// stages, touch bans, clicks, animators, destruction, the HUD and the level
// attributes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_action.h"
#include "game/rooms/drag.h"

namespace eng {
class ParticleEmitter;
}

namespace Tesk {

// A forward declaration is enough here because SetFunc() and JudgeFunc() take the data by
// reference; code that reads or writes its members needs the full definition.
struct GameLevelAttrData;

// An action that attaches a callback to an object and must drop it on exit:
// the callback checks a token that exit() invalidates.
class JListenerAction : public eng::FsmAction {
public:
    JListenerAction() = default;
    // Copies the base part and leaves token_ empty. If a copy shared the token, disarm() on one
    // action would leave the other still holding it, and the first one's callback would go on
    // passing its check.
    JListenerAction(const JListenerAction& o) : eng::FsmAction(o) {}

protected:
    // Makes a new token and hands out a weak pointer for the callback to keep. Arming again
    // replaces the previous token, so a callback from an earlier arm() sees its own pointer expire
    // even if disarm() was not called in between.
    std::weak_ptr<bool> arm() {
        token_ = std::make_shared<bool>(true);
        return token_;
    }
    // Drops the action's reference, which makes the weak pointers from arm() expire. Calling it
    // while not armed does nothing, so exit() needs no check first.
    void disarm() { token_.reset(); }
    std::shared_ptr<bool> token_;
};

// ---- the bag ----

class KLAddItem : public JListenerAction {
public:
    eng::FsmParam<int> ItemID;
    eng::FsmParam<bool> IsExecute;
    eng::FsmParam<std::string> PickUpEvent;
    eng::FsmParam<bool> isPlayAudio{true};
    void enter() override;
    void exit() override;

private:
    void onClick();
};

class JSelectBagItem : public eng::FsmAction {
public:
    eng::FsmParam<int> itemID;
    void enter() override;
};

class JUnSelectBagItem : public eng::FsmAction {
public:
    void enter() override;
};

// ---- drops ----

// The drop handler of KLItemDrop and KLClickOrDropUseItem.
class KLItemDropBase : public JListenerAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<std::string> fsmName;
    eng::FsmParam<std::string> variableName;
    eng::FsmParam<bool> isDeleteItem{true};

protected:
    // The event is an argument because the subclasses keep it in different fields: KLItemDrop has
    // it in Event, while KLClickOrDropUseItem has it in DropEvent and uses Event for a list.
    void attachDrop(const std::string& event);
    void detachDrop();
    void onDrop(DragDataInfo& info, const std::string& event);
    eng::Ref<KLItemDropComponent> drop_;
    eng::Ref<eng::Object> fsmObject_;
    std::string fsmFor_;
    eng::Ref<eng::Fsm> fsm_;
};

class KLItemDrop : public KLItemDropBase {
public:
    eng::FsmParam<std::string> Event;
    void enter() override;
    void exit() override;
};

class KLClickOrDropUseItem : public KLItemDropBase {
public:
    // Ids are floats here, unlike the int ItemID of the other actions. A float holds whole numbers
    // exactly up to 16777216, so ids below that survive a conversion to int unchanged.
    std::vector<float> ItemID;
    std::vector<std::string> Event;
    eng::FsmParam<std::string> DropEvent;
    void enter() override;
    void exit() override;

private:
    void onClick();
};

// Derives from FsmAction directly and declares no exit(): there is no token to drop when the state
// is left.
class KLDropUseItem : public eng::FsmAction {
public:
    eng::FsmParam<int> ItemID;
    eng::FsmParam<bool> IsUnSelectFeature{true};
    void enter() override;
};

// Does not share KLItemDropBase: it holds a JDropCom instead of a KLItemDropComponent, and its
// onDrop() takes no event argument. A change to the base's drop handling therefore does not reach
// this action.
class JItemDrop : public JListenerAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<std::string> fsmName;
    eng::FsmParam<std::string> variableName;
    eng::FsmParam<bool> isHideItem{true};
    eng::FsmParam<std::string> Event;
    void enter() override;
    void exit() override;

private:
    void onDrop(DragDataInfo& info);
    eng::Ref<JDropCom> drop_;
};

// ---- the level ----

class KLGameWin : public eng::FsmAction {
public:
    eng::FsmTarget sprite;
    void enter() override;

protected:
    // Protected so that KLGameLose can reach it too; the flag tells the two outcomes apart.
    void end(bool won);
};

// Inherits KLGameWin for its sprite target and end(), so a change to either affects losing as well
// as winning.
class KLGameLose : public KLGameWin {
public:
    void enter() override;
};

class KLSetStage : public eng::FsmAction {
public:
    eng::FsmParam<int> Stage;
    void enter() override;
};

class KLCameraVisbleStageBox : public eng::FsmAction {
public:
    eng::FsmParam<bool> Visble;
    void enter() override;
};

class KLTouchBan : public eng::FsmAction {
public:
    eng::FsmParam<bool> IsGlobal;
    eng::FsmParam<bool> Ban;
    void enter() override;
};

class KLClickEvent : public JListenerAction {
public:
    eng::FsmEventTarget EventTarget;
    eng::FsmParam<std::string> Event;
    void enter() override;
    void exit() override;
};

// Switches a machine to a state, or makes it the start state of a machine
// that has not started yet.
void ChangeFsmState(eng::Fsm& fsm, const std::string& state);

class KLFsmChangeState : public eng::FsmAction {
public:
    eng::FsmTarget FsmComponent;
    std::string fsm;  // which machine on that object; empty: the first
    eng::FsmParam<std::string> StateName;
    void enter() override;
};

class KLAnimatorEventToState : public eng::FsmAction {
public:
    eng::FsmTarget FsmComponent;
    std::string fsm;
    eng::FsmParam<std::string> StateName;
    eng::FsmParam<std::string> listenerEvent;
    eng::FsmParam<bool> eatEvents;
    // Entering neither acts nor calls finish(); the work waits for onEvent().
    void enter() override {}
    bool onEvent(const std::string& event) override;
};

class KLAnimatorPlay : public eng::FsmAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<std::string> stateName;
    eng::FsmParam<int> layer{-1};
    // The default differs from KLAnimatorStop, where normalizedTime starts at 0, so leaving the
    // parameter unset does not mean the same value in both actions.
    eng::FsmParam<float> normalizedTime{-1e30f};
    eng::FsmParam<bool> everyFrame;
    void enter() override;
    void update() override;

private:
    void play();
};

class KLAnimatorStop : public eng::FsmAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<std::string> stateName;
    eng::FsmParam<int> layer{-1};
    eng::FsmParam<float> normalizedTime{0};
    void enter() override;
};

class KLAnimatorStopStart : public eng::FsmAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<std::string> stateName;
    eng::FsmParam<int> layer{-1};
    void enter() override;
};

class JAnimatorEnd : public eng::FsmAction {
public:
    eng::FsmParam<bool> isRemoveEvent{true};
    void enter() override;
};

class KLDestroySelf : public eng::FsmAction {
public:
    eng::FsmTarget target;
    eng::FsmParam<float> delay{0};
    void enter() override;
};

class KLVector2Distance : public eng::FsmAction {
public:
    eng::FsmParam<eng::Vec2> oneVariable;
    eng::FsmParam<eng::Vec2> towVariable;
    eng::FsmVarRef<float> storeDistance;
    eng::FsmParam<bool> everyFrame;
    void enter() override;
    void update() override;

private:
    void store();
};

class KLShowAppStoreStar : public eng::FsmAction {
public:
    // Finishes on entry without doing anything else, so a state that holds this action is not kept
    // waiting for it.
    void enter() override { finish(); }
};

class JJudgeHasFeature : public eng::FsmAction {
public:
    eng::FsmParam<int> djID;
    eng::FsmParam<std::string> Event;
    void enter() override;
};

class JShowUI : public eng::FsmAction {
public:
    void enter() override;
};

class JHideUI : public eng::FsmAction {
public:
    void enter() override;
};

class JParticleCtrl : public eng::FsmAction {
public:
    eng::FsmParam<bool> IsPlay;
    void enter() override;

private:
    eng::Ref<eng::Component> particles_;
    // Kept beside particles_ because an empty reference alone cannot tell a search not yet made
    // from one that found nothing.
    bool looked_ = false;
};

// ---- level attributes ----

class JGameLevelAttr : public eng::FsmAction {
public:
    void enter() override;
    // Does nothing by default, so a plain JGameLevelAttr leaves the data as it was. Subclasses
    // override it to write through the reference, as JLevel11_SetIsRouMao does with its own
    // parameter.
    virtual void SetFunc(GameLevelAttrData& /*data*/) {}
};

class JGameLevelAttr_Get : public eng::FsmAction {
public:
    eng::FsmParam<std::string> Event;
    void enter() override;
    // The answer is false unless a subclass overrides this, as GetBs12_Count does. The override
    // must match this signature, non-const reference included.
    virtual bool JudgeFunc(GameLevelAttrData& /*data*/) { return false; }
};

class JLevel11_SetIsRouMao : public JGameLevelAttr {
public:
    eng::FsmParam<bool> isRouMao;
    void SetFunc(GameLevelAttrData& data) override;
};

class GetBs12_Count : public JGameLevelAttr_Get {
public:
    bool JudgeFunc(GameLevelAttrData& data) override;
};

// Called from registerRoomsTypes(), which registers JFeatureScaling itself right afterwards.
void registerRoomActions();

}  // namespace Tesk
