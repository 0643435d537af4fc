// Panels by identifier: a controller (created once, registered with the
// manager) and a view (a component on the panel's object, made from the
// template prefab named by the record's Url the first time it is shown).
// Panels are opened and closed only through the bus requests in VTUIEvent.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gui/canvas.h"
#include "framework/events/vt_box.h"
#include "framework/events/vt_singleton.h"

namespace Vantor {

struct VTUIEvent {
    static constexpr const char* UICreate = "VTUICreate";
    static constexpr const char* UIShow = "VTUIShow";
    static constexpr const char* UIHide = "VTUIHide";
    static constexpr const char* UIDestory = "VTUIDestory";
    static constexpr const char* UIDestoryAll = "UIDestoryAll";
    static constexpr const char* UIAddCanvas = "VTUIAddCanvas";
    static constexpr const char* UIRemoveCanvas = "UIRemoveCanvas";
    static constexpr const char* UIUserData = "VTUIUserData";
};

struct VTUIVo {
    int UIID = 0;
    std::string Url;
    int Order = 0;
    bool IsLink = false;
    static VTUIVo Create(int uiid, std::string url, int order, bool isLink) {
        return VTUIVo{uiid, std::move(url), order, isLink};
    }
};

class VTUIBaseView;

// Trackable: controllers register on the bus under themselves (see VTTarget).
class VTUIBaseCtrl : public eng::Trackable {
public:
    virtual ~VTUIBaseCtrl() = default;

    bool IsShow() const { return m_isShow || m_isLogicShow; }
    bool IsLogicShow() const { return m_isLogicShow; }
    bool IsUIRelationShip() const { return m_isUIRelationShip; }
    const VTBox& UserData() const { return m_userData; }
    void UserData(VTBox data) { m_userData = std::move(data); }

    virtual void CreateUI() {}
    virtual void DestoryUI() {}
    virtual bool Show() { return false; }
    virtual void Hide() {}
    virtual void Link(eng::Object& /*object*/) {}
    virtual bool CompareView(const VTUIBaseView* /*view*/) const { return false; }

protected:
    bool m_isShow = false;
    bool m_isLogicShow = false;
    bool m_isLoadingRes = false;
    bool m_isUIRelationShip = false;
    VTBox m_userData;
};

class VTUIBaseView : public eng::Component {
public:
    int m_uiID = 0;
    VTUIBaseCtrl* m_ctrl = nullptr;
    int m_Oder = 0;

    int Oder() const { return m_Oder; }
    virtual void Show();
    virtual void Hide();
    virtual void CloseView();

    void Init(VTUIBaseCtrl* ctrl, const VTUIVo& vo) {
        m_ctrl = ctrl;
        m_uiID = vo.UIID;
        m_Oder = vo.Order;
    }
    void CtrlDestroy() { m_ctrl = nullptr; }

protected:
    void onDestroy() override;
};

// The controller every panel controller derives from.
class VTUICtrlTemplateBase : public VTUIBaseCtrl {
public:
    // View templates are prefabs in this content folder, named by Url.
    static constexpr const char* TemplateFolder = "UI/";

    explicit VTUICtrlTemplateBase(VTUIVo vo) : m_uivo(std::move(vo)) { m_isUIRelationShip = true; }

    void CreateUI() override;
    void DestoryUI() override;
    bool Show() override;
    void Hide() override;
    void Link(eng::Object& object) override;
    bool CompareView(const VTUIBaseView* view) const override {
        return view != nullptr && m_view.get() == view;
    }

    virtual void clickCloseUI();
    virtual void created() {}
    virtual void destoryed() {}
    virtual void showed() {}
    virtual void hided() {}
    virtual void loadUI();

    bool IsUILoaded() const { return m_view.get() != nullptr; }
    void loadOver(const std::string& templatePath);
    const VTUIVo& Vo() const { return m_uivo; }

protected:
    // The view component of the panel's type on `object`, or null.
    virtual VTUIBaseView* findView(eng::Object& object) const = 0;

    VTUIVo m_uivo;
    eng::Ref<VTUIBaseView> m_view;
};

template <class TUIView>
class VTUICtrlTemplate : public VTUICtrlTemplateBase {
public:
    using VTUICtrlTemplateBase::VTUICtrlTemplateBase;
    TUIView* View() const { return static_cast<TUIView*>(m_view.get()); }

protected:
    VTUIBaseView* findView(eng::Object& object) const override { return object.get<TUIView>(); }
};

// The persistent canvas all panel views live under, ordered by their Order.
class VTUICanvas : public eng::Component {
public:
    std::vector<eng::Ref<VTUIBaseView>> m_Views;

    void init();
    eng::gui::Canvas* Canvas();
    eng::render::Camera* Camera();
    void Camera(eng::render::Camera* camera);

    void onAddUICanvas(const std::string& tag, const VTEventArgs& args);
    void onRemoveCanvas(const std::string& tag, const VTEventArgs& args);

protected:
    void onDestroy() override;

private:
    eng::Ref<eng::gui::Canvas> m_Canvas;
};

class VTUIMananger : public VTSingleton<VTUIMananger>, public eng::Trackable {
public:
    void RegisterUICtrl(int uiName, VTUIBaseCtrl* ctrl);
    void RemoveUICtrl(int uiName);
    VTUIBaseCtrl* GetUICtrl(int uiName) const;
    // Drops every controller (tests, director shut-down).
    void Clear();
    // Registers the request handlers again after the bus was reset.
    void Reattach();

private:
    friend class VTSingleton<VTUIMananger>;
    VTUIMananger();
    void _onCreateUI(const std::string& tag, const VTEventArgs& args);
    void _onShowUI(const std::string& tag, const VTEventArgs& args);
    void _onHideUI(const std::string& tag, const VTEventArgs& args);
    void _onDestroyUI(const std::string& tag, const VTEventArgs& args);
    void _onDestroyUIAll(const std::string& tag, const VTEventArgs& args);
    void _onUserData(const std::string& tag, const VTEventArgs& args);
    VTUIBaseCtrl* ctrlOf(const VTEventArgs& args) const;

    std::map<int, VTUIBaseCtrl*> m_UIDics;
};

// A panel view already placed in a scene, attached to its controller.
class VTUILink : public eng::Component {
public:
    int UIID = 0;

protected:
    void awake() override;
};

}  // namespace Vantor
