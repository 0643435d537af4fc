/*
 * Shows the selected item's name in a timed banner and, when its record names a prefab, a close-up
 * over the scene. E_ShowDJFeature leads to ShowDJFeature, which sets the text, finds or builds the
 * close-up and hands it to the root component. The close button, the back key and a tap beside the
 * UI all end in UnSelectProps, whose event comes back to the manager and clears the display.
 * mIsCheack means something is selected and mCurrentFeature that a close-up is open.
 * JFeatureScaling and the enable relay at the end work independently of the manager.
 */
#include "game/rooms/props_feature.h"

#include "audio/kl_audio_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/gui/canvas.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/flow/lang_utils.h"
#include "game/rooms/rooms_common.h"
#include "ui/widgets/vt_event_trigger_listener.h"

namespace Tesk {

namespace {
constexpr const char* kLayer = "TeskLayer";

// A director without a root counts as no director, so callers test one pointer before they start
// or stop a routine.
Vantor::VTDirector* director() {
    Vantor::VTDirector* d = Vantor::VTDirector::SP();
    return d && d->Root() ? d : nullptr;
}
}  // namespace

// ---- shown things ----

void PropsName_Feature::ShowSelf() {
    if (eng::Object* o = GetOwner()) o->setActive(true);
}
void PropsName_Feature::HideSelf() {
    if (eng::Object* o = GetOwner()) o->setActive(false);
}

// The text is looked up here and cached. A null owner clears it, and SetContent then does nothing.
void PropsName::SetOwner(eng::Object* owner) {
    IPropsFeatureBase::SetOwner(owner);
    mDJNameTxt = owner ? owner->getInChildren<eng::gui::Text>(true) : nullptr;
}

// Zero means that no timer was started since the last cancel. The routine does not reset mHide
// when it ends, so the id passed on may belong to one that has already run out.
void PropsName::cancelHide() {
    if (mHide == 0) return;
    if (auto* d = director()) d->StopRoutine(mHide);
    mHide = 0;
}

// The old timer has to go first. With a banner shown at 0 s and again at 1.5 s, the first
// two-second timer would otherwise hide the second banner after half a second.
void PropsName::ShowSelf() {
    cancelHide();
    if (eng::Object* o = GetOwner()) o->setActive(true);
}

void PropsName::HideSelf() {
    if (eng::Object* o = GetOwner()) o->setActive(false);
}

// Without a director there is no timer, and the banner stays until HideSelf is called.
void PropsName::ShowSelf_AfterHide() {
    ShowSelf();
    Vantor::VTDirector* d = director();
    if (!d) return;
    eng::Ref<eng::Object> owner = mOwner;
    // The owner and the time are passed as parameters, not captured. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, long before the wait is over.
    mHide = d->StartRoutine([](eng::Ref<eng::Object> o, float t) -> eng::Routine {
        co_await eng::waitSeconds(t);
        if (eng::Object* x = o.get()) x->setActive(false);
    }(owner, mTimer));
}

void PropsName::SetContent(const std::string& text) {
    if (auto* t = mDJNameTxt.get()) t->text = text;
}

// ---- the root component ----

void JPropsFeatureCom::InitFunc(JPropsFeatureManager* manager) {
    mManager = manager;
    eng::Object& o = object();
    mMask = o.child(0);
    mDJNameCanvas = o.child(1);
    mFeatureRoot = o.child(2);
    mClose = o.child(3);
    // Returning here leaves mDJName null and registers no listeners, which is why the other
    // methods check their members before using them.
    if (!mMask || !mDJNameCanvas || !mFeatureRoot || !mClose) {
        eng::log::error("ms_dj_feature_root needs four children: mask, name canvas, holder, close");
        return;
    }
    auto* l = Vantor::VTEventTriggerListener::Get(*mClose);
    // The click handler holds a Ref and not a bare this, so a click that arrives after the
    // component is gone is dropped.
    eng::Ref<JPropsFeatureCom> self = this;
    l->OnClick.AddListener([self](eng::Object*, eng::PointerEventData&) {
        if (self) self->OnMaskClick();
    });
    mDJName = std::make_unique<PropsName>();
    // Prefers the canvas's first child, so that hiding the banner leaves the canvas itself active.
    // An empty canvas serves as its own banner.
    eng::Object* banner =
        mDJNameCanvas->childCount() > 0 ? mDJNameCanvas->child(0) : mDJNameCanvas.get();
    mDJName->SetOwner(banner);
    mDJName->HideSelf();
    mMask->setActive(false);
    mClose->setActive(false);
    // The last argument is the key under which onDestroy removes this handler. The lambda holds a
    // bare this, so the two must stay paired.
    Vantor::VTEventManager::SP().AddEvent(
        "E_UpdateStage",
        [this](const std::string&, const Vantor::VTEventArgs& a) { UpdateStage(a.GetInt(0)); },
        this);
}

void JPropsFeatureCom::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

// Stages count from 1: stage 1 puts the root at x = 0 and stage 3 at twice the transition
// interval.
void JPropsFeatureCom::UpdateStage(int stage) {
    const eng::Vec3 holder = mFeatureRoot ? mFeatureRoot->transform().localPosition() : eng::Vec3{};
    const float x = KLConfig::Get().m_KLStageTransitionInterval * static_cast<float>(stage - 1);
    transform().setLocalPosition({x, holder.y, holder.z});
}

void JPropsFeatureCom::ChangeNameContent(const BagItemVo& item) {
    if (!mDJName) return;
    mDJName->SetContent(Utils::GetLang(KLHelpUtils::SystemLanguage(), item.LangTxt));
}

void JPropsFeatureCom::ShowPropsFeature(IPropsFeatureBase* feature) {
    if (mDJName) mDJName->ShowSelf_AfterHide();
    if (mMask) mMask->setActive(true);
    if (mClose) mClose->setActive(true);
    if (feature) feature->ShowSelf();
    JBackKey::SP().Open(*this);
}

// False leaves the key unused. That is the answer for a selection that shows just the banner, and
// after the manager has gone and cleared mManager.
bool JPropsFeatureCom::OnBackKey() {
    if (!mManager || !mManager->IsShowFeature()) return false;
    mManager->UnSelectProps();
    return true;
}

// Numbers the whole tree again on each call, because a new close-up shifts whatever is drawn after
// it. If the mask and the name canvas hold one drawable each, they get 0 and 1, the close-ups
// start at 2 and the close button comes last.
void JPropsFeatureCom::SetPrefbParent(eng::Object& o) {
    if (!mFeatureRoot) return;
    o.setParent(mFeatureRoot.get(), false);
    // Drawing order follows the root's tree, depth first.
    int order = 0;
    // A std::function because the lambda has to call itself by name.
    std::function<void(eng::Object&)> walk = [&](eng::Object& node) {
        for (size_t i = 0; i < node.childCount(); ++i) {
            eng::Object& c = *node.child(i);
            if (auto* r = c.get<eng::render::SpriteRenderer>()) {
                r->setSortingLayer(kLayer);
                r->sortingOrder = order++;
            } else if (auto* cv = c.get<eng::gui::Canvas>()) {
                cv->sortingLayer = kLayer;
                cv->sortingOrder = order++;
            }
            walk(c);
        }
    };
    // Starts at the holder's parent, the root, so the mask, the banner and the close button are
    // ordered together with the close-ups.
    walk(*mFeatureRoot->parent());
}

void JPropsFeatureCom::ClearShow() {
    // Also reached after a banner-only selection, for which Open was not called.
    JBackKey::SP().Close(*this);
    if (mMask && mMask->activeSelf()) {
        mMask->setActive(false);
        if (mClose) mClose->setActive(false);
    }
    if (mDJName) mDJName->HideSelf();
}

// Closing waits for the next frame, so the mask and the close button stay active while the current
// click is still being handled. mManager is read after the wait because the manager's destructor
// may have cleared it meanwhile.
void JPropsFeatureCom::OnMaskClick() {
    startRoutine([](JPropsFeatureCom* self) -> eng::Routine {
        co_await eng::nextFrame();
        if (self->mManager) self->mManager->UnSelectProps();
    }(this));
}

// Run through the sceneCameraChanged hook, since the root can outlive the camera its canvas was
// given. With no main camera the old setting stays.
void JPropsFeatureCom::InitCamera() {
    eng::render::Camera* cam = eng::render::Camera::main();
    if (!mDJNameCanvas || !cam) return;
    if (auto* cv = mDJNameCanvas->get<eng::gui::Canvas>()) cv->setCamera(cam);
}

// Needs destroyNow: the loop ends only because each child leaves the holder at once. With a
// delayed destroy the count would not drop and the loop would never finish.
void JPropsFeatureCom::RemoveAllChild() {
    if (!mFeatureRoot) return;
    while (mFeatureRoot->childCount() > 0) world().destroyNow(*mFeatureRoot->child(0));
}

// ---- the manager ----

JPropsFeatureManager::JPropsFeatureManager(JGloamGame* game) : JManagerBase(game) {
    eng::World* w = rooms::world();
    eng::Object* root = w ? w->instantiate(RootTemplate) : nullptr;
    if (root) {
        root->setName("ms_dj_feature_root");
        auto* com = root->get<JPropsFeatureCom>();
        if (!com) com = root->add<JPropsFeatureCom>();
        mJPropsFeatureCom = com;
        com->InitFunc(this);
        if (!root->parent()) w->markPersistent(*root);
    }
    // Subscribed even when the root could not be built, so the handlers have to cope with an empty
    // mJPropsFeatureCom.
    auto& bus = Vantor::VTEventManager::SP();
    bus.AddEvent(
        "E_ShowDJFeature",
        [this](const std::string&, const Vantor::VTEventArgs& a) {
            // The event carries a boxed item and a show flag. Without an item, a false flag still
            // clears the display, while a true one is ignored.
            const BagItemVo* item = a.At(0) ? a[0].TryGet<BagItemVo>() : nullptr;
            const bool show = a.GetBool(1);
            if (item)
                ShowDJFeature(*item, show);
            else if (!show)
                ClearShow();
        },
        this);
    bus.AddEvent(
        "E_UnSelectBagItem",
        [this](const std::string&, const Vantor::VTEventArgs&) { HideCurrentItem(); }, this);
}

JPropsFeatureManager::~JPropsFeatureManager() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    if (auto* com = mJPropsFeatureCom.get()) {
        // Cleared before the destroy call, so a back key or a waiting OnMaskClick that still
        // reaches the component finds null and not a dead manager.
        com->mManager = nullptr;
        com->world().destroy(com->object());
    }
}

