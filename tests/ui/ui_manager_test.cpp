// Panels through the bus requests: loading, showing, hiding, destroying,
// user data, canvas order, scene-linked views and the panel table.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "framework/events/vt_event_manager.h"
#include "testkit/testkit.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"
#include "ui/ui_types.h"

using namespace Vantor;

namespace {

// Adds nothing to its base; it exists to be registered under a type name that the panel template
// can ask for.
class PanelView : public VTUIBaseView {};

// Records the hooks in order, with the user data seen at created/showed.
class PanelCtrl : public VTUICtrlTemplate<PanelView> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    std::vector<std::string> calls;
    std::string dataAtCreated, dataAtShowed;
    void created() override {
        calls.push_back("created");
        // Without a string in the user data the member keeps its former value, so after a second
        // load it may still hold the text of the first.
        if (auto* s = UserData().TryGet<std::string>()) dataAtCreated = *s;
    }
    void showed() override {
        calls.push_back("showed");
        if (auto* s = UserData().TryGet<std::string>()) dataAtShowed = *s;
    }
    void hided() override { calls.push_back("hided"); }
    void destoryed() override { calls.push_back("destoryed"); }
    PanelView* view() const { return View(); }
};

// The second component's type must match the name that UiWorld registers for PanelView, or the
// loaded panel would have no such view.
const char* kPanel =
    R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "UiTestPanelView"}]})";

// A world with a canvas and a freshly reset panel manager. The bus and the manager are singletons
// that outlive a test, so they are emptied both when this is built and when it goes.
struct UiWorld {
    // Controllers live longer than the views that point at them.
    std::vector<std::unique_ptr<PanelCtrl>> ctrls;
    testkit::WorldFixture fx{R"({"sortingLayers": ["Default", "TeskLayer", "VTUILayer"]})"};
    VTUICanvas* canvas = nullptr;

    UiWorld() {
        eng::registerEngineTypes();
        registerUiTypes();
        eng::Types::add<PanelView>("UiTestPanelView");
        // The bus is replaced first and the manager attached again after it, so that it listens on
        // the bus that fire() uses.
        VTEventManager::ResetSP();
        VTUIMananger::SP().Clear();
        VTUIMananger::SP().Reattach();
        fx.world->createScene("Test");
        eng::Object& c = fx.world->createObject("VTUICanvas");
        c.add<eng::gui::Canvas>();
        canvas = c.add<VTUICanvas>();
        canvas->init();
    }
    // This body runs before the members are destroyed, so the manager forgets its plain pointers
    // to the controllers in ctrls before those are freed.
    ~UiWorld() {
        VTUIMananger::SP().Clear();
        VTEventManager::ResetSP();
    }
    // Writes the template to the path the url stands for, then registers a controller for it;
    // nothing is loaded yet. The returned reference stays valid when more panels are added, since
    // the vector holds pointers and moves only those.
    PanelCtrl& panel(int id, int order, const std::string& url = "Panel") {
        fx.content.write("UI/" + url + ".json", kPanel);
        ctrls.push_back(std::make_unique<PanelCtrl>(VTUIVo::Create(id, url, order, false)));
        VTUIMananger::SP().RegisterUICtrl(id, ctrls.back().get());
        return *ctrls.back();
    }
    // Requests are carried out inside this call: the tests look at the results without running a
    // frame.
    static void fire(const char* tag, VTEventArgs args) {
        VTEventManager::SP().ExecuteEvent(tag, args);
    }
};

// Puts one space between entries and none at the ends: "created" and "showed" give "created
// showed", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (auto& s : v) out += (out.empty() ? "" : " ") + s;
    return out;
}

TEST(UIManager, ShowLoadsTheViewThenShowsItOnceUnderTheCanvas) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    UiWorld::fire(VTUIEvent::UIShow, {1});
    ASSERT_NE(p.view(), nullptr);
    EXPECT_EQ(joined(p.calls), "created showed");
    EXPECT_EQ(p.view()->object().parent(), &w.canvas->object());
    EXPECT_TRUE(p.IsShow());

    UiWorld::fire(VTUIEvent::UIShow, {1});  // again: activation and showed() again
    EXPECT_EQ(joined(p.calls), "created showed showed");
}

// Of the three hide requests only the second finds the panel shown. The first must not call any
// hook, and the third must not repeat hided().
TEST(UIManager, HideOnlyReachesAShownPanel) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    UiWorld::fire(VTUIEvent::UIHide, {1});
    EXPECT_TRUE(p.calls.empty());
    UiWorld::fire(VTUIEvent::UIShow, {1});
    UiWorld::fire(VTUIEvent::UIHide, {1});
    UiWorld::fire(VTUIEvent::UIHide, {1});
    EXPECT_EQ(joined(p.calls), "created showed hided");
    ASSERT_NE(p.view(), nullptr);
    EXPECT_FALSE(p.view()->object().activeSelf());
    EXPECT_EQ(w.canvas->m_Views.size(), 1u);  // hidden views stay on the canvas list
}

