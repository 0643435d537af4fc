// The process-wide root of the framework. Initialize() runs once at start-up:
// it makes the persistent object "VTDirectorGo", reads "VTEngineConfig",
// creates the event bus and the scheduler, computes the screen adaptation and
// starts the launch class the configuration names. Its pump runs once a frame
// in the late-update phase (bus removals, scheduler, audio, back key).
//
// The input module, the UI canvas, the audio manager and the camera belong to
// layers above this one; they plug in through VTDirector::Hooks() before
// Initialize() runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "framework/director/vt_engine_config.h"
#include "framework/director/vt_launch_app.h"
#include "framework/director/vt_multicast.h"

namespace Vantor {

class VTDirector;
class VTInputModule;  // UI layer
class VTUICanvas;     // UI layer

using SceneIsReadyHandle = VTDelegate<void()>;
using EscapeButtonHandle = VTDelegate<void()>;

// Start-up and per-frame steps provided by the layers above the framework.
// Each is optional: a missing one is skipped.
struct VTDirectorHooks {
    // Start-up 1: add the input module to "VTDirectorGo".
    std::function<eng::Ref<VTInputModule>(eng::Object& directorGo)> addInputModule;
    // Start-up 4: create the audio manager; its sound objects go under `directorGo`.
    std::function<void(eng::Object& directorGo)> createAudioManager;
    // Pump 3: the audio manager's frame.
    std::function<void()> updateAudioManager;
    // Start-up 7: instantiate "VTUICanvas", keep it across loads, initialise it.
    std::function<eng::Ref<VTUICanvas>(VTDirector& director)> createUICanvas;
    // New scene: add the 2D pointer ray caster to the main camera (at most 32
    // intersections) when it has none; only called when m_UseEventSystem is set.
    std::function<void(eng::Object& mainCamera)> addRaycaster;
    // New scene: make the camera orthographic with this half-height and far clip.
    std::function<void(eng::Object& mainCamera, float orthographicSize, float farClip)>
        configureCamera;
    // New scene: give the camera to the UI canvas.
    std::function<void(VTUICanvas& canvas, eng::Object& mainCamera)> setCanvasCamera;
    // The back key: true when it went down this frame (besides SDL key events).
    std::function<bool()> escapePressed;
};

// The component on "VTDirectorGo": the pump and the application notices.
class VTDirectorGo : public eng::Component {
public:
    VTDirector* m_Director = nullptr;

    void Pump();
    void onAppPause(bool paused) override;
    void onAppQuit() override;
};

class VTDirector {
public:
    static constexpr const char* Application_EnterBackground = "Application_EnterBackground";
    static constexpr const char* Application_EnterForeground = "Application_EnterForeground";
    static constexpr const char* Application_Exite = "Application_Exite";
    static constexpr const char* ExitCurrentScene = "ExitCurrentScene";
    static constexpr const char* MissingConfigMessage = "Resources文件夹下没有引擎配置文件!";
    static constexpr const char* MissingLaunchMessage = "你没有设置游戏启动类!";

    static inline VTMulticast<void()> SceneIsReadyMethod;
    static inline VTMulticast<void()> EscapeButtonMethod;

    // Once, at application start, with the world current. False when the
    // start-up stopped (the reason is logged with its fixed text).
    static bool Initialize();
    static VTDirector* SP() { return s_instance.get(); }
    // What the executable's start hook does: Initialize(), then load the first
    // scene (`scene`, or build index 0). The director's objects need a scene
    // to be made in, so the first real scene loads after them. False when
    // that scene could not be loaded.
    static bool Boot(eng::World& world, std::string_view scene = {});
    static VTDirectorHooks& Hooks();
    // Ends the director: its objects, the bus, the scheduler and Loom go.
    // For tests and tools that start several worlds in one process.
    static void Shutdown();

    void LoadScene(std::string_view sceneName);
    void LoadScene(int sceneIndex);

    // Waiting routines on the persistent object, so they survive scene changes.
    eng::RoutineId StartRoutine(eng::Routine routine, std::string name = {});
    void StopRoutine(eng::RoutineId handle);
    void StopRoutine(std::string_view methodName);

    // Recomputes the adaptation when the screen size changed since the last one.
    void UpdateScale();

    eng::Scene* CurScene() const { return m_curScene; }
    float CameraSize() const { return m_CameraSize; }
    const VTEngineConfig* EngineConfig() const { return m_EngineConfig.get(); }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    float UIScale() const { return m_UIScale; }
    eng::Object* MainCamera() const { return m_MainCamera.get(); }
    Vantor::VTInputModule* VTInputModule() const { return m_VTInputModule.get(); }
    Vantor::VTUICanvas* VTUICanvas() const { return m_VTUICanvas.get(); }
    void VTUICanvas(eng::Ref<Vantor::VTUICanvas> canvas) { m_VTUICanvas = std::move(canvas); }
    VTDirectorGo* Root() const { return m_Root.get(); }
    VTLaunchApp* LaunchApp() const { return m_launch.get(); }
    eng::World& World() const { return *m_world; }
    // Bus, scheduler and audio exist (the configuration was found).
    bool FrameworkReady() const { return m_frameworkReady; }
    // The launch class was started.
    bool Started() const { return m_started; }
    float LastWidth() const { return lastWidth; }
    float LastHeight() const { return lastHeight; }

    // The back key from an input layer (or a test): handled in this frame's pump.
    void NotifyEscapeDown() { m_escapeDown = true; }

    ~VTDirector();

private:
    friend class VTDirectorGo;
    friend class VTDirectorPump;
    explicit VTDirector(eng::World& world);
    bool init();
    void _calculateScreenAdaptation();
    void _onActiveSceneChanged(eng::Scene* current, eng::Scene* next);
    void pumpFrame();
    void checkEscapeButton();

    static inline std::unique_ptr<VTDirector> s_instance;

    eng::Ref<VTDirectorGo> m_Root;
    eng::Ref<eng::Object> m_MainCamera;
    std::shared_ptr<VTEngineConfig> m_EngineConfig;
    float m_MatchWidthOrHeight = 0;
    float m_CameraSize = 0;
    float m_UIScale = 1;
    eng::Scene* m_curScene = nullptr;
    eng::Ref<Vantor::VTInputModule> m_VTInputModule;
    eng::Ref<Vantor::VTUICanvas> m_VTUICanvas;
    float lastWidth = 0;
    float lastHeight = 0;

    eng::World* m_world = nullptr;
    std::unique_ptr<VTLaunchApp> m_launch;
    int m_sceneConnection = 0;
    bool m_frameworkReady = false;
    bool m_started = false;
    bool m_escapeDown = false;
};

}  // namespace Vantor
