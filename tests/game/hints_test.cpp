// Coins, the spend confirmation, the video for coins, the answer panel, the
// HUD and the settings panel, and pop-ups: the game root with small tables,
// the shipped panel templates and the controllers start-up registers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/content_dir.h"
#include "flow_fixture.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/kl_event.h"
#include "game/flow/lang_utils.h"
#include "game/flow/platform_facades.h"
#include "game/hints/answer_panel.h"
#include "game/hints/coin_panels.h"
#include "game/hints/coin_texts.h"
#include "game/hints/game_ui.h"
#include "game/hints/hints_types.h"
#include "game/hints/j_coin_manager.h"
#include "game/hints/j_push_answer_manager.h"
#include "game/hints/set_up_panel.h"
#include "game/story/pop_up_panel.h"
#include "ui/manager/ui_config.h"
#include "ui/ui_types.h"

namespace {

using Vantor::KLUIConfig;

// A file that cannot be opened reads as an empty string, not as an error.
std::string shipped(const std::string& path) {
    std::ifstream in(std::string(eng::defaultContentDir()) + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Owns the controllers for the HUD and the five panels and hands the UI manager only raw pointers
// to them. The HUD is shown last, once its controller is registered and the game root exists, so a
// test can read the purse from the save and the count from the HUD's view straight away.
struct HintsFixture : flowtest::FlowFixture {
    std::unique_ptr<Tesk::GameUICtrl> hud;
    std::unique_ptr<Tesk::TipUseCoinPanelCtrl> confirm;
    std::unique_ptr<Tesk::TipADCoinsPanelCtrl> video;
    std::unique_ptr<Tesk::AnswerPanelCtrl> answer;
    std::unique_ptr<Tesk::SetUpPanelCtrl> setup;
    std::unique_ptr<Tesk::PopUpPanelCtrl> popup;

    HintsFixture() {
        Vantor::registerUiTypes();
        Tesk::registerHintsTypes();
        for (const char* p :
             {"UI/GameUI.json", "UI/TipUseCoinsPanel.json", "UI/TipADCoinsPanel.json",
              "UI/AnswerPanel.json", "UI/SetUpPanel.json", "UI/PopUpPanel.json",
              "Anim/HintButton.json", "Anim/HintPulse.json"})
            fx.content.write(p, shipped(p));
        Vantor::UIConfig::Init();
        auto& ui = Vantor::VTUIMananger::SP();
        ui.Reattach();
        auto vo = [](int id) { return *Vantor::UIConfig::GetVTUIVo(id); };
        hud = std::make_unique<Tesk::GameUICtrl>(vo(KLUIConfig::GameUI));
        confirm = std::make_unique<Tesk::TipUseCoinPanelCtrl>(vo(KLUIConfig::TipUseCoinsPanel));
        video = std::make_unique<Tesk::TipADCoinsPanelCtrl>(vo(KLUIConfig::TipADCoinsPanel));
        answer = std::make_unique<Tesk::AnswerPanelCtrl>(vo(KLUIConfig::AnswerPanel));
        setup = std::make_unique<Tesk::SetUpPanelCtrl>(vo(KLUIConfig::SetUpPanel));
        popup = std::make_unique<Tesk::PopUpPanelCtrl>(vo(KLUIConfig::PopUpPanel));
        ui.RegisterUICtrl(KLUIConfig::GameUI, hud.get());
        ui.RegisterUICtrl(KLUIConfig::TipUseCoinsPanel, confirm.get());
        ui.RegisterUICtrl(KLUIConfig::TipADCoinsPanel, video.get());
        ui.RegisterUICtrl(KLUIConfig::AnswerPanel, answer.get());
        ui.RegisterUICtrl(KLUIConfig::SetUpPanel, setup.get());
        ui.RegisterUICtrl(KLUIConfig::PopUpPanel, popup.get());
        makeRoot();
        fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::GameUI});
    }
    // The body runs before the unique_ptr members are destroyed, so the manager lets go of its
    // pointers while the controllers still exist. The platform hooks are global and are emptied so
    // that they do not reach the next test.
    ~HintsFixture() {
        Vantor::VTUIMananger::SP().Clear();
        Tesk::JPlatformHooks::Get() = {};
    }
    void fire(const std::string& tag, Vantor::VTEventArgs args = {}) {
        Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
    }
    Tesk::JGameSaveDataManager& save() { return *game->mJGameSaveDataManager(); }
    int coins() { return save().GetCoins(); }
    // E_ChangeCoins takes an amount and a flag, false to spend and true to add. The purse is
    // emptied first and then filled: from 2 coins, setCoins(1) spends 2 to reach 0 and adds 1. A
    // negative n does not work, as such changes are refused.
    void setCoins(int n) {
        fire("E_ChangeCoins", {coins(), false});
        fire("E_ChangeCoins", {n, true});
    }
    // A missing text widget reads as a marker, so a comparison fails readably instead of following
    // a null reference.
    std::string text(const eng::Ref<eng::gui::Text>& t) { return t ? t->text : "<none>"; }
    static std::string lang() { return Tesk::KLHelpUtils::SystemLanguage(); }
};

// Follows one purchase: 2 coins, a price of 2, and 2 - 2 = 0 left after the confirmation. The
// unlock is kept in the save, so the second request opens the answer even with an empty purse.
TEST(Coins, AnAnswerIsBoughtAfterConfirmationAndThenFree) {
    HintsFixture f;
    ASSERT_EQ(f.coins(), 2);
    Tesk::RequestAnswer();
    ASSERT_TRUE(f.confirm->IsShow());
    EXPECT_EQ(f.text(f.confirm->View()->desTxt),
              Tesk::coin_texts::UseCoins(Tesk::TipType::AD2Answer, 2, f.lang()));
    EXPECT_EQ(f.coins(), 2) << "nothing is taken before the player confirms";
    f.confirm->Confirm();
    EXPECT_FALSE(f.confirm->IsShow());
    EXPECT_EQ(f.coins(), 0);
    EXPECT_TRUE(f.answer->IsShow());
    EXPECT_TRUE(f.save().IsLabelAnswer());
    EXPECT_EQ(f.text(f.hud->View()->CoinsCount), "0");

    // The answer is hidden first, so that finding it shown below proves the second request opened
    // it.
    f.fire(Vantor::VTUIEvent::UIHide, {KLUIConfig::AnswerPanel});
    Tesk::RequestAnswer();
    EXPECT_FALSE(f.confirm->IsShow()) << "an unlocked answer asks for no coins";
    EXPECT_TRUE(f.answer->IsShow());
}

// The purse is checked again at the moment of confirming. The request opened with 2 coins for a
// price of 2, one coin is then spent elsewhere, and 1 is less than 2, so nothing is charged, shown
// or unlocked.
TEST(Coins, NothingIsDeliveredWithoutItsCoins) {
    HintsFixture f;
    Tesk::RequestAnswer();
    f.fire("E_ChangeCoins", {1, false});  // the purse changed before the confirmation
    f.confirm->Confirm();
    EXPECT_EQ(f.coins(), 1);
    EXPECT_FALSE(f.answer->IsShow());
    EXPECT_FALSE(f.save().IsLabelAnswer());
}

TEST(Coins, AClosedOrEmptyRequestLeavesNoPurchaseBehind) {
    HintsFixture f;
    Tesk::RequestAnswer();
    f.confirm->clickCloseUI();
    EXPECT_EQ(f.coins(), 2);
    // A later request without a purchase must not run the dropped one.
    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::TipUseCoinsPanel});
    // Carries a price of 2 but a null callback. Confirming must neither charge the 2 coins nor
    // fall back on the callback of the request that was closed.
    f.fire("E_TipUseCoin", {2, nullptr, 0});
    f.confirm->Confirm();
    EXPECT_EQ(f.coins(), 2);
    EXPECT_FALSE(f.answer->IsShow());
}

