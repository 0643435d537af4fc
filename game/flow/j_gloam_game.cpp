/*
 * Builds the managers, routes bus events and scene loads to them, and takes them down again in
 * reverse order. Save requests from the managers meet in one save point, committed at the end of a
 * frame or flushed when the game goes to the background or is torn down. Scene changes run inside
 * a fade with input banned, and a chapter selection is passed on to the tables first and the saves
 * after. The event handlers use the managers without null checks, so they are connected last and
 * removed first.
 */
#include "game/flow/j_gloam_game.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycaster.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/j_pm_state_manager.h"
#include "game/flow/j_scene_manager.h"
#include "game/flow/kl_config.h"
#include "game/flow/kl_event.h"
#include "game/flow/lang_utils.h"
#include "game/flow/level_manager.h"
#include "game/flow/platform_facades.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

// Also null while the save manager's own constructor runs, since save_ is assigned after it
// returns, and again after teardown.
JGameSaveDataManager* JGloamGame::CurrentSave() {
    JGloamGame* game = Instance();
    return game ? game->mJGameSaveDataManager() : nullptr;
}

JGloamGame::JGloamGame() = default;
// Does nothing when onDestroy has already torn the game down; built_ guards the second call.
JGloamGame::~JGloamGame() {
    teardown();
}

// These setters are defined here because the header only forward-declares the manager types, and
// replacing a unique_ptr needs the complete type to delete the old one.
void JGloamGame::mJConfigsManager(std::unique_ptr<JConfigsManager> m) {
    configs_ = std::move(m);
}
void JGloamGame::mSceneManager(std::unique_ptr<JSceneManager> m) {
    scene_ = std::move(m);
}
void JGloamGame::mJGameSaveDataManager(std::unique_ptr<JGameSaveDataManager> m) {
    save_ = std::move(m);
}
void JGloamGame::mJPMSaveManager(std::unique_ptr<JPMSaveDataManager> m) {
    pmSave_ = std::move(m);
}
void JGloamGame::mJPmStateManager(std::unique_ptr<JPmStateManager> m) {
    pmState_ = std::move(m);
}
void JGloamGame::mJGotoSceneNameManager(std::unique_ptr<JGotoSceneNameManager> m) {
    gotoName_ = std::move(m);
}

void JGloamGame::OnSingletonAwake() {
    build();
}

void JGloamGame::build() {
    if (built_) return;
    built_ = true;
    JGameHooks& hooks = JGameHooks::Get();
    // An empty factory gives an empty slot, which users of that slot must expect.
    auto make = [this](const JGameHooks::ManagerFactory& f) {
        return f ? f(this) : std::unique_ptr<JManagerBase>{};
    };
    // The order matters: the save reads the item table through this root,
    // the state restore reads the save.
    configs_ = std::make_unique<JConfigsManager>(this);
    scene_ = std::make_unique<JSceneManager>(this);
    save_ = std::make_unique<JGameSaveDataManager>(this);
    // Has to exist before the save point starts: with generation 7 in one file and 9 in the other,
    // counting goes on after 9.
    pmSave_ = std::make_unique<JPMSaveDataManager>(this);
    // The next save point follows the highest either file carries.
    savePoint_.StartAfter(std::max(save_->mLoadedStamp.generation, pmSave_->mFileGeneration));
    // The save point gets plain pointers, so teardown detaches it before these two managers are
    // destroyed.
    savePoint_.Attach(save_.get(), pmSave_.get());
    // A new save asked for a write before the machines existed.
    if (savePoint_.Pending()) savePoint_.Request();
    pmState_ = std::make_unique<JPmStateManager>(this);
    props_ = make(hooks.createPropsFeatureManager);
    answer_ = make(hooks.createPushAnswerManager);
    gotoName_ = std::make_unique<JGotoSceneNameManager>(this);
    audio_ = make(hooks.createAudioManager);
    coin_ = make(hooks.createCoinManager);
    // Comes after the slots are filled, so a walkthrough manager built by its factory is there to
    // take the record. mCurProjData was set by the save manager's constructor.
    if (hooks.updateAnswerData) hooks.updateAnswerData(save_->mCurProjData->answerData);

    // The id is kept for teardown; 0 stands for not connected.
    sceneLoadedId_ = world().sceneLoaded.connect([this](eng::Scene&) { OnLevelWasLoadedFunc(); });
    auto& bus = Vantor::VTEventManager::SP();
    bus.AddEvent(
        JEvents::E_ChangeScene,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { ChangeSceneFunc(t, a); },
        this);
    bus.AddEvent(
        Vantor::VTDirector::Application_EnterBackground,
        [this](const std::string& t, const Vantor::VTEventArgs& a) {
            ApplicationEnterBackgroundFunc(t, a);
        },
        this);
    bus.AddEvent(
        JEvents::E_SelectProj,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { SelectProjFunc(t, a); }, this);
}

