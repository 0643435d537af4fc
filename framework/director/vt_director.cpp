/*
 * Start-up builds one director bound to the current world, then brings up its services in a fixed
 * order, with the launch class last. From then on control arrives by three routes: the pump system
 * calls the root component each late update, the world's scene signal refreshes the camera, and
 * application notices are passed on to the event bus. The root object is persistent, so the pump
 * and the routines started on it outlast scene changes. A failed start leaves the instance in
 * place but marks how far it got, and the later entry points check that.
 */
#include "framework/director/vt_director.h"

#include <SDL.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "framework/director/loom.h"
#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"

namespace Vantor {

// Runs the director's pump in the late-update phase, after every component's
// own late update.
class VTDirectorPump : public eng::System {
public:
    void frame(eng::Phase phase) override {
        if (phase != eng::Phase::LateUpdate) return;
        VTDirector* d = VTDirector::SP();
        // The system can outlive its director, or sit in a world other than the director's;
        // neither case may pump.
        if (!d || d->m_world != eng::World::current()) return;
        if (VTDirectorGo* go = d->m_Root.get()) go->Pump();
    }
};

VTDirectorHooks& VTDirector::Hooks() {
    static VTDirectorHooks hooks;
    return hooks;
}

// ---- start-up -------------------------------------------------------------------

VTDirector::VTDirector(eng::World& world) : m_world(&world) {
    eng::Object& go = world.createObject("VTDirectorGo");
    VTDirectorGo* root = go.add<VTDirectorGo>();
    root->m_Director = this;
    m_Root = root;
    if (auto& add = Hooks().addInputModule) m_VTInputModule = add(go);
    world.markPersistent(go);
}

VTDirector::~VTDirector() {
    // m_world is a plain pointer, so it is followed only while that world is still the current
    // one.
    if (!m_world || eng::World::current() != m_world) return;
    // Zero means init() stopped before connecting. The handler captures this, so it must not
    // outlive the director.
    if (m_sceneConnection) m_world->activeSceneChanged.disconnect(m_sceneConnection);
    if (VTDirectorGo* root = m_Root.get()) {
        // Cleared before the object is destroyed, so a pump or notice that still reaches the
        // component finds null and does nothing.
        root->m_Director = nullptr;
        m_world->destroyNow(root->object());
    }
}

bool VTDirector::Initialize() {
    if (s_instance) {
        eng::log::warn("VTDirector::Initialize: the director is already running");
        return s_instance->m_started;
    }
    eng::World* world = eng::World::current();
    if (!world) {
        eng::log::error("VTDirector::Initialize: no world is running");
        return false;
    }
    // Stored before init() runs, so hooks and the launch class can already use SP(). It also stays
    // after a failure: later calls then return false without another try until Shutdown() clears
    // it.
    s_instance.reset(new VTDirector(*world));
    return s_instance->init();
}

bool VTDirector::Boot(eng::World& world, std::string_view scene) {
    // The result is not used: the scene loads even when start-up stopped, and the return value
    // speaks for the scene alone.
    Initialize();
    if (world.settings().scenes.empty()) return true;  // the runner reports it
    return scene.empty() ? world.loadScene(0) : world.loadScene(scene);
}

void VTDirector::Shutdown() {
    // The director ends while the bus and scheduler still exist. The two handler lists are static,
    // so they are cleared by hand or they would carry over into the next start.
    s_instance.reset();
    SceneIsReadyMethod.clear();
    EscapeButtonMethod.clear();
    Loom::Shutdown();
    VTSchedule::ResetSP();
    VTEventManager::ResetSP();
}

bool VTDirector::init() {
    eng::World& world = *m_world;
    m_EngineConfig = VTEngineConfig::Load(world.resources());
    if (!m_EngineConfig) {
        // Nothing else starts: no bus, scheduler, canvas or game. The fixed
        // text names nothing, so the next line says where it was looked for.
        eng::log::error(MissingConfigMessage);
        const std::filesystem::path& root = world.resources().root();
        eng::log::error(
            "VTDirector: no ", VTEngineConfig::VTEngineConfigFileName, ".json in the ",
            std::filesystem::is_directory(root) ? "content folder '" : "missing content folder '",
            root.string(), "'");
        return false;
    }

    VTEventManager::SP();
    VTSchedule::SP();
    if (auto& audio = Hooks().createAudioManager) audio(m_Root->object());
    // From here the pump and the application notices work, even if the launch class is found
    // missing below and m_started stays false.
    m_frameworkReady = true;
    // A second start in the same world finds the pump already there; adding another would run each
    // frame's work twice.
    if (!world.system<VTDirectorPump>()) world.addSystem<VTDirectorPump>();

    m_sceneConnection = world.activeSceneChanged.connect(
        [this](eng::Scene* current, eng::Scene* next) { _onActiveSceneChanged(current, next); });

    // Must come before the canvas hook and the scene notice, because the notice passes
    // m_CameraSize to the camera.
    _calculateScreenAdaptation();

    if (auto& canvas = Hooks().createUICanvas) m_VTUICanvas = canvas(*this);

    // A scene that is already running (a start after the first load) gets
    // its camera now; later ones through the notice.
    if (eng::Scene* active = world.activeScene(); active && active->buildIndex() >= 0)
        _onActiveSceneChanged(nullptr, active);

    m_launch =
        VTLaunchRegistry::Create(m_EngineConfig->AssemblyName(), m_EngineConfig->LaunchClassName());
    if (!m_launch) {
        eng::log::error(MissingLaunchMessage);
        eng::log::error("VTDirector: no launch class is registered as '",
                        m_EngineConfig->AssemblyName(), "' / '", m_EngineConfig->LaunchClassName(),
                        "' (VTLaunchRegistry::Register)");
        return false;
    }
    // Set first, so code called from StartUp() already sees Started() as true.
    m_started = true;
    m_launch->StartUp();
    return true;
}

// ---- screen and camera -------------------------------------------------------------

void VTDirector::_calculateScreenAdaptation() {
    eng::Vec2 size = eng::screen::size();
    const eng::Vec2 ref = m_EngineConfig->ReferenceResolution();
    if (size.x <= 0 || size.y <= 0) size = ref;  // no screen yet: design size
    const float w = size.x, h = size.y;
    const float rx = ref.x, ry = ref.y;
    const float k = h / w;
    // Under FixHeight, ry / k is the design width visible when the height is matched; the height
    // wins if the full rx still fits. The other mode compares rx / k with ry instead.
    bool matchHeight;
    if (m_EngineConfig->ScreenAdaptationEnum() == ScreenAdaptationEnum::FixHeight)
        matchHeight = ry / k >= rx;
    else
        matchHeight = rx / k > ry;
    // With a 1920 x 1080 design and FixHeight, a 2400 x 1080 screen has k = 0.45 and shows 2400
    // units, so the height is matched: scale 1, camera size 5.4. A 1600 x 1200 screen has k = 0.75
    // and would show only 1440, so the width is matched: scale 1.2, camera size 0.75 * 1920 / 200
    // = 7.2.
    if (matchHeight) {
        m_MatchWidthOrHeight = 1;
        m_UIScale = ry / h;
        m_CameraSize = ry / 200;
    } else {
        m_MatchWidthOrHeight = 0;
        m_UIScale = rx / w;
        m_CameraSize = (k * rx) / 200;
    }
    // Without a screen these hold the design size, so UpdateScale() recomputes once a real size
    // differs from it.
    lastWidth = w;
    lastHeight = h;
}

void VTDirector::UpdateScale() {
    // No configuration means no reference resolution to compute from.
    if (!m_EngineConfig) return;
    const eng::Vec2 size = eng::screen::size();
    if (size.x == lastWidth && size.y == lastHeight) return;
    _calculateScreenAdaptation();
}

void VTDirector::_onActiveSceneChanged(eng::Scene*, eng::Scene* next) {
    m_curScene = next;
    eng::Object* camera = m_world->findWithTag("MainCamera");
    // Replaced even when nothing was found, so MainCamera() does not keep returning the previous
    // scene's camera.
    m_MainCamera = camera;
    if (!camera) {
        if (next && next->buildIndex() >= 0)
            eng::log::error("Scene '", next->name(), "' has no object tagged \"MainCamera\"; ",
                            "its camera is left as it is");
    } else {
        VTDirectorHooks& hooks = Hooks();
        if (m_EngineConfig->UseEventSystem() && hooks.addRaycaster) hooks.addRaycaster(*camera);
        // The distance from the z set below to CameraFar: a far value of 100 and a camera z of -10
        // give 110.
        const float farClip = m_EngineConfig->CameraFar() - m_EngineConfig->CameraPosZ;
        if (hooks.configureCamera) hooks.configureCamera(*camera, m_CameraSize, farClip);
        if (Vantor::VTUICanvas* canvas = m_VTUICanvas.get(); canvas && hooks.setCanvasCamera)
            hooks.setCanvasCamera(*canvas, *camera);
        // Only z comes from the configuration; x and y stay as the scene placed them.
        eng::Vec3 p = camera->transform().position();
        camera->transform().setPosition({p.x, p.y, m_EngineConfig->CameraPosZ});
    }
    // Last, so handlers see the new scene and a camera that is already set up. It fires without a
    // camera too.
    if (!SceneIsReadyMethod.empty()) SceneIsReadyMethod.Invoke();
}

// ---- scenes and routines --------------------------------------------------------------

void VTDirector::LoadScene(std::string_view sceneName) {
    // Raised before the load is requested, so listeners hear of the exit first.
    VTEventManager::SP().ExecuteEvent(ExitCurrentScene, {});
    m_world->loadScene(sceneName);
}

void VTDirector::LoadScene(int sceneIndex) {
    VTEventManager::SP().ExecuteEvent(ExitCurrentScene, {});
    m_world->loadScene(sceneIndex);
}

eng::RoutineId VTDirector::StartRoutine(eng::Routine routine, std::string name) {
    VTDirectorGo* root = m_Root.get();
    // Returns 0 when the root object is gone.
    return root ? root->startRoutine(std::move(routine), std::move(name)) : 0;
}

void VTDirector::StopRoutine(eng::RoutineId handle) {
    if (VTDirectorGo* root = m_Root.get()) root->stopRoutine(handle);
}

void VTDirector::StopRoutine(std::string_view methodName) {
    if (VTDirectorGo* root = m_Root.get()) root->stopRoutine(methodName);
}

// ---- the frame ------------------------------------------------------------------------

void VTDirector::pumpFrame() {
    // Keeps the frame from reaching for the bus and scheduler when start-up stopped at the
    // configuration.
    if (!m_frameworkReady) return;
    VTEventManager::SP().Update();
    VTSchedule::SP().Update(m_world->time().delta);
    if (auto& audio = Hooks().updateAudioManager) audio();
    checkEscapeButton();
}

void VTDirector::checkEscapeButton() {
    // The keys reach Input from the event pump or a replay alike.
    bool down = std::exchange(m_escapeDown, false);
    // Each source stands left of the ||, so it is asked even when down is already true. Several
    // sources in one frame still give a single Invoke(), and the exchange above makes one
    // notification count once.
    if (auto* in = m_world->system<eng::Input>()) down = in->backPressed() || down;
    if (auto& probe = Hooks().escapePressed) down = probe() || down;
    if (down && !EscapeButtonMethod.empty()) EscapeButtonMethod.Invoke();
}

void VTDirectorGo::Pump() {
    if (m_Director) m_Director->pumpFrame();
}

void VTDirectorGo::onAppPause(bool paused) {
    if (!m_Director || !m_Director->m_frameworkReady) return;
    VTEventManager::SP().ExecuteEvent(
        paused ? VTDirector::Application_EnterBackground : VTDirector::Application_EnterForeground,
        {});
}

void VTDirectorGo::onAppQuit() {
    // Quitting is reported as going to the background: the saves listen to it.
    if (!m_Director || !m_Director->m_frameworkReady) return;
    VTEventManager::SP().ExecuteEvent(VTDirector::Application_EnterBackground, {});
}

}  // namespace Vantor