TEST(Coins, NegativeChangesAndPricesAreRefused) {
    HintsFixture f;
    f.fire("E_ChangeCoins", {-5, false});
    f.fire("E_ChangeCoins", {-5, true});
    EXPECT_EQ(f.coins(), 2);
    // In a plain comparison a purse of 2 covers a price of -1, so the negative price has to be
    // turned away before either panel is chosen.
    f.fire("E_TryUseCoins", {-1, Vantor::VTCallback([] {}), 0});
    EXPECT_FALSE(f.confirm->IsShow());
    EXPECT_FALSE(f.video->IsShow());
}

// With 1 coin against a price of 2 the request goes to the video panel instead of the
// confirmation. A paid video brings 1 + 1 = 2 coins; an attempt without a service closes the panel
// and leaves 1, which is why the panel is shown again before the second try.
TEST(Coins, AShortPurseOffersAVideoThatPaysOnlyWhenWatched) {
    HintsFixture f;
    f.setCoins(1);
    Tesk::RequestAnswer();
    EXPECT_FALSE(f.confirm->IsShow());
    ASSERT_TRUE(f.video->IsShow());
    EXPECT_EQ(f.text(f.video->View()->desTxt),
              Tesk::coin_texts::VideoForCoins(Tesk::TipAdCoinsType::NotEnough, 1, f.lang()));

    f.video->Watch();  // no video service on this machine: no reward
    EXPECT_EQ(f.coins(), 1);
    EXPECT_FALSE(f.video->IsShow());

    flowtest::AdsInstalled ads;  // a video service that pays every video
    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::TipADCoinsPanel});
    f.video->Watch();
    EXPECT_EQ(f.coins(), 2);
    EXPECT_EQ(f.text(f.hud->View()->CoinsCount), "2");
    ASSERT_TRUE(f.popup->IsShow());
    // The fixture's row 1002 is a box notice with two "##".
    EXPECT_EQ(f.text(f.popup->View()->desTxt), "Got 1 coins, 1 in all");
}