// First no more events, then the last write while both save managers are alive, then the managers
// themselves.
void JGloamGame::teardown() {
    if (!built_) return;
    built_ = false;
    // Removes the three handlers added in build, which are registered with this as owner.
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    if (sceneLoadedId_) world().sceneLoaded.disconnect(sceneLoadedId_);
    sceneLoadedId_ = 0;
    // Nothing asked for is left unwritten.
    savePoint_.Flush();
    savePoint_.Detach();
    // Later managers may read earlier ones while they go.
    coin_.reset();
    audio_.reset();
    gotoName_.reset();
    answer_.reset();
    props_.reset();
    pmState_.reset();
    pmSave_.reset();
    save_.reset();
    scene_.reset();
    configs_.reset();
}

void JGloamGame::onDestroy() {
    teardown();
}

// The slots are tested because they are empty before build and after teardown, and the close-up
// slot may stay empty throughout.
void JGloamGame::update() {
    if (scene_) scene_->Update();
    if (props_) props_->Update();
    if (gotoName_) gotoName_->Update();
}

void JGloamGame::lateUpdate() {
    // After the frame's actions: whatever they changed is one save point.
    savePoint_.EndOfFrame();
}

void JGloamGame::onGui() {
    if (scene_) scene_->OnGUI();
}

// Switches the UI input module and the scene camera's raycaster together. Calls must be paired, as
// the raycaster stays disabled until a call with false.
void JGloamGame::BanFunc(bool isBan) {
    eng::Object* camera = nullptr;
    if (Vantor::VTDirector* d = Vantor::VTDirector::SP()) {
        // UI and scene alike: the bag goes quiet too.
        if (Vantor::VTInputModule* input = d->VTInputModule()) input->Ban(isBan);
        camera = d->MainCamera();
    }
    // Used when there is no director or it has no main camera.
    if (!camera) camera = world().findWithTag("MainCamera");
    if (camera)
        if (auto* caster = camera->get<eng::BaseRaycaster>()) caster->setEnabled(!isBan);
    // The argument tells whether touch is allowed: a ban sends false.
    Vantor::VTEventManager::SP().ExecuteEvent(KLEvent::GameTouchBan, {!isBan});
}

// The stored counts. Changes to the live list below show up here only after SaveDataFunc has run.
OrderedDic<int>& JGloamGame::GetPropDic() {
    return save_->GetBagDic();
}
std::vector<BagItemVo>& JGloamGame::GetPropVoDic() {
    return save_->propList;
}
GameLevelAttrData& JGloamGame::GetGameLevelData() {
    return save_->GetGameLevelData();
}

// Looks in the current chapter's live bag and ignores the pile size, so an entry with NumPile 0
// still counts as held.
bool JGloamGame::HasDJ(int id) const {
    for (auto& item : save_->propList)
        if (item.ID == id) return true;
    return false;
}

// Resets one chapter in both save managers. The walkthrough is then fed the current chapter's
// record, whichever index was reset.
void JGloamGame::ResetProgress(int index) {
    save_->ResetProgress(index);
    pmSave_->ResetProgress(index);
    if (auto& remove = JGameHooks::Get().removeAllFeatures) remove();
    // A reset record may have left a side line: the walkthrough starts over.
    if (auto& feed = JGameHooks::Get().updateAnswerData) feed(save_->mCurProjData->answerData);
}

