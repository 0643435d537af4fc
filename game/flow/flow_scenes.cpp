/*
 * Drives the screens around the levels: start-up, title, consent, chapter choice, and the intro
 * and ending animations. Clicks arrive as message names, which receiveMessage turns into method
 * calls; those load scenes, fire events or write to the save and the preferences. Objects are
 * looked up by scene path and kept as eng::Ref, so a missing one is skipped. The current save is
 * fetched anew where it is needed and may be null. Consent and the first title visit also keep
 * static flags, which outlast a single scene.
 */
#include "game/flow/flow_scenes.h"

#include <cstdio>
#include <random>

#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "engine/anim/animator.h"
#include "engine/app/preferences.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/text.h"
#include "engine/loc/localization.h"
#include "engine/render/camera.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_confirm_panel.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/flow/level_manager.h"
#include "game/flow/platform_facades.h"
#include "game/flow/scene_names.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_toggle.h"
#include "ui/widgets/vt_canvas_match.h"

namespace Tesk {

namespace {

constexpr const char* kDialogOver = "E_DialogOver";

void fire(const std::string& tag, Vantor::VTEventArgs args = {}) {
    Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
}

// The panel id travels as the event's only argument; showing and hiding differ in the tag alone.
void showPanel(int id, bool shown) {
    fire(shown ? Vantor::VTUIEvent::UIShow : Vantor::VTUIEvent::UIHide, {Vantor::VTBox(id)});
}

// An object of this component's own scene by path, active or not (the
// scripts switch inactive ones on).
eng::Object* findPath(const eng::Component& self, const std::string& path) {
    // An empty path counts as "not set" and gives null, which callers treat as an absent object.
    if (path.empty()) return nullptr;
    eng::Scene* scene = self.object().scene();
    return scene ? scene->find(path) : nullptr;
}

eng::Ref<eng::Object> refTo(eng::Object* o) {
    return eng::Ref<eng::Object>(o);
}

void setActive(const eng::Ref<eng::Object>& o, bool on) {
    // A reference that yields null is passed over, so callers can switch optional objects without
    // testing them first.
    if (auto* p = o.get()) p->setActive(on);
}

// The guide flag of the current chapter: shows the guide once, then saves.
void showGuideOnce() {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    // With no save there is no flag to read or set, so the guide is not shown either.
    if (!s || s->IsGuide()) return;
    showPanel(Vantor::KLUIConfig::GuidePanel, true);
    s->IsGuide(true);
}

void loadWelcome() {
    LoadSceneByName(SceneNames::Welcome);
}

}  // namespace

std::string NewGuidText() {
    std::random_device rd;
    unsigned char b[16];
    // Four draws of 32 bits fill the 16 bytes, low byte first: 0x11223344 is stored as 44 33 22
    // 11.
    for (int i = 0; i < 16; i += 4) {
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // Only the fixed bits are overwritten, the others stay random: 0xAB in b[6] becomes 0x4B, and
    // 0xFF in b[8] becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating null make 37.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

void JClickMessage::onPointerClick(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left || message.empty()) return;
    eng::Object* o = target.empty() ? &object() : world().find(target);
    if (!o) {
        eng::log::warn("JClickMessage on '", object().name(), "': no object '", target, "'");
        return;
    }
    // The receiver may sit on an ancestor (a button inside its script's object).
    for (eng::Object* at = o; at; at = at->parent())
        if (at->sendMessage(message, std::any(arg), false)) return;
    // Reached when sendMessage answered false on the start object and on each of its ancestors, so
    // a misspelt message name ends in this warning.
    eng::log::warn("JClickMessage on '", object().name(), "': nothing answers '", message, "'");
}

void JClickCallback::onPointerClick(eng::PointerEventData& data) {
    // The test for an unset onClick is needed because calling an empty std::function throws
    // std::bad_function_call.
    if (data.button != eng::PointerButton::Left || !onClick) return;
    auto copy = onClick;  // the click may destroy this button
    copy();
}

void JSceneCanvas::start() {
    auto* canvas = object().get<eng::gui::Canvas>();
    eng::Object* cam = world().findWithTag("MainCamera");
    // If the canvas or the tagged camera is missing, the canvas keeps the settings it has.
    if (canvas && cam) canvas->setCamera(cam->get<eng::render::Camera>());
}

// ---- Loading ----

void Loading::start() {
    if (auto* d = Vantor::VTDirector::SP()) d->UpdateScale();
    // Puts the title load off by one frame instead of changing scene inside start. The lambda
    // captures nothing, so the resumed coroutine does not depend on the closure, which is gone by
    // then.
    startRoutine([]() -> eng::Routine {
        co_await eng::nextFrame();
        loadWelcome();
        if (auto* d = Vantor::VTDirector::SP())
            if (auto* canvas = d->VTUICanvas())
                if (auto* match = canvas->object().get<Vantor::VTCanvasMatch>())
                    match->UpdateCanvasScaler();
    }());
}

// ---- Welcome ----

void Welcome::start() {
    JBackKey::SP().Screen(*this);
    KLADSManager::SP().HideBanner();
    if (auto* o = findPath(*this, soundTogglePath))
        m_SoundToggle = o->get<Vantor::VTButtonToggle>();
    if (auto* o = findPath(*this, resetPanelPath)) resetPanel = refTo(o);
    if (auto* toggle = m_SoundToggle.get()) {
        JGameSaveDataManager* s = JGloamGame::CurrentSave();
        // IsSound holds the muted state (see onClickSound), so it goes to the toggle as it is;
        // without a save the toggle starts as not muted.
        toggle->isDisable(s ? s->IsSound() : false);
        // The listener holds a Ref and not a bare this, so a click that comes after this component
        // is gone does nothing.
        eng::Ref<Welcome> self(this);
        toggle->onClick.AddListener([self](bool b) {
            if (auto* me = self.get()) me->onClickSound(b);
        });
    }
    // isFirst is static: start runs on each return to the title, but this block runs once per
    // process, which also keeps the bridge listener from being added again.
    if (isFirst) {
        isFirst = false;
        auto& prefs = eng::Preferences::shared();
        std::string uuid = prefs.getString(JPrefKeys::UserUUID);
        // The id is made on the first launch and stored; later launches read the same one back.
        if (uuid.empty()) {
            uuid = NewGuidText();
            prefs.setString(JPrefKeys::UserUUID, uuid);
            prefs.save();
        }
        // The notice may come from another thread through the bridge; it only
        // sets the flag the next frame reads.
        KLPluginBridge::SP().AddListener("ChangeUserUUID", [] {
            // The listener outlives the title screen that added it, so it looks for the Welcome of
            // the scene active now instead of capturing one. With another scene active the notice
            // finds nobody and has no effect.
            eng::World* w = eng::World::current();
            eng::Scene* scene = w ? w->activeScene() : nullptr;
            if (!scene) return;
            for (auto* root : scene->roots())
                if (auto* welcome = root->getInChildren<Welcome>()) welcome->changeUserUUID = true;
        });
        checkRealName(uuid);
    }
}

void Welcome::update() {
    if (!changeUserUUID) return;
    // Cleared before the work, so several notices before one frame lead to a single new id.
    changeUserUUID = false;
    const std::string uuid = NewGuidText();
    auto& prefs = eng::Preferences::shared();
    prefs.setString(JPrefKeys::UserUUID, uuid);
    prefs.save();
    checkRealName(uuid);
}

void Welcome::onDestroy() {
    if (auto* toggle = m_SoundToggle.get()) toggle->onClick.RemoveAllListeners();
}

void Welcome::checkRealName(const std::string& uuid) {
    KLPluginBridge::SP().CallCustomMethod("Tap", "CheckRealNameInfoByUUID", {uuid});
}

// b is true for "muted": true stores IsSound(true) and volume 0, false stores IsSound(false) and
// volume 60.
void Welcome::onClickSound(bool b) {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    if (s) s->IsSound(b);
    const int volume = b ? 0 : 60;
    // A hook that is set replaces the two direct calls to the audio manager; music and effects get
    // the same volume either way.
    if (auto& set = JGameHooks::Get().setVolumes) {
        set(volume, volume);
    } else {
        Vantor::VTAudioManager::SP().MusicVolume(volume);
        Vantor::VTAudioManager::SP().SoundVolume(volume);
    }
    // Saved along with IsSound, so the two stay in step in the save: muted with 0, not muted with
    // 60.
    if (s) s->SoundVolume(volume);
}

void Welcome::OnClickStart() {
    LoadSceneByName(SceneNames::StageScene);
}

void Welcome::OnOpenResetPanel() {
    setActive(resetPanel, true);
}

void Welcome::OnCloseResetPanel() {
    setActive(resetPanel, false);
}

void Welcome::resetPart(int index) {
    auto& loc = eng::Localization::shared();
    // index counts from 0 but the terms count from 1: index 0 reads "Stage/Chapter1".
    const std::string chapter = loc.text("Stage/Chapter" + std::to_string(index + 1));
    eng::Ref<Welcome> self(this);
    JConfirmPanel::Show(
        {loc.text("Title/ResetConfirm"), chapter + "\n" + loc.text("Title/ResetWarning"),
         loc.text("Title/ResetConfirmOK")},
        [self, index] {
            // The reset depends on the game object alone; only closing the panel needs this title
            // screen to exist still.
            if (JGloamGame* game = JGloamGame::Instance()) game->ResetProgress(index);
            if (Welcome* me = self.get()) me->OnCloseResetPanel();
        });
}

bool Welcome::OnBackKey() {
    // The reference is tested first because resetPanelPath is empty by default and may lead to no
    // object. Both branches return true, so the key is not passed on from here.
    if (resetPanel && resetPanel->activeInHierarchy()) {
        OnCloseResetPanel();
        return true;
    }
    JBackKey::ExitRequest();
    return true;
}

// Names must match exactly and the argument is ignored. Returning false for an unknown name
// matters: it lets JClickMessage go on to the parent object. The other receiveMessage methods
// below keep the same rule.
bool Welcome::receiveMessage(std::string_view name, const std::any&) {
    if (name == "OnClickStart")
        OnClickStart();
    else if (name == "OnOpenResetPanel")
        OnOpenResetPanel();
    else if (name == "OnCloseResetPanel")
        OnCloseResetPanel();
    else if (name == "OnClickResetPart1")
        OnClickResetPart1();
    else if (name == "OnClickResetPart2")
        OnClickResetPart2();
    else if (name == "OnClickResetPart3")
        OnClickResetPart3();
    else
        return false;
    return true;
}

// ---- UserXY ----

void UserXY::build() {
    auto* d = Vantor::VTDirector::SP();
    // The panel hangs under the shared UI canvas; without a director or canvas it is made with no
    // parent.
    eng::Object* parent = d && d->VTUICanvas() ? &d->VTUICanvas()->object() : nullptr;
    eng::Object* panel = world().instantiate(panelTemplate, parent);
    // After a failure the references stay empty, and the later setActive calls do nothing.
    if (!panel) {
        eng::log::error("UserXY: the consent panel '", panelTemplate, "' could not be made");
        return;
    }
    xieyiPanel = refTo(panel);
    yhxy = refTo(panel->find("Panel/yhxy"));
    ysqx = refTo(panel->find("Panel/ysqx"));
    tishi = refTo(panel->find("Panel/tishi"));
    btAccept = refTo(panel->find("Panel/btAccept"));
    btRefuse = refTo(panel->find("Panel/btRefuse"));
    btChange = refTo(panel->find("Panel/btChange"));
    btChange_text = refTo(panel->find("Panel/btChange/Text"));
    // Adds the click component in code, and skips a button the template does not have.
    auto wire = [](const eng::Ref<eng::Object>& button, std::function<void()> fn) {
        if (auto* b = button.get()) b->add<JClickCallback>()->onClick = std::move(fn);
    };
    wire(btAccept, [this] { onAccept(); });
    wire(btRefuse, [this] { onRefuse(); });
    wire(btChange, [this] { onChangeUserOrPolicy(); });
}

void UserXY::start() {
    // Must come first, since the lines below hide objects that build has just found.
    build();
    setActive(xieyiPanel, false);
    setActive(tishi, false);
    // The flag is static and may hold the page of an earlier instance; true makes yhxy the first
    // page shown.
    isYSXY = true;
    // Coroutine lambdas take what they use as parameters: captures die with the lambda.
    startRoutine([](UserXY* self) -> eng::Routine {
        co_await eng::waitSeconds(0.1);
        self->delayStart();
    }(this));
}

void UserXY::onDestroy() {
    // The panel is not a child of this object, so it has to be destroyed explicitly. Its button
    // handlers hold a bare this and must not remain after the script.
    if (auto* panel = xieyiPanel.get()) world().destroy(*panel);
}

void UserXY::delayStart() {
    if (!ShowOnLaunch) return;
    // An agreement stored earlier keeps the panel hidden and is only reported to the bridge, once
    // per process, because init_VTPluginSDK is static.
    if (eng::Preferences::shared().has(JPrefKeys::AcceptUserAgreement)) {
        setActive(btAccept, false);
        setActive(btRefuse, false);
        if (!init_VTPluginSDK) {
            init_VTPluginSDK = true;
            KLPluginBridge::SP().AgreeUserAgreement();
        }
        return;
    }
    showPanel();
    setActive(btAccept, true);
    setActive(btRefuse, true);
    // start left isYSXY true, so this call shows yhxy and labels the switch button for the other
    // page.
    onChangeUserOrPolicy();
}

void UserXY::showPanel() {
    setActive(xieyiPanel, true);
    // Registers the panel for the back key; onAccept and Close undo this when they hide it.
    JBackKey::SP().Open(*this);
}

bool UserXY::OnBackKey() {
    if (!xieyiPanel || !xieyiPanel->activeInHierarchy()) return false;
    if (ShowOnLaunch && !eng::Preferences::shared().has(JPrefKeys::AcceptUserAgreement))
        return false;
    // The two tests above leave exactly the case in which Close does hide the panel, so answering
    // true is correct. The 0 has no meaning, as Close ignores its argument.
    Close(0);
    return true;
}

void UserXY::onAccept() {
    auto& prefs = eng::Preferences::shared();
    // Later checks ask whether the key exists and do not read its value.
    prefs.setInt(JPrefKeys::AcceptUserAgreement, 1);
    prefs.save();
    setActive(xieyiPanel, false);
    JBackKey::SP().Close(*this);
    // Set here too, so that a UserXY started later in this run does not report the agreement a
    // second time.
    init_VTPluginSDK = true;
    KLPluginBridge::SP().AgreeUserAgreement();
}

void UserXY::onRefuse() {
    // Refusing stores nothing and leaves the panel open with the hint on it, so the choice can
    // still be changed.
    setActive(tishi, true);
    if (auto* t = tishi.get())
        if (auto* anim = t->get<eng::Animator>()) anim->speed = 1;
}

// The switch names the other page in the player's language; the built-in
// Chinese label stands when the term is not loaded.
static std::string switchLabel(const char* term, const char* builtIn) {
    auto& loc = eng::Localization::shared();
    return loc.has(term) ? loc.text(term) : std::string(builtIn);
}

// isYSXY tells which page the next call will show, not which one is visible: true shows yhxy and
// flips the flag, false shows ysqx and flips it back. The button's label names the page that is
// hidden.
void UserXY::onChangeUserOrPolicy() {
    auto* text = btChange_text.get() ? btChange_text->get<eng::gui::Text>() : nullptr;
    if (isYSXY) {
        setActive(yhxy, true);
        setActive(ysqx, false);
        isYSXY = false;
        if (text) text->text = switchLabel("Consent/ShowPrivacy", ShowPolicyText);
    } else {
        setActive(ysqx, true);
        setActive(yhxy, false);
        isYSXY = true;
        if (text) text->text = switchLabel("Consent/ShowAgreement", ShowAgreementText);
    }
}

void UserXY::Click(int id) {
    // Opened this way the panel is for reading, without the accept and refuse buttons.
    setActive(btAccept, false);
    setActive(btRefuse, false);
    showPanel();
    if (id == 1 || id == 2) {
        // Sets the flag so that the switch lands on the wanted page: 1 gives yhxy, 2 gives ysqx.
        // With another id the page stays as it was.
        isYSXY = id != 2;
        onChangeUserOrPolicy();
    }
}

void UserXY::Close(int) {
    // Where consent is asked at launch, the panel cannot be closed until the agreement is stored.
    if (!ShowOnLaunch || eng::Preferences::shared().has(JPrefKeys::AcceptUserAgreement)) {
        setActive(xieyiPanel, false);
        JBackKey::SP().Close(*this);
    }
}

void YhxyCtrlCom::ShowYhxy(bool isYhxy) {
    // The root is switched on first, since a child set active under an inactive parent stays out
    // of sight.
    if (!object().activeSelf()) object().setActive(true);
    eng::Object* a = object().find(yhyx_rootPath);
    eng::Object* b = object().find(yszc_rootPath);
    if (a) a->setActive(isYhxy);
    if (b) b->setActive(!isYhxy);
}

void YhxyCtrlCom::HideFunc() {
    object().setActive(false);
}

// ---- StageScene ----

void StageScene::start() {
    JBackKey::SP().Screen(*this);
}

void StageScene::OnClickBack() {
    loadWelcome();
}

bool StageScene::OnBackKey() {
    OnClickBack();
    return true;
}

void StageScene::openPart(int index) {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    // index counts from 0; without a save the level id falls back to 0.
    const int id = s ? s->GetSceneID(index) : 0;
    // The chapter is selected before the level change is requested, so the new level starts with
    // its own chapter current.
    fire(JEvents::E_SelectProj, {Vantor::VTBox(index)});
    fire(JEvents::E_ChangeScene, {Vantor::VTBox(id)});
}

void StageScene::OnClickPart3() {
    JGloamGame* game = JGloamGame::Instance();
    if (game && game->GetGameLevelData().isFristEnter) {
        // The first-entry flag is spent only on an intro that can load; until
        // the intro is built the chapter opens as on later visits, and the
        // intro still plays once it is there.
        eng::World* w = eng::World::current();
        // A negative index means that the scene is not in the build list.
        if (w && w->settings().sceneIndex(SceneNames::Part3Intro) >= 0) {
            game->GetGameLevelData().isFristEnter = false;
            // The intro's dialog is in chapter 3's tables: select it first.
            fire(JEvents::E_SelectProj, {Vantor::VTBox(2)});
            LoadSceneByName(SceneNames::Part3Intro);
            return;
        }
        eng::log::warn("StageScene: chapter 3's intro '", SceneNames::Part3Intro,
                       "' is not in the build list; entering the chapter without it");
    }
    // Reached on later visits, without a game object, and when the intro is not in the build;
    // index 2 is chapter 3.
    openPart(2);
}

bool StageScene::receiveMessage(std::string_view name, const std::any&) {
    if (name == "OnClickBack")
        OnClickBack();
    else if (name == "OnClickPart1")
        OnClickPart1();
    else if (name == "OnClickPart2")
        OnClickPart2();
    else if (name == "OnClickPart3")
        OnClickPart3();
    else
        return false;
    return true;
}

// ---- UnlockChapter ----

void UnlockChapter::awake() {
    // Resolved in awake because onEnable, which runs after it, already uses these references.
    chapter2Trans = refTo(findPath(*this, chapter2Path));
    lock2Trans = refTo(findPath(*this, lock2Path));
    chapter3Trans = refTo(findPath(*this, chapter3Path));
    lock3Trans = refTo(findPath(*this, lock3Path));
}

void UnlockChapter::onEnable() {
    auto apply = [](const char* key, const eng::Ref<eng::Object>& chapter,
                    const eng::Ref<eng::Object>& lock) {
        // A missing key reads as 0, so a chapter is locked until the value 1 has been stored.
        const bool unlocked = eng::Preferences::shared().getInt(key, 0) == 1;
        // The chapter is only ever switched on here; while locked it keeps the state the scene
        // gives it.
        if (unlocked) setActive(chapter, true);
        if (auto* l = lock.get())
            l->transform().setLocalScale(unlocked ? eng::Vec3{0, 0, 1} : eng::Vec3{1, 1, 1});
    };
    apply(JPrefKeys::isUnlockPart2, chapter2Trans, lock2Trans);
    apply(JPrefKeys::isUnlockPart3, chapter3Trans, lock3Trans);
}

// chapter is the number 2 or 3, not the zero-based index openPart takes; a value other than 2
// would be handled as 3.
void UnlockChapter::unlock(int chapter) {
    eng::Ref<UnlockChapter> self(this);
    AdsUtils::ShowRewardedVideo([self, chapter](bool rewarded) {
        UnlockChapter* me = self.get();
        // The answer comes later, so both the reward and this component's existence are checked
        // before anything is changed or stored.
        if (!rewarded || !me) return;
        setActive(chapter == 2 ? me->chapter2Trans : me->chapter3Trans, true);
        if (auto* l = (chapter == 2 ? me->lock2Trans : me->lock3Trans).get())
            l->transform().setLocalScale({0, 0, 1});
        auto& prefs = eng::Preferences::shared();
        // Writes the 1 that onEnable compares with, so the chapter is open on the next visit as
        // well.
        prefs.setInt(chapter == 2 ? JPrefKeys::isUnlockPart2 : JPrefKeys::isUnlockPart3, 1);
        prefs.save();
    });
}

bool UnlockChapter::receiveMessage(std::string_view name, const std::any&) {
    if (name == "OnUnlockClick2")
        OnUnlockClick2();
    else if (name == "OnUnlockClick3")
        OnUnlockClick3();
    else
        return false;
    return true;
}

// ---- small scene scripts ----

void Level2_0Ctrl::LoadPart2() {
    // The index counts from 0, so 2 selects the third chapter, the same one
    // StageScene::OnClickPart3 opens.
    fire(JEvents::E_SelectProj, {Vantor::VTBox(2)});
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    fire(JEvents::E_ChangeScene, {Vantor::VTBox(s ? s->GetSceneID(2) : 0)});
}

bool Level2_0Ctrl::receiveMessage(std::string_view name, const std::any&) {
    if (name != "LoadPart2") return false;
    LoadPart2();
    return true;
}

void Level0_Ctrl::JudgeGuide() {
    showGuideOnce();
}

bool Level0_Ctrl::receiveMessage(std::string_view name, const std::any&) {
    if (name != "JudgeGuide") return false;
    JudgeGuide();
    return true;
}

void GameEndCtrl::LoadWelcome() {
    // The save is updated before the title is loaded; without a save only the load happens.
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->SceneID(8);
    loadWelcome();
}

bool GameEndCtrl::receiveMessage(std::string_view name, const std::any&) {
    if (name != "LoadWelcome") return false;
    LoadWelcome();
    return true;
}

void StartAnimCtrl::start() {
    // The handler holds a bare this. Passing this as the owner as well lets onDestroy remove it,
    // so the event cannot reach a destroyed object.
    Vantor::VTEventManager::SP().AddEvent(
        kDialogOver,
        [this](const std::string&, const Vantor::VTEventArgs&) {
            if (auto* anim = object().get<eng::Animator>()) anim->speed = 1;
        },
        this);
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    auto* anim = object().get<eng::Animator>();
    // The guide flag also tells whether the intro has been played. If set, the animator is
    // switched off and the game UI is left alone; if not, the intro runs with the UI hidden until
    // StartAnimOver brings it back.
    if (s && s->IsGuide()) {
        if (anim) anim->setEnabled(false);
    } else {
        if (anim) anim->setEnabled(true);
        showPanel(Vantor::KLUIConfig::GameUI, false);
    }
}

void StartAnimCtrl::StartAnimOver() {
    showPanel(Vantor::KLUIConfig::GameUI, true);
    // Sets the guide flag, which makes start skip the intro from then on.
    showGuideOnce();
}

void StartAnimCtrl::onDestroy() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

bool StartAnimCtrl::receiveMessage(std::string_view name, const std::any&) {
    if (name != "StartAnimOver") return false;
    StartAnimOver();
    return true;
}

void EndAnimCtrl::HideUI() {
    showPanel(Vantor::KLUIConfig::GameUI, false);
    // The play-time banner would otherwise stay over the ending's picture.
    KLADSManager::SP().HideBanner();
}

void EndAnimCtrl::GoToWelcome() {
    loadWelcome();
}

void EndAnimCtrl::ChangeBGM() {
    Vantor::VTAudioManager::SP().PlayMusic("Audio/Pbj058", true);
}

bool EndAnimCtrl::receiveMessage(std::string_view name, const std::any&) {
    if (name == "HideUI")
        HideUI();
    else if (name == "GoToWelcome")
        GoToWelcome();
    else if (name == "ChangeBGM")
        ChangeBGM();
    else
        return false;
    return true;
}

// The strings are the names scene data uses, so renaming one breaks the data even if the member
// keeps its name. JClickCallback is not listed, as UserXY::build adds it in code.
void registerFlowSceneTypes() {
    eng::Types::add<JClickMessage>("JClickMessage")
        .field("target", &JClickMessage::target)
        .field("message", &JClickMessage::message)
        .field("arg", &JClickMessage::arg);
    eng::Types::add<JSceneCanvas>("JSceneCanvas");
    eng::Types::add<Loading>("Loading");
    eng::Types::add<Welcome>("Welcome")
        .field("soundTogglePath", &Welcome::soundTogglePath)
        .field("resetPanelPath", &Welcome::resetPanelPath);
    eng::Types::add<UserXY>("UserXY")
        .field("panelTemplate", &UserXY::panelTemplate)
        .field("ShowOnLaunch", &UserXY::ShowOnLaunch);
    eng::Types::add<YhxyCtrlCom>("YhxyCtrlCom")
        .field("yhyx_root", &YhxyCtrlCom::yhyx_rootPath)
        .field("yszc_root", &YhxyCtrlCom::yszc_rootPath);
    eng::Types::add<StageScene>("StageScene");
    // The data's names differ from the members here: "chapter2Trans" fills chapter2Path, and awake
    // turns that path into the reference called chapter2Trans.
    eng::Types::add<UnlockChapter>("UnlockChapter")
        .field("chapter2Trans", &UnlockChapter::chapter2Path)
        .field("lock2Trans", &UnlockChapter::lock2Path)
        .field("chapter3Trans", &UnlockChapter::chapter3Path)
        .field("lock3Trans", &UnlockChapter::lock3Path);
    eng::Types::add<Level2_0Ctrl>("Level2_0Ctrl");
    eng::Types::add<Level0_Ctrl>("Level0_Ctrl");
    eng::Types::add<GameEndCtrl>("GameEndCtrl");
    eng::Types::add<StartAnimCtrl>("StartAnimCtrl");
    eng::Types::add<EndAnimCtrl>("EndAnimCtrl");
}

}  // namespace Tesk