TEST(Texts, TheCoinPanelsFollowTheLanguage) {
    using namespace Tesk::coin_texts;
    using Tesk::TipType;
    EXPECT_EQ(UseCoins(TipType::AD2SkipGame, 3, "fr"),
              "Whether to spend 3 coins to skip the mini game");
    EXPECT_EQ(UseCoins(TipType::AD2Answer, 2, "zh-hk"), "是否花費2金幣獲取提示");
    EXPECT_EQ(UseCoins(TipType::AD2Answer, 2, "ko"), "2개 골드 코인을 사용해서 힌트를 얻을까요");
    EXPECT_EQ(VideoForCoins(Tesk::TipAdCoinsType::Accumulate, 1, "jp"),
              "動画を見ると1枚のコインがもらえます。");
    EXPECT_EQ(VideoForHint(TipType::AD2SkipGame, "zh-cn"), "是否观看视频跳过小游戏");
}

TEST(AnswerPanel, PagesAndGuards) {
    HintsFixture f;
    // The position on a node the table has no pages for (nodes 5 and 10 here).
    auto& d = f.save().GetAnswerData();
    d.index = 7;
    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::AnswerPanel});
    // This pointer is used again after the panel is hidden and reshown, so the test counts on the
    // view outliving a hide.
    Tesk::AnswerPanel* v = f.answer->View();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(f.answer->m_Lists.empty());
    EXPECT_EQ(f.text(v->TipText), "");
    EXPECT_FALSE(v->NextBtn->object().activeSelf());
    EXPECT_FALSE(v->PreBtn->object().activeSelf());
    f.answer->NextPage();  // nothing to page to, nothing read
    EXPECT_EQ(f.text(v->TipText), "");

    // Node 5 has two pages.
    d.index = 5;
    f.fire(Vantor::VTUIEvent::UIHide, {KLUIConfig::AnswerPanel});
    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::AnswerPanel});
    ASSERT_EQ(f.answer->m_Lists.size(), 2u);
    EXPECT_TRUE(v->NextBtn->object().activeSelf());
    EXPECT_FALSE(v->PreBtn->object().activeSelf());
    // Pages count from 0. With two of them this moves from 0 to 1, the last, so only the way back
    // stays visible. One more call must leave m_page at 1, since 2 would lie past the list.
    f.answer->NextPage();
    EXPECT_FALSE(v->NextBtn->object().activeSelf());
    EXPECT_TRUE(v->PreBtn->object().activeSelf());
    EXPECT_EQ(f.text(v->TipText), "second");
    f.answer->NextPage();
    EXPECT_EQ(f.answer->m_page, 1);
}

TEST(Hud, StageArrowsAndTheirBox) {
    HintsFixture f;
    Tesk::GameUI* v = f.hud->View();
    ASSERT_NE(v, nullptr);
    struct Case {
        int code;
        bool pre, next;
    };
    // The code gives the place in the row of stages: -1 shows no arrow, 0 can only go on, 1 has
    // neighbours on both sides and 2 can only go back.
    for (Case c : {Case{-1, false, false}, Case{0, false, true}, Case{1, true, true},
                   Case{2, true, false}}) {
        f.fire(Tesk::KLEvent::KLUI_GameUI_UpdateStageBtn, {c.code});
        EXPECT_EQ(v->PreStageBtn->object().activeSelf(), c.pre) << c.code;
        EXPECT_EQ(v->NextStageBtn->object().activeSelf(), c.next) << c.code;
    }
    auto box = [&] { return v->StageBtnBox->activeSelf(); };
    const char* tag = Tesk::KLEvent::KLUI_GameUI_VisbleStageBtnBox;
    // The second argument names the source of the request. Sources 1 and 2 both hide the box, so a
    // release by 1 alone is not enough; it returns once 2 lets go as well.
    f.fire(tag, {false, 1});
    f.fire(tag, {false, 2});
    f.fire(tag, {true, 1});
    EXPECT_FALSE(box());
    f.fire(tag, {true, 2});
    EXPECT_TRUE(box());

    EXPECT_FALSE(f.save().IsGuidCoins());
    f.hud->OnShop();
    EXPECT_TRUE(f.save().IsGuidCoins());
    EXPECT_TRUE(f.video->IsShow());
    EXPECT_EQ(v->ShopBtn->object().name(), Tesk::GameUICtrl::kCoinButtonName);
}