TEST(UIManager, UserDataArrivesBeforeTheFirstShowAndGoesWithTheView) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    // No view exists yet, so the controller has to keep the data until the view is loaded and
    // created() can read it.
    UiWorld::fire(VTUIEvent::UIUserData, {1, std::string("hello")});
    UiWorld::fire(VTUIEvent::UIShow, {1});
    EXPECT_EQ(p.dataAtCreated, "hello");
    EXPECT_EQ(p.dataAtShowed, "hello");

    // The Ref does not keep the object alive; it turns false once the object is gone, which a
    // plain pointer could not tell.
    eng::Ref<eng::Object> first(&p.view()->object());
    UiWorld::fire(VTUIEvent::UIDestory, {1});
    EXPECT_EQ(p.view(), nullptr);
    // The data goes with the view, so the second show below starts without any.
    EXPECT_TRUE(p.UserData().IsNull());
    EXPECT_TRUE(w.canvas->m_Views.empty());
    w.fx.frames();  // the old object goes at the end of the frame
    UiWorld::fire(VTUIEvent::UIShow, {1});
    ASSERT_NE(p.view(), nullptr);
    EXPECT_FALSE(first);  // the old view object is gone; this one is new
    EXPECT_EQ(joined(p.calls), "created showed destoryed created showed");
}

// The panels are shown in the order 1, 2, 3 but have orders 0, 10 and 4, so the third must slip in
// between: sibling indexes 0 for A, 1 for C and 2 for B.
TEST(UIManager, CanvasOrdersViewsByOrder) {
    UiWorld w;
    PanelCtrl& a = w.panel(1, 0, "A");
    PanelCtrl& b = w.panel(2, 10, "B");
    PanelCtrl& c = w.panel(3, 4, "C");
    for (int id : {1, 2, 3}) UiWorld::fire(VTUIEvent::UIShow, {id});
    EXPECT_EQ(a.view()->object().siblingIndex(), 0);
    EXPECT_EQ(c.view()->object().siblingIndex(), 1);
    EXPECT_EQ(b.view()->object().siblingIndex(), 2);
}

// Requests that match no panel change nothing, and destroying all views leaves the controllers
// registered, so their panels can be asked for again.
TEST(UIManager, UnknownIdsAndDestroyAllKeepControllersRegistered) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    UiWorld::fire(VTUIEvent::UIShow, {99});
    UiWorld::fire(VTUIEvent::UIShow, {std::string("1")});  // wrong argument type: ignored
    EXPECT_TRUE(p.calls.empty());
    UiWorld::fire(VTUIEvent::UIShow, {1});
    UiWorld::fire(VTUIEvent::UIDestoryAll, {});
    EXPECT_EQ(p.view(), nullptr);
    EXPECT_EQ(VTUIMananger::SP().GetUICtrl(1), &p);
    // Capturing starts only now, so the message found below comes from registering the same id a
    // second time.
    testkit::LogCapture log;
    VTUIMananger::SP().RegisterUICtrl(1, &p);
    EXPECT_TRUE(log.contains("already registered"));
}

TEST(UIManager, DestroyingTheViewObjectResetsItsPanel) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    UiWorld::fire(VTUIEvent::UIShow, {1});
    // The object is destroyed directly, with no request on the bus; the controller must still let
    // go of its view and call destoryed(), just as after UIDestory.
    w.fx.world->destroy(p.view()->object());
    w.fx.frames();
    EXPECT_EQ(p.view(), nullptr);
    EXPECT_FALSE(p.IsShow());
    EXPECT_EQ(joined(p.calls), "created showed destoryed");
}

TEST(UIManager, MissingTemplateLeavesThePanelUnloadedButWanted) {
    UiWorld w;
    // No template is written for this url, so the load has nothing to find.
    auto ctrl = std::make_unique<PanelCtrl>(VTUIVo::Create(7, "Nowhere", 0, false));
    VTUIMananger::SP().RegisterUICtrl(7, ctrl.get());
    testkit::LogCapture log;
    UiWorld::fire(VTUIEvent::UIShow, {7});
    EXPECT_EQ(ctrl->view(), nullptr);
    // The wish to be shown is kept apart from the loaded view: it stays true although the load
    // failed.
    EXPECT_TRUE(ctrl->IsLogicShow());
    EXPECT_TRUE(log.contains("Nowhere"));
}

