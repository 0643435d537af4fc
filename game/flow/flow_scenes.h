// The scripts of the opening scenes: the first (loading) scene, the title
// with its consent panel, sound switch and chapter resets, the chapter
// selection with its locks, and the small scripts of intro and ending scenes.
// Buttons reach them through JClickMessage (a message by name).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "game/flow/j_back_key.h"

namespace Vantor {
class VTButtonToggle;
}

namespace Tesk {

// Preference keys.
struct JPrefKeys {
    static constexpr const char* UserUUID = "UserUUID";
    static constexpr const char* AcceptUserAgreement = "AcceptUserAgreement";
    static constexpr const char* isUnlockPart2 = "isUnlockPart2";
    static constexpr const char* isUnlockPart3 = "isUnlockPart3";
};

// A random version-4 GUID in its 36-character hyphenated form.
std::string NewGuidText();

// On click, sends `message` (with `arg`) to the object at `target` (a scene
// path; empty: this object's parent chain is searched from itself upwards).
class JClickMessage : public eng::Component, public eng::PointerClickHandler {
public:
    std::string target;
    std::string message;
    int arg = 0;
    void onPointerClick(eng::PointerEventData& data) override;
};

// A click that runs code (buttons of panels a script builds).
class JClickCallback : public eng::Component, public eng::PointerClickHandler {
public:
    std::function<void()> onClick;
    void onPointerClick(eng::PointerEventData& data) override;
};

// A scene's own canvas drawn through the scene camera, so it sorts below the
// persistent UI canvas (panels, the consent) by sorting layer.
class JSceneCanvas : public eng::Component {
protected:
    void start() override;
};

class Loading : public eng::Component {
protected:
    void start() override;
};

class Welcome : public eng::Component, public JBackHandler {
public:
    std::string soundTogglePath = "SoundToggle";  // scene path of m_SoundToggle
    std::string resetPanelPath;                   // scene path of resetPanel
    eng::Ref<Vantor::VTButtonToggle> m_SoundToggle;
    eng::Ref<eng::Object> resetPanel;
    bool changeUserUUID = false;
    static inline bool isFirst = true;

    void onClickSound(bool b);
    void OnClickStart();
    void OnOpenResetPanel();
    void OnCloseResetPanel();
    void OnClickResetPart1() { resetPart(0); }
    void OnClickResetPart2() { resetPart(1); }
    void OnClickResetPart3() { resetPart(2); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;
    // Back closes the reset panel, else asks to quit.
    bool OnBackKey() override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // Asks first: one tap must not wipe a chapter.
    void resetPart(int index);
    void checkRealName(const std::string& uuid);
};

// The consent panel; built from the template `panelTemplate` on the UI canvas.
class UserXY : public eng::Component, public JBackHandler {
public:
    std::string panelTemplate = "UI/ConsentPanel";
    bool ShowOnLaunch = true;  // consent is asked only where this is set
    eng::Ref<eng::Object> xieyiPanel, yhxy, ysqx, tishi, btAccept, btRefuse, btChange,
        btChange_text;
    static inline bool init_VTPluginSDK = false;
    static inline bool isYSXY = true;
    static constexpr const char* ShowPolicyText = "点击查看隐私协议";
    static constexpr const char* ShowAgreementText = "点击查看用户协议";

    void delayStart();
    void onAccept();
    void onRefuse();
    void onChangeUserOrPolicy();
    void Click(int id);
    void Close(int id);
    // Back closes the panel where Close would; before the agreement is
    // accepted it passes the key on (the title then asks to quit).
    bool OnBackKey() override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void build();
    void showPanel();
};

class YhxyCtrlCom : public eng::Component {
public:
    std::string yhyx_rootPath = "yhxy";
    std::string yszc_rootPath = "ysqx";
    void ShowYhxy(bool isYhxy);
    void HideFunc();
};

class StageScene : public eng::Component, public JBackHandler {
public:
    void OnClickBack();
    bool OnBackKey() override;
    void OnClickPart1() { openPart(0); }
    void OnClickPart2() { openPart(1); }
    void OnClickPart3();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;

private:
    void openPart(int index);
};

class UnlockChapter : public eng::Component {
public:
    std::string chapter2Path, lock2Path, chapter3Path, lock3Path;
    eng::Ref<eng::Object> chapter2Trans, lock2Trans, chapter3Trans, lock3Trans;
    void OnUnlockClick2() { unlock(2); }
    void OnUnlockClick3() { unlock(3); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void onEnable() override;

private:
    void unlock(int chapter);
};

class Level2_0Ctrl : public eng::Component {
public:
    void LoadPart2();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

class Level0_Ctrl : public eng::Component {
public:
    void JudgeGuide();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

class GameEndCtrl : public eng::Component {
public:
    void LoadWelcome();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

class StartAnimCtrl : public eng::Component {
public:
    void StartAnimOver();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;
    void onDestroy() override;
};

class EndAnimCtrl : public eng::Component {
public:
    void HideUI();
    void GoToWelcome();
    void ChangeBGM();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

void registerFlowSceneTypes();
void registerFlowConditions();

}  // namespace Tesk
