// One small drag framework for bag items and loose scene objects: a manager
// follows the finger while a drag is active and, when the finger lifts, asks
// the object under it whether it accepts the drop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/physics/contact_handler2d.h"
#include "game/flow/game_records.h"
#include "ui/input/vt_raycast_filter.h"
#include "ui/widgets/vt_callback_list.h"

namespace eng::render {
class Camera;
class SpriteRenderer;
}  // namespace eng::render

namespace Tesk {

class DragEntryComponent;

// What a bag item drag carries.
class KLItemDragDataObject {
public:
    // Held by value, so the drag keeps its own copy of the bag record. KLItemDropBase::onDrop
    // reads the ID from here and writes it into a state machine variable.
    BagItemVo Vo;
    // False unless the accepting target sets it during the drop. The object is held through a
    // shared_ptr, so that write is visible to each holder of the same itemData.
    bool IsDelete = false;
};

// Passed by non-const reference to DropJudge and to both OnDrop hooks, so a target can write its
// answer back into it as well as read it.
struct DragDataInfo {
    eng::Ref<DragEntryComponent> DragEntry;
    // A bag item (KLItemDragDataObject) or a scene object.
    std::shared_ptr<KLItemDragDataObject> itemData;
    eng::Ref<eng::Object> objectData;
    // A shared_ptr<void> still runs the right deleter for what it was made from, but the type is
    // lost: a reader has to know it in order to cast back.
    std::shared_ptr<void> otherData;
    // Checks the entry alone. A valid drag can still have a null itemData or objectData, so drop
    // handlers test those separately.
    bool valid() const { return DragEntry.get() != nullptr; }
};

class IDrag {
public:
    virtual ~IDrag() = default;
    virtual DragDataInfo StartDrag() = 0;
};

class DragManager {
public:
    static DragManager& SP();
    void Init();
    void StartDrag(DragDataInfo info);
    // KLGameWin::end calls this first when a level ends, before it turns off scene touches and
    // shows the result panel.
    void ForceDestroy();
    bool IsDraging() const { return m_DragDataInfo != nullptr; }
    // A borrowed pointer, null while nothing is dragged. It dies with m_DragDataInfo, so it must
    // not be kept past the end of the drag.
    DragDataInfo* Current() { return m_DragDataInfo.get(); }

    // Owns the one running drag. There is no separate state flag: null means idle, and resetting
    // this pointer changes what IsDraging and Current report.
    std::unique_ptr<DragDataInfo> m_DragDataInfo;

private:
    void _onLoop(float dt);
    bool FindDropGo(int fingerId);
    bool inited_ = false;
};

class DragComponent : public eng::Component {
public:
    virtual void startDrag();
};

// The hooks have empty bodies so that a subclass overrides just the steps it needs. JDragEntry,
// for one, leaves BeginDrag alone because it carries a plain ItemID and no bag record.
class DragEntryComponent : public eng::Component {
public:
    virtual void BeginDrag(const BagItemVo& /*data*/) {}
    virtual void MovePosition(eng::render::Camera* /*camera*/, eng::Vec2 /*screen*/) {}
    virtual void OnDrop(bool /*isDrop*/, DragDataInfo& /*info*/) {}
    virtual void ForceDestroy() {}
};

class DropComponent : public eng::Component {
public:
    // Accepts by default, so a subclass that is choosy about what lands on it has to override
    // this.
    virtual bool DropJudge(DragDataInfo& /*info*/) { return true; }
    virtual void OnDrop(DragDataInfo& /*info*/) {}
};

class UIDragEntry : public DragEntryComponent {
public:
    void MovePosition(eng::render::Camera* camera, eng::Vec2 screen) override;
};

class KLItemDragEntry : public UIDragEntry {
public:
    void BeginDrag(const BagItemVo& data) override;
    void OnDrop(bool isDrop, DragDataInfo& info) override;
    void ForceDestroy() override;
};

class JDragEntry : public DragEntryComponent {
public:
    // JItemDrop::onDrop finds this by casting DragEntry to JDragEntry, then copies it into a state
    // machine variable.
    int ItemID = 0;
    void MovePosition(eng::render::Camera* camera, eng::Vec2 screen) override;
    void OnDrop(bool isDrop, DragDataInfo& info) override;
    void ForceDestroy() override;
};

using DropHandle = Vantor::VTCallbackList<DragDataInfo&>;

class KLItemDropComponent : public DropComponent, public Vantor::IGameMask {
public:
    // KLItemDropBase sets this on entering a state and clears it on leaving. The component itself
    // stays on the object, ready for the next state that attaches to it.
    bool RaycasetValid = true;
    bool gameMask = true;
    // Listeners get the payload by reference, which is how one of them can set itemData->IsDelete.
    DropHandle OnDropHandle;

    bool DropJudge(DragDataInfo& info) override;
    void OnDrop(DragDataInfo& info) override;
    bool IsRaycastValid() override { return RaycasetValid; }
    void SetGameMask(bool v) override { gameMask = v; }
    bool GetGameMask() override { return gameMask; }
};

class JDropCom : public DropComponent, public Vantor::IVTRaycastFilter {
public:
    // The same switch for loose objects, set and cleared by JItemDrop.
    bool RaycasetValid = true;
    DropHandle dropCallBack;