void JPropsFeatureManager::ShowDJFeature(const BagItemVo& item, bool show) {
    if (!show) {
        ClearShow();
        return;
    }
    JPropsFeatureCom* com = mJPropsFeatureCom.get();
    mIsCheack = true;
    if (com) com->ChangeNameContent(item);
    if (item.ShowUrl.empty()) {
        if (com && com->mDJName) com->mDJName->ShowSelf_AfterHide();
        return;
    }
    // The old close-up is hidden and stays cached. mCurrentFeature is emptied before loading so
    // that a failed LoadFeature shows up as null below and falls back to the banner.
    if (mCurrentFeature) {
        mPreFeature = mCurrentFeature;
        mCurrentFeature->HideSelf();
        mCurrentFeature = nullptr;
    }
    LoadFeature(item);
    if (com) {
        if (mCurrentFeature)
            com->ShowPropsFeature(mCurrentFeature);
        else if (com->mDJName)
            com->mDJName->ShowSelf_AfterHide();  // no close-up to show: the banner alone
    }
}

void JPropsFeatureManager::LoadFeature(const BagItemVo& item) {
    // The key is the prefab name and not the item ID, so two items with the same ShowUrl share one
    // close-up. An entry whose object has been destroyed is built again and replaced.
    auto it = mDJFeatureDic.find(item.ShowUrl);
    if (it != mDJFeatureDic.end() && it->second->GetOwner()) {
        mCurrentFeature = it->second.get();
        return;
    }
    JPropsFeatureCom* com = mJPropsFeatureCom.get();
    eng::World* w = rooms::world();
    if (!w || !com) return;
    // ShowUrl is table text: keep it a plain name inside the close-up folder.
    if (item.ShowUrl.find('/') != std::string::npos ||
        item.ShowUrl.find("..") != std::string::npos) {
        eng::log::warn("close-up name '", item.ShowUrl, "' of item ", item.ID,
                       " is not a plain name");
        return;
    }
    eng::Object* o = w->instantiate(std::string(FeatureFolder) + item.ShowUrl);
    if (!o) return;
    for (auto* box : o->getAllInChildren<eng::BoxCollider2D>(true))
        if (auto* r = box->object().get<eng::render::SpriteRenderer>()) r->setSortingLayer(kLayer);
    com->SetPrefbParent(*o);
    o->setName(item.ShowUrl);
    auto f = std::make_unique<PropsName_Feature>();
    f->SetOwner(o);
    f->HideSelf();
    // Taken before the move. The map takes over ownership, but the object stays at the same
    // address, so this pointer remains good while the entry lives.
    mCurrentFeature = f.get();
    mDJFeatureDic[item.ShowUrl] = std::move(f);
}

