/*
 * Turns panel requests on the event bus into work on controllers, views and the canvas. The
 * manager reads the panel id from a request's first argument and calls the controller registered
 * for it, which makes its view from a template when first needed or adopts one placed in the
 * scene. A fresh view reaches the canvas through a further event and is sorted in among the
 * others. When a view is destroyed its controller is reset, not removed, and can load another.
 */
#include "ui/manager/vt_ui.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/world.h"
#include "framework/events/vt_event_manager.h"

namespace Vantor {

// ---- view ----------------------------------------------------------------------

void VTUIBaseView::Show() {
    // A view with a parent is already placed and only needs switching on. If no canvas takes a
    // fresh view, it stays parentless and the next Show asks again.
    if (object().parent()) {
        object().setActive(true);
    } else {
        // A fresh view joins the canvas, which sorts it by order.
        VTEventManager::SP().ExecuteEvent(VTUIEvent::UIAddCanvas, {VTBox(this)});
    }
}

void VTUIBaseView::Hide() {
    object().setActive(false);
}

// Goes through the bus so that the controller's Hide runs; hiding the object alone would leave the
// controller's flags saying the panel is shown.
void VTUIBaseView::CloseView() {
    VTEventManager::SP().ExecuteEvent(VTUIEvent::UIHide, {VTBox(m_uiID)});
}

void VTUIBaseView::onDestroy() {
    // The view went with its scene (or was destroyed directly): reset its panel.
    if (m_ctrl && m_ctrl->CompareView(this)) m_ctrl->DestoryUI();
    m_ctrl = nullptr;
}

// ---- controller ----------------------------------------------------------------

void VTUICtrlTemplateBase::CreateUI() {
    if (!m_isLoadingRes && !IsUILoaded()) loadUI();
}

void VTUICtrlTemplateBase::loadUI() {
    m_isLoadingRes = true;
    loadOver(std::string(TemplateFolder) + m_uivo.Url);
}

// Every failure leaves the panel without a view and not loading, so a later request tries again.
void VTUICtrlTemplateBase::loadOver(const std::string& templatePath) {
    m_isLoadingRes = false;
    eng::World* world = eng::World::current();
    if (!world) return;
    auto prefab = world->resources().load<eng::Prefab>(templatePath);
    if (!prefab || !prefab->root) {
        eng::log::error("UI panel ", m_uivo.UIID, ": no view template '", templatePath, "'");
        return;
    }
    eng::Object* made = world->instantiate(*prefab->root);
    VTUIBaseView* view = made ? findView(*made) : nullptr;
    if (!view) {
        eng::log::error("UI panel ", m_uivo.UIID, ": template '", templatePath,
                        "' has no view component of the panel's type");
        if (made) world->destroyNow(*made);
        return;
    }
    m_view = view;
    view->Init(this, m_uivo);
    created();
    // A show asked for before the view existed was only noted in m_isLogicShow. UIShow on an
    // unloaded panel thus runs Show (false), CreateUI, this event, and then Show again, which now
    // finds the view.
    if (m_isLogicShow) VTEventManager::SP().ExecuteEvent(VTUIEvent::UIShow, {VTBox(m_uivo.UIID)});
}

bool VTUICtrlTemplateBase::Show() {
    m_isLogicShow = true;
    if (m_isLoadingRes || !IsUILoaded()) return false;
    m_isShow = true;
    m_view->Show();
    showed();
    return true;
}

void VTUICtrlTemplateBase::Hide() {
    m_isShow = false;
    m_isLogicShow = false;
    hided();
    if (auto* v = m_view.get()) v->Hide();
}

void VTUICtrlTemplateBase::DestoryUI() {
    VTUIBaseView* view = m_view.get();
    if (!view) return;
    VTEventManager::SP().ExecuteEvent(VTUIEvent::UIRemoveCanvas, {VTBox(view)});
    view->CtrlDestroy();
    destoryed();
    // Cleared before the object is destroyed, so a call coming back from the view's onDestroy
    // finds no view here and does not reset the panel again.
    m_view = nullptr;
    m_isShow = m_isLogicShow = m_isLoadingRes = false;
    m_userData = VTBox();
    eng::Object& o = view->object();
    // The object may already be on its way out when the view's onDestroy led here.
    if (!o.pendingDestroy()) o.world()->destroy(o);
}

void VTUICtrlTemplateBase::Link(eng::Object& object) {
    VTUIBaseView* view = findView(object);
    if (!view) {
        eng::log::error("UI panel ", m_uivo.UIID, ": '", object.path(),
                        "' has no view component of the panel's type");
        return;
    }
    // DestoryUI resets all the flags, so it has to come before they are set below. Linking the
    // current view again destroys nothing.
    if (IsUILoaded() && m_view.get() != view) DestoryUI();
    m_isLoadingRes = false;
    m_isShow = true;
    m_isLogicShow = true;
    m_view = view;
    view->Init(this, m_uivo);
    created();
}

void VTUICtrlTemplateBase::clickCloseUI() {
    VTEventManager::SP().ExecuteEvent(VTUIEvent::UIHide, {VTBox(m_uivo.UIID)});
}

// ---- canvas --------------------------------------------------------------------

eng::gui::Canvas* VTUICanvas::Canvas() {
    if (!m_Canvas) m_Canvas = object().get<eng::gui::Canvas>();
    return m_Canvas.get();
}

void VTUICanvas::init() {
    if (auto* c = Canvas()) c->renderMode = eng::gui::RenderMode::ScreenSpaceCamera;
    auto& bus = VTEventManager::SP();
    bus.AddEvent(
        VTUIEvent::UIAddCanvas,
        [this](const std::string& t, const VTEventArgs& a) { onAddUICanvas(t, a); }, this);
    bus.AddEvent(
        VTUIEvent::UIRemoveCanvas,
        [this](const std::string& t, const VTEventArgs& a) { onRemoveCanvas(t, a); }, this);
}

// The bus handlers capture this, so they must not outlast the canvas.
void VTUICanvas::onDestroy() {
    VTEventManager::SP().RemoveAllEvent(this);
}

void VTUICanvas::onAddUICanvas(const std::string&, const VTEventArgs& args) {
    VTUIBaseView* view = args.Length() > 0 ? args[0].Component<VTUIBaseView>() : nullptr;
    if (!view) return;
    view->object().setParent(&object(), false);
    // Drops dead references, which the sort and the loop below would dereference, and any earlier
    // entry of this view, so that it is listed once.
    m_Views.erase(
        std::remove_if(m_Views.begin(), m_Views.end(),
                       [&](const eng::Ref<VTUIBaseView>& v) { return !v || v.get() == view; }),
        m_Views.end());
    m_Views.emplace_back(view);
    // Stable: panels of equal order keep the order they arrived in.
    std::stable_sort(m_Views.begin(), m_Views.end(),
                     [](const eng::Ref<VTUIBaseView>& a, const eng::Ref<VTUIBaseView>& b) {
                         return a->Oder() < b->Oder();
                     });
    // Rewrites every index: a view of order 4 joining views of 0 and 5 gets index 1 and moves the
    // last to index 2.
    for (size_t i = 0; i < m_Views.size(); ++i)
        m_Views[i]->object().setSiblingIndex(static_cast<int>(i));
}

void VTUICanvas::onRemoveCanvas(const std::string&, const VTEventArgs& args) {
    VTUIBaseView* view = args.Length() > 0 ? args[0].Component<VTUIBaseView>() : nullptr;
    if (!view) return;
    std::erase_if(m_Views, [&](const eng::Ref<VTUIBaseView>& v) { return v.get() == view; });
}

eng::render::Camera* VTUICanvas::Camera() {
    auto* c = Canvas();
    return c ? c->camera() : nullptr;
}

void VTUICanvas::Camera(eng::render::Camera* camera) {
    auto* c = Canvas();
    if (!c || c->camera() == camera) return;
    c->setCamera(camera);
    const auto& layers = world().settings().sortingLayers;
    // The layer is used only if the project lists it and it is not at index 0; otherwise the
    // canvas takes the largest order within Default.
    if (std::find(layers.begin(), layers.end(), "VTUILayer") != layers.end() &&
        world().settings().sortingLayerIndex("VTUILayer") != 0) {
        c->sortingLayer = "VTUILayer";
    } else {
        c->sortingLayer = "Default";
        c->sortingOrder = INT_MAX;
    }
}

// ---- manager -------------------------------------------------------------------

VTUIMananger::VTUIMananger() {
    Reattach();
}

void VTUIMananger::Reattach() {
    auto& bus = VTEventManager::SP();
    // Old handlers go first, so a repeated call still leaves one per tag and no request runs
    // twice.
    bus.RemoveAllEvent(this);
    auto on = [&](const char* tag,
                  void (VTUIMananger::*fn)(const std::string&, const VTEventArgs&)) {
        bus.AddEvent(
            tag, [this, fn](const std::string& t, const VTEventArgs& a) { (this->*fn)(t, a); },
            this);
    };
    on(VTUIEvent::UICreate, &VTUIMananger::_onCreateUI);
    on(VTUIEvent::UIShow, &VTUIMananger::_onShowUI);
    on(VTUIEvent::UIHide, &VTUIMananger::_onHideUI);
    on(VTUIEvent::UIDestory, &VTUIMananger::_onDestroyUI);
    on(VTUIEvent::UIDestoryAll, &VTUIMananger::_onDestroyUIAll);
    on(VTUIEvent::UIUserData, &VTUIMananger::_onUserData);
}

void VTUIMananger::RegisterUICtrl(int uiName, VTUIBaseCtrl* ctrl) {
    if (!ctrl) return;
    // The first registration wins. The map holds a plain pointer, so the controller must live
    // until it is removed or the map is cleared.
    if (!m_UIDics.emplace(uiName, ctrl).second)
        eng::log::error("VTUIMananger: panel ", uiName, " is already registered");
}

void VTUIMananger::RemoveUICtrl(int uiName) {
    auto it = m_UIDics.find(uiName);
    if (it == m_UIDics.end()) return;
    it->second->DestoryUI();
    m_UIDics.erase(it);
}

VTUIBaseCtrl* VTUIMananger::GetUICtrl(int uiName) const {
    auto it = m_UIDics.find(uiName);
    return it == m_UIDics.end() ? nullptr : it->second;
}

// Forgets the controllers without destroying their views, unlike RemoveUICtrl.
void VTUIMananger::Clear() {
    m_UIDics.clear();
}

// Gives null when the first argument is no id or nobody registered it; the handlers then ignore
// the request.
VTUIBaseCtrl* VTUIMananger::ctrlOf(const VTEventArgs& args) const {
    int id = 0;
    if (!args.TryGet<int>(0, id)) return nullptr;
    return GetUICtrl(id);
}

void VTUIMananger::_onCreateUI(const std::string&, const VTEventArgs& args) {
    if (auto* c = ctrlOf(args)) c->CreateUI();
}
void VTUIMananger::_onShowUI(const std::string&, const VTEventArgs& args) {
    if (auto* c = ctrlOf(args); c && !c->Show()) c->CreateUI();
}
// The IsShow test keeps hided from running for a panel that is not shown.
void VTUIMananger::_onHideUI(const std::string&, const VTEventArgs& args) {
    if (auto* c = ctrlOf(args); c && c->IsShow()) c->Hide();
}
void VTUIMananger::_onDestroyUI(const std::string&, const VTEventArgs& args) {
    if (auto* c = ctrlOf(args)) c->DestoryUI();
}
void VTUIMananger::_onDestroyUIAll(const std::string&, const VTEventArgs&) {
    for (auto& [id, c] : m_UIDics) c->DestoryUI();
}
void VTUIMananger::_onUserData(const std::string&, const VTEventArgs& args) {
    auto* c = ctrlOf(args);
    if (c && args.Length() > 1) c->UserData(args[1]);
}

// ---- scene-placed panels -------------------------------------------------------

void VTUILink::awake() {
    // The controller has to be registered before this object awakes; otherwise the placed view
    // stays without one.
    if (auto* c = VTUIMananger::SP().GetUICtrl(UIID)) {
        c->Link(object());
    } else {
        eng::log::error("VTUILink on '", object().path(), "': no panel controller for ", UIID);
    }
}

}  // namespace Vantor
