/*
 * Ties levels to the guides through the event bus and object messages. Two machine actions each
 * fire one event and finish in the same call, one component turns the over event into a state
 * message on its own object, and another turns two messages into guide starts. A start shows the
 * guide panel first and only then asks for the controller. The rest is presentation: a label
 * worded by language code and a looping hand tween.
 */
#include "game/story/guide_actions.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/gui/text.h"
#include "engine/tween/tweens.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/lang_utils.h"
#include "game/story/guide_ctrl.h"

namespace Tesk {

namespace {

Vantor::VTEventManager& bus() {
    return Vantor::VTEventManager::SP();
}

}  // namespace

void JPushGuide::enter() {
    bus().ExecuteEvent(JGuideCore::E_PushGuide, {});
    finish();
}

void JGuideOver::enter() {
    bus().ExecuteEvent(GuideOver, {});
    finish();
}

void JGuideOverCom::awake() {
    bus().AddEvent(
        JGuideOver::GuideOver,
        [this](const std::string&, const Vantor::VTEventArgs&) {
            object().sendMessage("SetState", std::any(std::string("S_GuidOver")), false);
        },
        this);
}

void JGuideOverCom::onDestroy() {
    // The handler added in awake captures this, so it has to leave the bus with the component. The
    // owner passed to AddEvent is the key that finds it.
    bus().RemoveAllEvent(this);
}

void JGuid1_1::StartGuid2() {
    if (!ShowGuidePanel()) return;
    if (JGuideCtrl2* guide = JGuideCtrl2::Instance()) guide->InitFunc();
}

void JGuid1_1::StartGuidCoins() {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    if (!s || s->IsGuidCoins()) return;
    if (!ShowGuidePanel()) return;
    // Set only once the panel is up, so a show that fails leaves the coin guide available for a
    // later call.
    s->IsGuidCoins(true);
    if (JGuidCoinsCtrl* coins = JGuidCoinsCtrl::Instance()) coins->InitFunc();
}

bool JGuid1_1::receiveMessage(std::string_view name, const std::any&) {
    if (name == "StartGuid2")
        StartGuid2();
    else if (name == "StartGuidCoins")
        StartGuidCoins();
    else
        return false;
    return true;
}

void GuidCoinsTipTxt::start() {
    auto* text = object().get<eng::gui::Text>();
    if (!text) {
        eng::log::error("提示可获得金币的Txt错误");
        return;
    }
    const std::string code = KLHelpUtils::SystemLanguage();
    if (code == "zh-cn")
        text->text = "点击此处观看视频免费获得金币";
    else if (code == "zh-hk")
        text->text = "點擊此處觀看視頻免費獲得金幣";
    else if (code == "jp")
        text->text = "ここをクリックして動画を見ると無料でコインが取得します。";
    else if (code == "ko")
        text->text = "이곳을 클릭하면 동영상을 보고 무료로 골드 코인을 획득할 수 있어요";
    else
        text->text = "Click here to watch the video and get free coins";
}

void GuidHandAnim::start() {
    mStarted = true;
    run();
}

void GuidHandAnim::onEnable() {
    // An enable before start() does nothing. After it, each enable begins the move again, because
    // onDisable killed the tween.
    if (mStarted) run();
}

void GuidHandAnim::onDisable() {
    mTween.kill();
}

void GuidHandAnim::run() {
    mTween.kill();
    float from = startOffset;
    if (from == 0) {
        const auto* d = Vantor::VTDirector::SP();
        // Without a director the start is 5.68 * 100 - 100 = 468 units above the marker.
        from = (d ? d->CameraSize() : 5.68f) * 100 - 100;
    }
    // The tween is given only its end point, so the hand must already stand at the start when it
    // is made.
    object().transform().setLocalPosition({0, from, 0});
    // Down onto the marker (its own origin): the hand points at the target.
    mTween = eng::tween::moveLocal(object(), {0, 0, 0}, seconds)
                 .setEase(eng::Ease::InOutQuint)
                 .setLoops(-1, eng::LoopType::Restart);
}

void registerGuideActionTypes() {
    eng::FsmActions::add<JPushGuide>("JPushGuide");
    eng::FsmActions::add<JGuideOver>("JGuideOver");
    eng::Types::add<JGuideOverCom>("JGuideOverCom");
    eng::Types::add<JGuid1_1>("JGuid1_1");
    eng::Types::add<GuidCoinsTipTxt>("GuidCoinsTipTxt");
    eng::Types::add<GuidHandAnim>("GuidHandAnim")
        .field("startOffset", &GuidHandAnim::startOffset)
        .field("seconds", &GuidHandAnim::seconds);
}

}  // namespace Tesk