void JPropsFeatureManager::ClearShow() {
    mIsCheack = false;
    if (auto* com = mJPropsFeatureCom.get()) com->ClearShow();
    if (mCurrentFeature) mCurrentFeature->HideSelf();
    mCurrentFeature = nullptr;
}

void JPropsFeatureManager::HideCurrentItem() {
    ClearShow();
}

// Fires the event and does not clear directly, so other listeners hear about it too. The manager's
// own handler then does the clearing.
void JPropsFeatureManager::UnSelectProps() {
    rooms::fire("E_UnSelectBagItem");
}

// Handles the selection without a close-up: a finger lifted outside the UI ends it. The mIsCheack
// test keeps working after the banner has timed out, since the timer does not touch that flag.
void JPropsFeatureManager::Update() {
    if (!mIsCheack || mCurrentFeature) return;
    eng::Input* input = eng::Input::current();
    const eng::Touch* t = input ? input->primaryPointer() : nullptr;
    if (!t || !t->released()) return;
    auto* es = eng::EventSystem::current();
    if (es && es->isPointerOverUi(t->fingerId)) return;
    UnSelectProps();
}

void JPropsFeatureManager::SetPropsCamera() {
    if (auto* com = mJPropsFeatureCom.get()) com->InitCamera();
}

// The bare pointers are dropped first, then the scene objects, then the map that owns the
// wrappers, so that nothing points at a freed close-up.
void JPropsFeatureManager::RemoveAllChild() {
    ClearShow();
    mPreFeature = nullptr;
    if (auto* com = mJPropsFeatureCom.get()) com->RemoveAllChild();
    mDJFeatureDic.clear();
}

