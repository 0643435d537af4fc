/*
 * Runs one level scene: it brings up the level's UI, moves the camera between the stages and
 * reports the level to analytics as one mission. A change-stage event passes through LevelScene to
 * the transition component, which clamps the number, moves the camera itself or lets a state
 * machine time the move, and hands back the stage it settled on. LevelScene keeps its own copy of
 * that number. The event handlers are bound to the component and dropped together when it is
 * destroyed.
 */
#include "game/flow/level_scene.h"

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_variables.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/flow/kl_event.h"
#include "game/flow/level_manager.h"
#include "game/flow/platform_facades.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {
constexpr const char* kGlobalCurStage = "KLGlobalCurStage";
constexpr const char* kTipUIAnim = "E_TipUIAnim";
constexpr const char* kUpdateStage = "E_UpdateStage";

void fire(const std::string& tag, Vantor::VTEventArgs args = {}) {
    Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
}
}  // namespace

// ---- stage switchers ----

void KLStageTransitionBase::Init(int stage, int total) {
    // The total comes first because setCurStage clamps against it.
    m_TotalStage = total;
    eng::Object* cam = nullptr;
    // The director's camera wins; the tag search steps in when there is no director or it has no
    // camera.
    if (auto* d = Vantor::VTDirector::SP()) cam = d->MainCamera();
    if (!cam) cam = world().findWithTag("MainCamera");
    m_Camera = eng::Ref<eng::Object>(cam);
    m_Interval = KLConfig::Get().m_KLStageTransitionInterval;
    // Must be known before setCurStage runs, which writes the global only if it exists.
    m_hasPMCurStage = eng::fsmGlobals().find(kGlobalCurStage) != nullptr;
    setCurStage(stage);
    init();
    updateCamera();
    updateGUIStageBtn();
}

// Clamps to 1..m_TotalStage: of 3 stages, 5 becomes 3 and -1 becomes 1. As m_CurStage begins at 0,
// a first stage of 1 from Init counts as a change and reaches the global.
void KLStageTransitionBase::setCurStage(int stage) {
    if (stage == m_CurStage) return;
    if (stage <= 0) stage = 1;
    if (stage > m_TotalStage) stage = m_TotalStage;
    m_CurStage = stage;
    if (m_hasPMCurStage) eng::fsmGlobals().set(kGlobalCurStage, m_CurStage);
}

// Returns the stage reached, which may not be the one asked for: at 3 of 3, asking for 4 clamps
// back to 3, yet transformLogic still runs. The arrows are updated here only if transformLogic
// returns true.
int KLStageTransitionBase::Transform(int stage) {
    if (stage != m_CurStage) {
        setCurStage(stage);
        if (transformLogic()) updateGUIStageBtn();
    }
    return m_CurStage;
}

void KLStageTransitionBase::updateCamera() {
    if (auto* cam = m_Camera.get()) {
        eng::Vec3 p = cam->transform().localPosition();
        // Stages lie side by side along x with stage 1 at 0: at an interval of 8.55, stage 3 puts
        // the camera at 17.1. y and z keep their values.
        p.x = m_Interval * static_cast<float>(m_CurStage - 1);
        cam->transform().setLocalPosition(p);
    }
    fire(KLEvent::KLUI_GameUI_VisbleStageBtnBox,
         {Vantor::VTBox(true), Vantor::VTBox(StageVisbleBox_Switch_Mask)});
}

void KLStageTransitionBase::updateGUIStageBtn() {
    int code = 1;
    // This test has to come first, since stage 1 of 1 would otherwise send 0. Of three stages, the
    // first sends 0, the second 1 and the third 2.
    if (m_TotalStage <= 1)
        code = -1;
    else if (m_CurStage <= 1)
        code = 0;
    else if (m_CurStage >= m_TotalStage)
        code = 2;
    fire(KLEvent::KLUI_GameUI_UpdateStageBtn, {Vantor::VTBox(code)});
}

bool KLStageTransitionDefault::transformLogic() {
    updateCamera();
    return true;
}

void KLStageTransitionFsm::init() {
    m_fsm = eng::Ref<eng::Fsm>(object().get<eng::Fsm>());
}

// False keeps Transform from updating the arrows: TransformMiddle does it, either on the machine's
// message or in the fallback below.
bool KLStageTransitionFsm::transformLogic() {
    if (auto* fsm = m_fsm.get()) {
        fsm->setState("StartStageTransform");
    } else {
        // Without its machine the move would never happen: move at once.
        TransformMiddle();
    }
    return false;
}

void KLStageTransitionFsm::TransformMiddle() {
    updateCamera();
    updateGUIStageBtn();
}

// TransformEnd does nothing, but its message still counts as taken.
bool KLStageTransitionFsm::receiveMessage(std::string_view name, const std::any&) {
    if (name == "TransformMiddle")
        TransformMiddle();
    else if (name == "TransformEnd")
        TransformEnd();
    else
        return false;
    return true;
}

// ---- level scene ----

void LevelScene::awake() {
    fire(Vantor::VTUIEvent::UIShow, {Vantor::VTBox(Vantor::KLUIConfig::GameUI)});
    fire(Vantor::VTUIEvent::UIShow, {Vantor::VTBox(Vantor::KLUIConfig::BagPanel)});
    // `this` is also passed as the owner, by which onDestroy removes the handlers; they hold a raw
    // pointer to this component and must not outlive it.
    Vantor::VTEventManager::SP().AddEvent(
        KLEvent::GameOver,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { onGameOver(t, a); }, this);
    m_tipStarted = m_tipRunning = true;
    // Coroutine lambdas take what they use as parameters: captures die with the lambda.
    m_tipTimer = startRoutine([](LevelScene* self) -> eng::Routine {
        co_await eng::waitSeconds(kTipSeconds);
        // Cleared so that onDestroy does not stop a routine whose wait is over.
        self->m_tipRunning = false;
        fire(kTipUIAnim, {Vantor::VTBox(true)});
    }(this));
}

