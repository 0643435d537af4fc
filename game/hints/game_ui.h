// The HUD over every level: the level's name, the coins and the coin button,
// the hint button (with its animation), the menu, the stage arrows and the
// scene-name tip that offers a walk to another room. The settings and answer
// panels are its children, so they draw with it, above the bag.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/gui/text.h"
#include "framework/events/vt_box.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_scale.h"

namespace Tesk {

class GameMask;

class GameUI : public Vantor::VTUIBaseView {
public:
    eng::Ref<Vantor::VTButtonScale> TipBtn, MenuBtn, PreStageBtn, NextStageBtn, SceneBtn, ShopBtn;
    eng::Ref<eng::Object> StageBtnBox, TipLight, CloseBtn, LoadSceneTip, HandImg;
    eng::Ref<eng::gui::Text> SceneNameTxt, SceneName, CoinsCount;
    eng::Ref<eng::Animator> TipAnimator;
};

class GameUICtrl : public Vantor::VTUICtrlTemplate<GameUI> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    ~GameUICtrl() override;

    int m_VisbleTag = 0;
    int sceneIndex = -1;

    void created() override;
    void destoryed() override;

    void UpdateStageBtnFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void VisbleStageBtnBoxFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void AddChildFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void TouchBanFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void LoadSceneTipFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void UpdateCoinsUIFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void TipUIAnimFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    void OnPreStage();
    void OnNextStage();
    void OnTip();
    void OnMenu();
    void OnShop();
    void OnScene();

    // The object name of the coin button, for guides that point at it.
    static constexpr const char* kCoinButtonName = "ShopBtn";

private:
    void stage(int delta);
    void setStageBox(bool visible, int mask);
};

// Which drop-target masks are on, newest last; the newest is the one taps reach.
class GameUICloseBtnCtrl {
public:
    static GameUICloseBtnCtrl& SP();
    void Add(GameMask* mask);
    void Remove(GameMask* mask);
    void UpdateDisplay();
    std::vector<eng::Ref<GameMask>> masks;
};

}  // namespace Tesk
