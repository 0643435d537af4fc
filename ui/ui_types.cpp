/*
 * Makes the UI layer known to the engine and the director. registerUiTypes is the entry: it
 * registers the component types with their named fields, adds the uiOrder replay condition, and
 * then fills the director's hooks with lambdas. The hooks do their work later, when they are
 * called with the object or director to act on. The canvas hook does the most: it points replays
 * at drawn UI rectangles and reattaches the panel manager to the bus before it instantiates the
 * canvas prefab. The hook lambdas capture nothing and rely on their arguments and on singletons.
 */
#include "ui/ui_types.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/gui/graphic.h"
#include "engine/render/camera.h"
#include "engine/replay/conditions.h"
#include "engine/replay/replay_runner.h"
#include "framework/director/vt_director.h"
#include "ui/demo/vt_ui_demo.h"
#include "ui/input/vt_input_module.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_animator_ctrl.h"
#include "ui/widgets/vt_button_scale.h"
#include "ui/widgets/vt_button_toggle.h"
#include "ui/widgets/vt_canvas_match.h"
#include "ui/widgets/vt_event_trigger_listener.h"
#include "ui/widgets/vt_image_gray.h"
#include "ui/widgets/vt_layout_safe_area.h"
#include "ui/widgets/vt_page.h"
#include "ui/widgets/vt_ui_flippable.h"
#include "ui/widgets/vt_ui_request_button.h"