namespace {
// Looked up on each call, so the hooks below never hold on to a manager from an earlier game.
JPropsFeatureManager* propsManager() {
    JGloamGame* g = JGloamGame::Instance();
    return g ? dynamic_cast<JPropsFeatureManager*>(g->mJPropsFeatureManager()) : nullptr;
}
}  // namespace

void JPropsFeatureManager::InstallHooks() {
    auto& h = JGameHooks::Get();
    h.createPropsFeatureManager = [](JGloamGame* g) -> std::unique_ptr<JManagerBase> {
        return std::make_unique<JPropsFeatureManager>(g);
    };
    h.removeAllFeatures = [] {
        if (auto* m = propsManager()) m->RemoveAllChild();
    };
    h.sceneCameraChanged = [] {
        if (auto* m = propsManager()) m->SetPropsCamera();
    };
}

// ---- the open/close animation ----

void JFeatureScaling::enter() {
    // The children are looked up once per action. The copy constructor leaves these fields out, so
    // a copied action finds the children of its own owner.
    if (!taken_) {
        taken_ = true;
        mask_ = owner().child(0);
        content_ = owner().child(1);
    }
    eng::Object* mask = mask_.get();
    eng::Object* content = content_.get();
    if (!mask || !content) return;  // nothing to animate; the state stays until left
    alive_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = alive_;
    const std::string ev = Event.get(*this);
    auto* sr = mask->get<eng::render::SpriteRenderer>();
    // Stops tweens left from an earlier run, which would otherwise keep writing the same scale and
    // alpha as the new ones.
    eng::tween::kill(content->transform().object());
    if (sr) eng::tween::kill(*sr);
    // Opening takes the scale from 0 to 1 and the mask's alpha from 0 to 0.7; closing runs both
    // backwards. The start values are set outright, so closing a half-open view starts from full
    // size.
    const float from = isPlayForward ? 0.f : 1.f, to = isPlayForward ? 1.f : 0.f;
    const float a0 = isPlayForward ? 0.f : 0.7f, a1 = isPlayForward ? 0.7f : 0.f;
    if (isPlayForward) {
        mask->setActive(true);
        auto* audio = owner().get<KLAudioCtrl>();
        if (!audio) audio = owner().add<KLAudioCtrl>();
        audio->PlaySFX(KLConfig::Get().mTXAudio);
    }
    content->transform().setLocalScale({from, from, 1});
    if (sr) sr->color.a = a0;
    eng::tween::scale(*content, to, 0.4f);
    eng::Ref<eng::Object> maskRef = mask;
    const bool forward = isPlayForward;
    auto seq = eng::tween::sequence();
    // Without a sprite, a pause of the same 0.4 s takes the fade's place, so the event still comes
    // when the scaling ends.
    if (sr)
        seq.append(eng::tween::fade(*sr, a1, 0.4f));
    else
        seq.appendInterval(0.4f);
    // The event may leave this state, so what follows it uses the captured maskRef and forward and
    // no member of the action.
    seq.appendCallback([this, alive, ev, maskRef, forward] {
        if (alive.expired()) return;
        sendEvent(ev);
        if (!forward)
            if (eng::Object* m = maskRef.get()) m->setActive(false);
    });
}

// Dropping the token makes the end callback return early: a state left before the 0.4 s are over
// sends no event and leaves the mask's active flag as it is.
void JFeatureScaling::exit() {
    alive_.reset();
}

// ---- the enable relay ----

void SendEnableCom::onEnable() {
    rooms::fire("DJEnable");
}
void SendEnableCom::onDisable() {
    rooms::fire("DJDisable");
}

// Subscribed from awake to onDestroy, not from enable to disable, so the machine also gets the
// message while this component is disabled.
void ResponseEnableCom::awake() {
    auto& bus = Vantor::VTEventManager::SP();
    bus.AddEvent(
        "DJEnable",
        [this](const std::string&, const Vantor::VTEventArgs&) {
            object().sendMessage("SetState", std::string("S_DJEnable"), false);
        },
        this);
    bus.AddEvent(
        "DJDisable",
        [this](const std::string&, const Vantor::VTEventArgs&) {
            object().sendMessage("SetState", std::string("S_DJDisable"), false);
        },
        this);
}

void ResponseEnableCom::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

}  // namespace Tesk