    bool DropJudge(DragDataInfo& info) override;
    void OnDrop(DragDataInfo& info) override;
    bool IsRaycastValid() override { return RaycasetValid; }
};

class MSDragComponent : public DragComponent,
                        public eng::BeginDragHandler,
                        public eng::DragHandler,
                        public eng::EndDragHandler {
public:
    float m_Threshold = 55;
    float m_OffsetNum = 0;
    bool IsCanDrag = false;
    bool isDraging = false;

    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& data) override;

private:
    eng::Object* passTarget(eng::PointerEventData& data) const;
    bool itemDrag_ = false;
    eng::Ref<eng::Object> passed_;
};

// Feeds a scroll view from the pointer: the bag's list scrolls under a
// finger that a slot passed on.
class RoomScrollDrag : public eng::Component,
                       public eng::BeginDragHandler,
                       public eng::DragHandler,
                       public eng::EndDragHandler {
public:
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& data) override;
};

class KLItemDragTriggerBase : public eng::Component {
public:
    // Null until SetItem has run, and null again after onDestroy, so readers must check it.
    std::unique_ptr<BagItemVo> m_BagItemVo;
    // Makes a private copy and frees the previous one. The caller's record can change or go away
    // afterwards without affecting this one.
    virtual void SetItem(const BagItemVo& vo) { m_BagItemVo = std::make_unique<BagItemVo>(vo); }

protected:
    void onDestroy() override { m_BagItemVo.reset(); }
};

class KLItemDragTriggerAnimate : public KLItemDragTriggerBase, public eng::ContactHandler2D {
public:
    std::string EnterAnimateName;
    std::string ExitAnimateName;
    int m_Count = 0;

    // The trigger contacts of the dragged visual.
    void TriggerEnter(eng::Object& other);
    void TriggerExit(eng::Object& other);
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;

private:
    bool matches(const eng::Object& other) const;
    void play(const std::string& state);
};

class GameMask : public eng::Component {
public:
    bool isRayCast = true;
    void Close();
    void Show();
    void SetGameMask(bool value);

protected:
    // Enabled masks stack up; only the newest lets taps through to its targets.
    void onEnable() override;
    void onDisable() override;
};

// Scene-object drags: forwards the pointer to callbacks and filters hits.
class JTriggerListener : public eng::Component,
                         public Vantor::IVTRaycastFilter,
                         public eng::BeginDragHandler,
                         public eng::DragHandler,
                         public eng::EndDragHandler,
                         public eng::PointerClickHandler,
                         public eng::PointerUpHandler {
public:
    using Callback = Vantor::VTCallbackList<eng::Object*, eng::PointerEventData&>;
    // Each list is called with the object that carries this listener as its first argument, so one
    // handler can serve several objects and tell them apart.
    Callback OnBeginDrag, OnDrag, OnEndDrag, OnClick, OnUp;
    bool RaycasetValid = true;

    static JTriggerListener* Get(eng::Object& object);
    // Calls `begin` for each drag begun on `object` while `alive` lives: the
    // listener stays on the object after the component that asked is gone.
    static void ListenBeginDrag(eng::Object& object, const std::shared_ptr<bool>& alive,
                                std::function<void(eng::PointerEventData&)> begin);
    bool IsRaycastValid() override { return RaycasetValid; }
    void onBeginDrag(eng::PointerEventData& d) override { OnBeginDrag.Invoke(&object(), d); }
    void onDrag(eng::PointerEventData& d) override { OnDrag.Invoke(&object(), d); }
    void onEndDrag(eng::PointerEventData& d) override { OnEndDrag.Invoke(&object(), d); }
    void onPointerClick(eng::PointerEventData& d) override { OnClick.Invoke(&object(), d); }
    void onPointerUp(eng::PointerEventData& d) override { OnUp.Invoke(&object(), d); }
};

// Starts dragging the scene object `source` as the item `itemId`: the drag
// visual (Prefabs/sprite_drag) is dressed by `dress` when it has a renderer,
// follows the pointer, and `source` hides until the drop decides. False when
// the visual cannot be made.
bool StartObjectDrag(eng::Object& source, int itemId, eng::PointerEventData& data,
                     const std::function<void(eng::render::SpriteRenderer&)>& dress,
                     std::shared_ptr<void> otherData = nullptr);

// A scene object whose drags it starts itself, as the item ItemID (a loose
// object, a jigsaw tile).
class JObjectDragSource : public eng::Component {
public:
    int ItemID = 0;

protected:
    void awake() override;
    void onDestroy() override;
    virtual void onBeginDrag(eng::PointerEventData& data) = 0;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A loose scene object the player can drag onto a target.
class JDropItem : public JObjectDragSource {
protected:
    void awake() override;
    void onBeginDrag(eng::PointerEventData& data) override;
};

}  // namespace Tesk