namespace Vantor {

namespace {

// Ties each C++ type to a string name and each listed member pointer to a field name. The compiler
// does not compare the strings with the members, so renaming a member leaves its registered name
// as it was. Spellings such as m_Veritical and RaycasetValid are part of those names.
void registerComponents() {
    using eng::Types;
    Types::add<VTInputModule>("VTInputModule")
        .field("m_Ban", &VTInputModule::m_Ban)
        .field("m_HorizontalAxis", &VTInputModule::m_HorizontalAxis)
        .field("m_VerticalAxis", &VTInputModule::m_VerticalAxis)
        .field("m_SubmitButton", &VTInputModule::m_SubmitButton)
        .field("m_CancelButton", &VTInputModule::m_CancelButton)
        .field("m_InputActionsPerSecond", &VTInputModule::m_InputActionsPerSecond)
        .field("m_RepeatDelay", &VTInputModule::m_RepeatDelay)
        .field("m_ForceModuleActive", &VTInputModule::m_ForceModuleActive);
    Types::add<VT2DRaycaster>("VT2DRaycaster")
        .field("maxRayIntersections", &VT2DRaycaster::maxRayIntersections);
    Types::add<VTUICanvas>("VTUICanvas");
    Types::add<VTUIBaseView>("VTUIBaseView");
    Types::add<VTUILink>("VTUILink").field("UIID", &VTUILink::UIID);
    Types::add<VTUIDemoPanelView>("VTUIDemoPanelView");
    Types::add<VTUIDemo>("VTUIDemo");
    Types::add<VTUIRequestButton>("VTUIRequestButton")
        .field("tag", &VTUIRequestButton::tag)
        .field("uiid", &VTUIRequestButton::uiid);
    Types::add<VTButtonScale>("VTButtonScale")
        .field("scale", &VTButtonScale::scale)
        .field("BtnAudio", &VTButtonScale::BtnAudio)
        .field("LongAudio", &VTButtonScale::LongAudio)
        .field("m_isLongPress", &VTButtonScale::m_isLongPress)
        .field("m_image", &VTButtonScale::m_image)
        .field("m_Interactable", &VTButtonScale::m_Interactable);
    Types::add<VTButtonToggle>("VTButtonToggle")
        .field("BtnAudio", &VTButtonToggle::BtnAudio)
        .field("m_interactable", &VTButtonToggle::m_interactable)
        .field("m_disableSp", &VTButtonToggle::m_disableSp)
        .field("m_isDisable", &VTButtonToggle::m_isDisable);
    Types::add<VTEventTriggerListener>("VTEventTriggerListener")
        .field("RaycasetValid", &VTEventTriggerListener::RaycasetValid)
        .field("gameMask", &VTEventTriggerListener::gameMask);
    Types::add<VTImageGray>("VTImageGray")
        .field("m_IsGray", &VTImageGray::m_IsGray)
        .field("m_image", &VTImageGray::m_image);
    Types::add<VTPageIndicator>("VTPageIndicator")
        .field("defaultState", &VTPageIndicator::defaultState)
        .field("selectedState", &VTPageIndicator::selectedState)
        .field("interactive", &VTPageIndicator::interactive)
        .field("space", &VTPageIndicator::space)
        .field("material", &VTPageIndicator::material)
        .field("m_layer", &VTPageIndicator::m_layer);
    Types::add<VTPageView>("VTPageView")
        .base<eng::gui::ScrollView>()
        .field("pageIndicator", &VTPageView::pageIndicator)
        .field("pageDamp", &VTPageView::pageDamp)
        .field("dragEnableOutSide", &VTPageView::dragEnableOutSide)
        .field("autoInit", &VTPageView::autoInit);
    Types::add<VTLayoutSafeArea>("VTLayoutSafeArea");
    Types::add<VTCanvasMatch>("VTCanvasMatch");
    Types::add<VTAnimatorCtrl>("VTAnimatorCtrl")
        .field("m_IsAutoPlay", &VTAnimatorCtrl::m_IsAutoPlay);
    Types::add<VTUIFlippable>("VTUIFlippable")
        .field("m_Horizontal", &VTUIFlippable::m_Horizontal)
        .field("m_Veritical", &VTUIFlippable::m_Veritical);
}

// Replays aim at a UI object through the rectangle it was drawn in.
void aimReplaysAtUi(eng::World& world) {
    auto* runner = world.system<eng::ReplayRunner>();
    // The runner is optional; in a world without one nothing is installed.
    if (!runner) return;
    // The resolver already in place is copied into the new one, so objects the UI branch does not
    // handle still get the earlier answer.
    auto fallback = runner->objectScreenPoint;
    runner->objectScreenPoint = [fallback](eng::Object& o) -> std::optional<eng::Vec2> {
        // A graphic whose rectangle has no width goes to the fallback. A rectangle at x 100, y 20
        // with width 40 and height 10 gives the point 120, 25.
        if (auto* g = o.get<eng::gui::Graphic>(); g && g->screenRect().w > 0)
            return g->screenRect().center();
        // The fallback itself may be empty, and calling an empty function would throw, so that
        // case yields no point.
        return fallback ? fallback(o) : std::nullopt;
    };
}

void registerConditions() {
    // uiOrder {paths: [a, b, ...]}: siblings drawn in this order, lowest first.
    eng::replay_conditions::add(
        "uiOrder", [](const eng::Json& args, std::string& error) -> eng::Condition {
            // The arguments are checked once, while the condition is built. A bad argument fills
            // error and returns an empty condition, so the check built below can work on plain
            // strings.
            if (!args.contains("paths") || !args["paths"].is_array()) {
                error = "uiOrder needs \"paths\": [..]";
                return {};
            }
            std::vector<std::string> paths;
            for (auto& p : args["paths"]) {
                if (!p.is_string()) {
                    error = "uiOrder: every path is a string";
                    return {};
                }
                paths.push_back(p.get<std::string>());
            }
            // The paths are captured by value because the check runs after this factory has
            // returned and its local list is gone.
            return [paths](eng::World& w) -> eng::ConditionResult {
                // Starting at -1 lets a first object with sibling index 0 pass. Indices 0, 2, 5
                // succeed, gaps included; 0, 5, 2 fail at the third path because 2 <= 5. A path
                // listed twice fails too, since its index equals last.
                int last = -1;
                eng::Object* parent = nullptr;
                for (auto& p : paths) {
                    eng::Object* o = eng::replay_conditions::findAny(w, p);
                    if (!o) return {false, "no object '" + p + "'"};
                    // On the first path parent is still null, so that object only supplies the
                    // parent for the next comparison.
                    if (parent && o->parent() != parent) return {false, p + " is not a sibling"};
                    parent = o->parent();
                    if (o->siblingIndex() <= last)
                        return {false, p + " is drawn below the one before"};
                    last = o->siblingIndex();
                }
                // An empty list skips the loop and passes.
                return {true, {}};
            };
        });
}

}  // namespace

void registerUiTypes() {
    registerComponents();
    registerConditions();
    // Taken by reference, so the assignments below change the director's own hooks.
    VTDirectorHooks& hooks = VTDirector::Hooks();
    hooks.addInputModule = [](eng::Object& go) -> eng::Ref<VTInputModule> {
        return eng::Ref<VTInputModule>(go.add<VTInputModule>());
    };
    hooks.createUICanvas = [](VTDirector& director) -> eng::Ref<VTUICanvas> {
        eng::World& world = director.World();
        aimReplaysAtUi(world);
        VTUIMananger::SP().Reattach();  // the bus may be new (a restarted director)
        eng::Object* o = world.instantiate("UI/VTUICanvas");
        VTUICanvas* canvas = o ? o->get<VTUICanvas>() : nullptr;
        // Covers both a prefab that gave no object and an object without the component. Either way
        // the caller gets an empty reference and has to check for it.
        if (!canvas) {
            eng::log::error("UI/VTUICanvas: no canvas object with a VTUICanvas component");
            // An instance without the component is removed at once, so a failed attempt leaves no
            // stray object in the world.
            if (o) world.destroyNow(*o);
            return {};
        }
        // Only a root object is marked persistent; a canvas that already has a parent is left as
        // it is.
        if (!o->parent()) world.markPersistent(*o);
        canvas->init();
        return eng::Ref<VTUICanvas>(canvas);
    };
    hooks.addRaycaster = [](eng::Object& cam) {
        // A camera that already has a ray caster keeps it, along with its own intersection limit.
        if (cam.get<VT2DRaycaster>()) return;
        cam.add<VT2DRaycaster>()->maxRayIntersections = 32;
    };
    hooks.configureCamera = [](eng::Object& cam, float size, float farClip) {
        // An object without a camera component is left unchanged.
        if (auto* c = cam.get<eng::render::Camera>()) {
            c->orthographicSize = size;
            c->farClip = farClip;
        }
    };
    hooks.setCanvasCamera = [](VTUICanvas& canvas, eng::Object& cam) {
        // If the object has no camera component, a null camera is handed to the canvas.
        canvas.Camera(cam.get<eng::render::Camera>());
    };
}

}  // namespace Vantor