// Without the table row the caller gets a default PopUpArg, and the log names the missing id.
PopUpArg JGloamGame::GetCoinPop(int count) const {
    PopUpArg arg;
    const PopUpVo* row = configs_->GetPopUpVoCfgMgr().GetConfig(kCoinPopUpID);
    if (!row) {
        eng::log::error("GetCoinPop: pop-up row ", kCoinPopUpID, " is missing from ",
                        JConfigsManager::kPopUpCfg);
        return arg;
    }
    std::string text = Utils::GetLang(KLHelpUtils::SystemLanguage(), row->LangTxt);
    const std::string n = std::to_string(count);
    // Replaces every "##". In "Get ## coins" with 25 the mark is at 4 and the search resumes at 6,
    // just behind the inserted digits.
    for (size_t at = text.find("##"); at != std::string::npos; at = text.find("##", at + n.size()))
        text.replace(at, 2, n);
    arg.str = std::move(text);
    arg.type = static_cast<JPopUpType>(row->PopUpType);
    return arg;
}

// Argument 0 is the level id, argument 1 an optional dialog id. A request during a running fade is
// dropped, not queued.
void JGloamGame::ChangeSceneFunc(const std::string&, const Vantor::VTEventArgs& args) {
    if (scene_->IsFadeScene()) return;
    const int id = args.GetInt(0, -1);
    int dialog = 0;
    const bool hasDialog = args.Length() > 1 && args.TryGet(1, dialog);
    BanFunc(true);
    // The callback runs later, so it captures the numbers by value and not the event arguments.
    scene_->StartSceneFade([this, id, hasDialog, dialog] {
        // Lifted before the level lookup, so the early return for an unknown level does not leave
        // input banned.
        BanFunc(false);
        const LevelVo* level = configs_->GetLevelVoCfgMgr().GetConfig(id);
        if (!level) {
            eng::log::warn("E_ChangeScene: level ", id, " is not in the level table of chapter ",
                           configs_->mCurIndex, "; nothing is loaded");
            return;
        }
        // The copy keeps the scene's address independent of the table row during the calls that
        // follow.
        const LevelVo copy = *level;
        LevelManager::SP().LoadScene(id);
        // Recorded ahead of the load, so code that runs on the scene load already reads the new
        // level.
        save_->SceneID(id);
        if (Vantor::VTDirector* d = Vantor::VTDirector::SP())
            d->LoadScene(copy.SceneUrl);
        else
            world().loadScene(copy.SceneUrl);
        if (hasDialog) Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_ShowDialog, {dialog});
        KLADSManager::ShowInterstitial();
    });
}

void JGloamGame::SelectProjFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0, -1);
    if (index < 0 || index >= KLConfig::Get().mProjCount) return;
    partIndex = index;
    // The tables go first: the save manager rebuilds its bag from the item table while it selects
    // the chapter.
    configs_->SelectProjFunc(args);
    save_->SelectProjFunc(args);
    pmSave_->SelectProjFunc(args);
    if (auto& feed = JGameHooks::Get().updateAnswerData) feed(save_->mCurProjData->answerData);
}

void JGloamGame::ApplicationEnterBackgroundFunc(const std::string&, const Vantor::VTEventArgs&) {
    pmSave_->WritePmDataToFile();
    // Makes the save manager copy the live bag into the record and request a save; the flush below
    // then includes it.
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_SaveData, {});
    // The process may be stopped once it is in the background.
    savePoint_.Flush();
}

// Hangs on the world's sceneLoaded signal, so it also runs for loads that did not come from
// ChangeSceneFunc.
void JGloamGame::OnLevelWasLoadedFunc() {
    pmSave_->WritePmDataToFile();
    pmState_->UpdateFSMState();
    pmSave_->UpdatePmDataList();
    if (auto& camera = JGameHooks::Get().sceneCameraChanged) camera();
}

}  // namespace Tesk