// The slider works in fractions and the save in hundredths, so 0.6 stands for 60. Moves are held
// back until CommitVolume runs or the panel is hidden: of the drag over 0.3 and 0.2 only the last
// value is stored, as 20.
TEST(Settings, TheVolumeIsWrittenWhenTheSliderIsLetGo) {
    HintsFixture f;
    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::SetUpPanel});
    ASSERT_TRUE(f.setup->IsShow());
    EXPECT_EQ(f.setup->View()->object().parent(), &f.hud->View()->object());
    EXPECT_FLOAT_EQ(f.setup->View()->Slider->value(), 0.6f);
    f.setup->View()->Slider->setValue(0.3f);
    f.setup->View()->Slider->setValue(0.2f);
    EXPECT_EQ(f.save().SoundVolume(), 60) << "a drag writes nothing yet";
    f.setup->CommitVolume();
    EXPECT_EQ(f.save().SoundVolume(), 20);
    // The volume and the sound switch are separate values: the hide writes the pending 0, yet
    // IsSound stays true.
    f.setup->View()->Slider->setValue(0.0f);
    f.fire(Vantor::VTUIEvent::UIHide, {KLUIConfig::SetUpPanel});
    EXPECT_EQ(f.save().SoundVolume(), 0) << "hiding the panel writes a pending volume";
    EXPECT_TRUE(f.save().IsSound());

    f.fire(Vantor::VTUIEvent::UIShow, {KLUIConfig::SetUpPanel});
    EXPECT_TRUE(f.setup->View()->SoundToggle->isDisable());
    f.setup->OnSound(false);
    EXPECT_EQ(f.save().SoundVolume(), 60);
    EXPECT_FALSE(f.save().IsSound());
    f.save().SoundVolume(250);
    EXPECT_EQ(f.save().SoundVolume(), Tesk::JGameSaveDataManager::kMaxSoundVolume);
}

TEST(PopUps, BannersRestartTheirTimeAndABoxArrivingWhileOneClosesStays) {
    HintsFixture f;
    Tesk::PopUpPanelCtrl::Show({"one", Tesk::JPopUpType::Normal});
    Tesk::PopUpPanel* v = f.popup->View();
    ASSERT_NE(v, nullptr);
    f.fx.frames(60);
    // Taking 60 frames as a second, the first notice alone would end at frame 120. The second
    // arrives at frame 60, so 90 frames later, at 150, the banner must still be up; another 40
    // bring it to 130 frames of its own, past the 2 s.
    Tesk::PopUpPanelCtrl::Show({"two", Tesk::JPopUpType::Normal});
    EXPECT_EQ(f.text(v->topTxt), "two");
    f.fx.frames(90);
    EXPECT_TRUE(v->Pop_Top->activeSelf()) << "2 s count from the second notice";
    f.fx.frames(40);
    EXPECT_FALSE(v->Pop_Top->activeSelf());

    Tesk::PopUpPanelCtrl::Show({"box", Tesk::JPopUpType::CenterPanel});
    f.fx.frames(30);
    auto* box = dynamic_cast<Tesk::JPropUpCenterPanel*>(f.popup->mPopUpModes[1].get());
    ASSERT_NE(box, nullptr);
    box->OnOK();
    f.fx.frames(5);
    // This box arrives 5 frames after OK, while the old one is still closing. A closing left to
    // run on could switch the panel off within the next 40 frames and take the new text with it.
    Tesk::PopUpPanelCtrl::Show({"again", Tesk::JPopUpType::CenterPanel});
    f.fx.frames(40);
    EXPECT_TRUE(v->popCenterPanel->activeSelf());
    EXPECT_EQ(f.text(v->desTxt), "again");
    // A banner hides the box at once.
    Tesk::PopUpPanelCtrl::Show({"top", Tesk::JPopUpType::Normal});
    EXPECT_FALSE(v->popCenterPanel->activeSelf());
    // Fewer than two arguments show nothing new.
    f.fire("E_PopUp", {std::string("lonely")});
    EXPECT_EQ(f.text(v->topTxt), "top");
}

}  // namespace