void LevelScene::start() {
    // A single stage leaves nothing to switch, so the event is not listened to.
    if (m_TotalStage > 1)
        Vantor::VTEventManager::SP().AddEvent(
            KLEvent::ChangeStage,
            [this](const std::string& t, const Vantor::VTEventArgs& a) { onChangeStage(t, a); },
            this);
    KLStageTransitionBase* t = object().get<KLStageTransitionBase>();
    // A switcher already on the object takes precedence over the plain one, which moves the camera
    // at once.
    if (!t) t = object().add<KLStageTransitionDefault>();
    m_Transition = eng::Ref<KLStageTransitionBase>(t);
    t->Init(m_CurStage, m_TotalStage);
    KLADSManager::SP().ShowBanner();
    JBackKey::SP().Screen(*this);

    JGloamGame* game = JGloamGame::Instance();
    JGameSaveDataManager* save = game ? game->mJGameSaveDataManager() : nullptr;
    m_levelId = save ? save->SceneID() : -1;
    // Part 2 and scene 14 give "Level: 2_14"; without a game instance the result is "Level: 0_-1".
    m_mission =
        "Level: " + std::to_string(game ? game->partIndex : 0) + "_" + std::to_string(m_levelId);
    m_missionOpen = true;
    KLAnalysis::onBegin(m_mission);
    auto& bus = Vantor::VTEventManager::SP();
    bus.AddEvent(
        KLEvent::LevelWin,
        [this](const std::string&, const Vantor::VTEventArgs&) { endMission(true); }, this);
    bus.AddEvent(
        JEvents::E_ChangeScene,
        [this](const std::string&, const Vantor::VTEventArgs& a) {
            // In level 5, an event for 6 completes the mission, while one for 5 leaves it open.
            if (a.GetInt(0, m_levelId) != m_levelId) endMission(true);
        },
        this);
}

// The first result wins: the flag is cleared before reporting, so a win followed by a scene change
// is reported once.
void LevelScene::endMission(bool completed) {
    if (!m_missionOpen) return;
    m_missionOpen = false;
    if (completed)
        KLAnalysis::onCompleted(m_mission);
    else
        KLAnalysis::onFaild(m_mission, "lose");
}

bool LevelScene::OnBackKey() {
    LevelManager::SP().BackLevelScene();
    return true;
}

void LevelScene::onChangeStage(const std::string&, const Vantor::VTEventArgs& args) {
    KLStageTransitionBase* t = m_Transition.get();
    if (!t) return;
    // With two or more arguments the second is the target stage; otherwise the first is a step. At
    // stage 2, (1) leads to 3 and (0, 5) asks for 5.
    const int stage =
        args.Length() >= 2 ? args.GetInt(1, m_CurStage) : m_CurStage + args.GetInt(0, 0);
    if (stage == m_CurStage)
        // Nothing moves, so no switch will show the arrows the tap hid.
        fire(KLEvent::KLUI_GameUI_VisbleStageBtnBox,
             {Vantor::VTBox(true),
              Vantor::VTBox(KLStageTransitionBase::StageVisbleBox_Switch_Mask)});
    // Taking the clamped result makes the next step count from the stage really reached.
    m_CurStage = t->Transform(stage);
    fire(kUpdateStage, {Vantor::VTBox(m_CurStage)});
}

void LevelScene::onGameOver(const std::string&, const Vantor::VTEventArgs&) {
    endMission(false);  // a won level reported its completion before
    startRoutine([](LevelScene* self) -> eng::Routine {
        // The wait keeps the scene's objects in place for the rest of the frame in which the loss
        // was announced.
        co_await eng::nextFrame();
        eng::World& w = self->world();
        eng::Scene* scene = w.activeScene();
        if (!scene) co_return;
        auto roots = scene->roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (!(*it)->compareTag("MainCamera")) w.destroy(**it);
    }(this));
}

void LevelScene::onDestroy() {
    fire(Vantor::VTUIEvent::UIDestory, {Vantor::VTBox(Vantor::KLUIConfig::GameUI)});
    fire(Vantor::VTUIEvent::UIDestory, {Vantor::VTBox(Vantor::KLUIConfig::BagPanel)});
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    // m_tipStarted stays set after the wait has ended, so the tip gets its closing event in either
    // case, while only a wait still running is stopped.
    if (m_tipStarted) {
        if (m_tipRunning) stopRoutine(m_tipTimer);
        m_tipStarted = m_tipRunning = false;
        fire(kTipUIAnim, {Vantor::VTBox(false)});
    }
}

// The transition base is not registered: it is abstract, so no object of it can be created.
void registerLevelSceneTypes() {
    eng::Types::add<LevelScene>("LevelScene")
        .field("m_TotalStage", &LevelScene::m_TotalStage)
        .field("m_CurStage", &LevelScene::m_CurStage);
    eng::Types::add<KLStageTransitionDefault>("KLStageTransitionDefault");
    eng::Types::add<KLStageTransitionFsm>("KLStageTransitionFsm");
}

}  // namespace Tesk