// A view that is already in the scene is adopted through its link: no second view is made from the
// template, and the object is not moved under the canvas.
TEST(UIManager, LinkedViewStaysWhereTheSceneHasIt) {
    UiWorld w;
    PanelCtrl& p = w.panel(5, 0);
    eng::Object& placed = w.fx.world->createObject("Placed");
    placed.setActive(false);  // as a scene builds it: fields first, then awake
    placed.add<PanelView>();
    placed.add<VTUILink>()->UIID = 5;
    placed.setActive(true);
    ASSERT_EQ(p.view(), &*placed.get<PanelView>());
    // Linking calls created() but not showed(), although the panel counts as shown from then on.
    EXPECT_EQ(joined(p.calls), "created");
    EXPECT_EQ(placed.parent(), nullptr);
    EXPECT_TRUE(p.IsShow());
    UiWorld::fire(VTUIEvent::UIHide, {5});
    EXPECT_FALSE(placed.activeSelf());
}

// Both ways of closing end in the same hided() hook. The view is only hidden, so the show in
// between adds "showed" without another "created".
TEST(UIManager, CloseViewAndClickCloseAreHideRequests) {
    UiWorld w;
    PanelCtrl& p = w.panel(1, 0);
    UiWorld::fire(VTUIEvent::UIShow, {1});
    p.view()->CloseView();
    EXPECT_FALSE(p.IsShow());
    UiWorld::fire(VTUIEvent::UIShow, {1});
    p.clickCloseUI();
    EXPECT_EQ(joined(p.calls), "created showed hided showed hided");
}

// The canvas takes VTUILayer with order 0 where the project has that layer. Otherwise it falls
// back to Default with the largest 32-bit int, so that no order there can be above it.
TEST(UICanvas, CameraPutsTheCanvasOnItsLayerOrOnTopOfDefault) {
    struct Case {
        const char* settings;
        const char* layer;
        int order;
    } cases[] = {
        {R"({"sortingLayers": ["Default", "VTUILayer"]})", "VTUILayer", 0},
        {R"({"sortingLayers": ["Default"]})", "Default", 2147483647},
    };
    eng::registerEngineTypes();
    for (const Case& c : cases) {
        // Each case needs its own world, because the layers come from the settings the world is
        // built with.
        testkit::WorldFixture fx(c.settings);
        fx.world->createScene("T");
        eng::Object& o = fx.world->createObject("VTUICanvas");
        auto* canvas = o.add<eng::gui::Canvas>();
        auto* ui = o.add<VTUICanvas>();
        eng::Object& cam = fx.world->createObject("Cam");
        auto* camera = cam.add<eng::render::Camera>();
        // Setting the camera is what picks the layer; no frame has to run before the checks.
        ui->Camera(camera);
        EXPECT_EQ(ui->Camera(), camera);
        EXPECT_EQ(canvas->sortingLayer, c.layer) << c.settings;
        EXPECT_EQ(canvas->sortingOrder, c.order) << c.settings;
    }
}

TEST(UIConfig, TableHoldsTheGamePanels) {
    UIConfig::Init();
    // This number has to change whenever a panel is added to the table or taken out.
    EXPECT_EQ(UIConfig::m_UIMaps.size(), 15u);
    const VTUIVo* bag = UIConfig::GetVTUIVo(KLUIConfig::BagPanel);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Url, "BagPanel");
    EXPECT_EQ(bag->Order, 4);
    EXPECT_TRUE(bag->IsLink);
    // The guide's mask over the bag and HUD, dialogs over the mask, the
    // welcome page over all of them.
    EXPECT_GT(UIConfig::GetVTUIVo(KLUIConfig::JGuidePanel)->Order, bag->Order);
    // The comparisons form a chain: with the bag at 4, the mask must be at least 5, dialogs at
    // least 6 and the welcome page at least 7.
    EXPECT_GT(UIConfig::GetVTUIVo(KLUIConfig::JGuidePanel)->Order,
              UIConfig::GetVTUIVo(KLUIConfig::GameUI)->Order);
    EXPECT_GT(UIConfig::GetVTUIVo(KLUIConfig::DialogPanel)->Order,
              UIConfig::GetVTUIVo(KLUIConfig::JGuidePanel)->Order);
    EXPECT_GT(UIConfig::GetVTUIVo(KLUIConfig::GuidePanel)->Order,
              UIConfig::GetVTUIVo(KLUIConfig::DialogPanel)->Order);
    testkit::LogCapture log;
    // An id without an entry gives null and a log line, so callers have to check before they use
    // the result.
    EXPECT_EQ(UIConfig::GetVTUIVo(13), nullptr);
    EXPECT_TRUE(log.contains("no panel 13"));
}

}  // namespace
