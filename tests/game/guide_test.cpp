// Guides: the mask's click zone, the first guide's steps and dialogs, the
// chain into the coin guide once per game, the end of a guide when its scene
// is left or its target is missing, the welcome page, the back key, and the
// small components of the guide template. A headless world with the game
// root, a room with the study's three targets and the shipped templates.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/content_dir.h"
#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_definition.h"
#include "engine/gui/canvas.h"
#include "engine/gui/text.h"
#include "flow_fixture.h"
#include "game/flow/j_back_key.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/story/dialog_types.h"
#include "game/story/guide_actions.h"
#include "game/story/guide_ctrl.h"
#include "game/story/guide_image.h"
#include "game/story/guide_panels.h"
#include "game/story/guide_types.h"
#include "game/story/typewriter.h"
#include "ui/manager/ui_config.h"

namespace {

using Tesk::JGuidCoinsCtrl;
using Tesk::JGuideCtrl;

// Reads a whole shipped content file through its stream buffer. A path that can't be opened gives
// an empty string and no failure at this point.
std::string shipped(const std::string& path) {
    std::ifstream in(std::string(eng::defaultContentDir()) + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The study's guide targets, where the shipped template looks for them.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 5.68}]},
  {"name": "Level", "children": [{"name": "Stage1", "children": [
    {"name": "DeskDrawer", "transform": {"position": [0.4, -1.32, 0]}, "children": [
      {"name": "Closed", "components": [{"type": "BoxCollider2D", "size": [1.6, 0.8]}]}]},
    {"name": "Pickup_CompassCase", "transform": {"position": [0.4, -1.08, 0]}, "children": [
      {"name": "Sprite", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]},
    {"name": "StudyDoor", "transform": {"position": [-1.9, 0.14, 0]}, "children": [
      {"name": "Closed"}]}]}]}]})";

// Owns both panel controllers and hands the UI manager plain pointers to them, so registration
// must end before the members die. The recorder notes each E_ShowDialog as its name and argument
// in one string, such as "E_ShowDialog 10005".
struct GuideFixture : flowtest::FlowFixture {
    std::unique_ptr<Tesk::JGuidePanelCtrl> guidePanel;
    std::unique_ptr<Tesk::GuidePanelCtrl> welcome;
    flowtest::Recorder rec{"E_ShowDialog"};

    GuideFixture() {
        Tesk::registerDialogTypes();
        Tesk::registerGuideTypes();
        // The real templates and sprites are copied into the fixture's content, so the tests run
        // against the shipped data and notice when a template stops matching the code.
        for (const char* p : {"UI/JGuidePanel.json", "UI/GuidePanel.json", "Sprites/UI/mask.png",
                              "Sprites/UI/guide_frame.png", "Sprites/UI/guide_frame.sprite.json",
                              "Sprites/UI/coin.png", "Sprites/UI/guide_hand.png",
                              "Sprites/UI/panel.png", "Sprites/UI/panel.sprite.json",
                              "Sprites/UI/head_nell.png", "Sprites/UI/btn_wide_teal.png"})
            fx.content.write(p, shipped(p));
        fx.content.write("Scenes/Room0.json", kRoom);
        makeRoot();
        // The persistent canvas the panels live under, as the director makes it.
        eng::Object& canvas = fx.world->createObject("VTUICanvas");
        // The canvas must outlive load("Room0") below and the later switch to Room1, because the
        // tests look at the panels after the scene has changed.
        fx.world->markPersistent(canvas);
        canvas.add<eng::gui::Canvas>();
        canvas.add<Vantor::VTUICanvas>()->init();
        fx.frames(1);
        Vantor::UIConfig::Init();
        Vantor::VTUIMananger::SP().Reattach();
        using Vantor::KLUIConfig;
        // Built from the entry that UIConfig holds for this panel, so this has to come after
        // UIConfig::Init().
        guidePanel = std::make_unique<Tesk::JGuidePanelCtrl>(
            *Vantor::UIConfig::GetVTUIVo(KLUIConfig::JGuidePanel));
        welcome = std::make_unique<Tesk::GuidePanelCtrl>(
            *Vantor::UIConfig::GetVTUIVo(KLUIConfig::GuidePanel));
        Vantor::VTUIMananger::SP().RegisterUICtrl(KLUIConfig::JGuidePanel, guidePanel.get());
        Vantor::VTUIMananger::SP().RegisterUICtrl(KLUIConfig::GuidePanel, welcome.get());
        // Loaded last, when the canvas is in place and both controllers are registered. Targets
        // such as Level/Stage1/DeskDrawer exist only from here on.
        load("Room0");
        fx.frames(2);
    }
    // The body runs before the members are destroyed, so the manager lets go of the pointers while
    // the controllers still exist. The back key is a singleton too and is cleared so that nothing
    // carries over into the next fixture.
    ~GuideFixture() {
        Vantor::VTUIMananger::SP().RemoveUICtrl(Vantor::KLUIConfig::JGuidePanel);
        Vantor::VTUIMananger::SP().RemoveUICtrl(Vantor::KLUIConfig::GuidePanel);
        Tesk::JBackKey::SP().Clear();
    }
    Tesk::JGameSaveDataManager& save() { return *game->mJGameSaveDataManager(); }
    // Sends the event that moves a running guide on by one step. With no guide running it changes
    // nothing, which several tests rely on.
    void push() { Vantor::VTEventManager::SP().ExecuteEvent("E_PushGuide"); }
    // Shows the guide panel, starts the first guide at step 0 by hand and runs one frame, so
    // callers get a guide whose mask already has its zone.
    JGuideCtrl& startFirst() {
        EXPECT_TRUE(Tesk::ShowGuidePanel());
        JGuideCtrl* g = JGuideCtrl::Instance();
        EXPECT_NE(g, nullptr);
        g->InitFunc();
        fx.frames(1);
        return *g;
    }
    bool panelShown() const { return guidePanel->IsShow(); }
};

// A touch is stopped when the mask both accepts hits and contains the point. The zone is a hole in
// it: starting at 300, 550 and 40 wide, it lets x 300 through but stops 299 and 341. A point at x
// 700 is past the 640 wide mask, so it isn't stopped even without a zone.
TEST(GuideMask, TouchesInsideTheZoneGoThroughAndOthersStop) {
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::Object& o = fx.world->createObject("Mask");
    auto* mask = o.add<Tesk::XGuideImage>();
    fx.frames(1);
    mask->place({{0, 0, 640, 1136}, {0, 0, 640, 1136}, 1, {}, nullptr}, {},
                fx.world->time().frameCount);
    struct Case {
        bool zone;
        eng::Vec2 at;
        bool taken;
    } cases[] = {
        {false, {320, 568}, true}, {false, {10, 10}, true},    {true, {320, 568}, false},
        {true, {300, 550}, false}, {true, {299, 568}, true},   {true, {10, 1100}, true},
        {true, {341, 568}, true},  {false, {700, 568}, false},  // outside the mask
    };
    for (const Case& c : cases) {
        // One mask serves all cases, so a case without a zone must clear the one an earlier case
        // left.
        if (c.zone)
            mask->UpdateClickZone({300, 550, 40, 40});
        else
            mask->ClearClickZone();
        EXPECT_EQ(mask->acceptsHits() && mask->containsScreenPoint(c.at), c.taken)
            << "zone " << c.zone << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(FirstGuide, EachStepOpensItsLineAndTheEndChainsIntoTheCoinGuideOnce) {
    GuideFixture f;
    // The chain at the end depends on this flag being unset, so it is checked before anything
    // starts.
    ASSERT_FALSE(f.save().IsGuidCoins());
    JGuideCtrl& g = f.startFirst();
    EXPECT_TRUE(g.IsRunning());
    EXPECT_EQ(g.mIndex, 0);
    // Comparing the whole list also proves that no other dialog was opened on the way.
    EXPECT_EQ(f.rec.seen, (std::vector<std::string>{"E_ShowDialog 10005"}));
    // The opening lies over the drawer: only a touch there goes through.
    Tesk::XGuideImage* mask = g.imgMask.get();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->m_Zone.has_value());
    // World to screen: a half height of 5.68 units over 568 pixels makes 100 pixels a unit, with
    // the centre at 320, 568 and y growing downwards. The drawer at 0.4, -1.32 lands on 360, 700,
    // and the door at -1.9, 0.14 on 130, 554.
    const eng::Vec2 drawer{(0.4f * 100) + 320, 568 + 132};
    EXPECT_TRUE(mask->m_Zone->contains(drawer));
    EXPECT_FALSE(mask->m_Zone->contains({130, 554}));  // the door

    f.push();
    EXPECT_EQ(g.mIndex, 1);
    f.push();
    EXPECT_EQ(g.mIndex, 2);
    // The door's zone is read only after a frame has passed since the push.
    f.fx.frames(1);
    EXPECT_TRUE(mask->m_Zone->contains({130, 554}));
    EXPECT_EQ(f.rec.count("E_ShowDialog 10006"), 1);
    EXPECT_EQ(f.rec.count("E_ShowDialog 10007"), 1);

    // The last push ends the first guide; the coin guide subscribes while
    // that push is being handed out and starts at its own step 0.
    f.push();
    EXPECT_FALSE(g.IsRunning());
    EXPECT_FALSE(g.object().activeSelf());
    JGuidCoinsCtrl* coins = JGuidCoinsCtrl::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->IsRunning());
    EXPECT_EQ(coins->mIndex, 0);
    // The flag is already set while the coin guide stands at its step 0, so a coin guide that is
    // broken off still counts as shown.
    EXPECT_TRUE(f.save().IsGuidCoins());
    EXPECT_TRUE(f.panelShown());

    // This room has no HUD: the coin button never shows, and the coin guide
    // gives up with a warning instead of holding every tap.
    testkit::LogCapture log;
    // Still waiting after 20 frames, given up by 50: the limit lies somewhere between, and the
    // test doesn't pin it to one frame.
    f.fx.frames(20);
    EXPECT_TRUE(coins->IsRunning());
    f.fx.frames(30);
    EXPECT_FALSE(coins->IsRunning());
    EXPECT_TRUE(log.contains("VTUICanvas/GameUI/Coins/ShopBtn"));
    EXPECT_FALSE(f.panelShown());

    // Later pushes reach nobody.
    f.push();
    EXPECT_FALSE(g.IsRunning());
    EXPECT_FALSE(coins->IsRunning());
}

TEST(FirstGuide, WithTheCoinGuideDoneTheEndOpensNothingMore) {
    GuideFixture f;
    // Must be set before the last push, since the flag decides there whether the coin guide
    // follows.
    f.save().IsGuidCoins(true);
    JGuideCtrl& g = f.startFirst();
    // Three steps, so three pushes: index 0 to 1, 1 to 2, and the third ends the guide.
    for (int i = 0; i < 3; ++i) f.push();
    EXPECT_FALSE(g.IsRunning());
    EXPECT_FALSE(JGuidCoinsCtrl::Instance()->IsRunning());
    EXPECT_FALSE(f.panelShown());
}

TEST(FirstGuide, LeavingTheSceneEndsItAndLeavesNoMask) {
    GuideFixture f;
    JGuideCtrl& g = f.startFirst();
    f.push();
    // Makes sure there is a zone to lose; otherwise the check after the scene change would prove
    // nothing.
    ASSERT_TRUE(g.imgMask->m_Zone.has_value());
    f.load("Room1");
    f.fx.frames(1);
    EXPECT_FALSE(g.IsRunning());
    EXPECT_FALSE(g.object().activeSelf());
    EXPECT_FALSE(g.imgMask->m_Zone.has_value());
    EXPECT_FALSE(f.panelShown());
    EXPECT_FALSE(JGuidCoinsCtrl::Instance()->IsRunning());  // nothing chained
    // A push after the end must not wake the guide again.
    f.push();
    EXPECT_FALSE(g.IsRunning());
}

TEST(FirstGuide, AStepWhoseTargetIsMissingEndsTheGuideWithAWarning) {
    GuideFixture f;
    JGuideCtrl& g = f.startFirst();
    testkit::LogCapture log;
    // Hidden before the push, so step 1 never finds its target. The object still exists, which
    // shows that an inactive target counts as missing.
    f.fx.world->find("Level/Stage1/Pickup_CompassCase")->setActive(false);
    f.push();  // the case: hidden
    f.fx.frames(10);
    EXPECT_TRUE(g.IsRunning());  // a moment's grace (a target shown a frame late)
    // Without a zone the mask stops every touch on it, so the player is held for as long as this
    // wait lasts.
    EXPECT_FALSE(g.imgMask->m_Zone.has_value());
    f.fx.frames(30);
    EXPECT_FALSE(g.IsRunning());
    EXPECT_TRUE(log.contains("Pickup_CompassCase"));
    EXPECT_FALSE(f.panelShown());
}

TEST(GuideActions, MachinesPushTheGuideEndItAndTheCoinGuideStartsOncePerGame) {
    GuideFixture f;
    JGuideCtrl& g = f.startFirst();
    // Builds an object whose state machine comes from inline JSON. The world owns the object; the
    // machine does its work in the frames run afterwards.
    auto machine = [&](const std::string& name, const std::string& json) -> eng::Object& {
        eng::Object& o = f.fx.world->createObject(name);
        auto fsm = std::make_unique<eng::Fsm>();
        fsm->setDefinition(eng::FsmDefinition::fromJson(eng::Json::parse(json), name));
        o.addComponent(std::move(fsm));
        return o;
    };
    machine("Pusher",
            R"({"start": "S_Push", "states": {"S_Push": {"actions": [{"type": "JPushGuide"}]}}})");
    f.fx.frames(2);
    // Two frames ran but the index rose by one only: the action pushes once, not on every frame
    // its state is active.
    EXPECT_EQ(g.mIndex, 1);

    // S_Wait has no transition to S_GuidOver, so only JGuideOverCom can bring the machine there.
    // The listener must exist before the Ender machine sends its signal.
    eng::Object& listener =
        machine("Listener", R"({"start": "S_Wait", "states": {"S_Wait": {}, "S_GuidOver": {}}})");
    listener.add<Tesk::JGuideOverCom>();
    machine("Ender",
            R"({"start": "S_End", "states": {"S_End": {"actions": [{"type": "JGuideOver"}]}}})");
    f.fx.frames(2);
    EXPECT_EQ(listener.get<eng::Fsm>()->activeStateName(), "S_GuidOver");

    g.Stop();
    auto* entry = f.fx.world->createObject("Entry").add<Tesk::JGuid1_1>();
    entry->StartGuidCoins();
    JGuidCoinsCtrl* coins = JGuidCoinsCtrl::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->IsRunning());
    EXPECT_TRUE(f.save().IsGuidCoins());
    coins->Stop();
    // Sent by name this time, the way a message reaches the component; the flag set by the first
    // start keeps the guide from running again.
    entry->object().sendMessage("StartGuidCoins");  // shown once per game
    EXPECT_FALSE(coins->IsRunning());
    entry->object().sendMessage("StartGuid2");  // a plain guide without steps is over at once
    EXPECT_FALSE(Tesk::JGuideCtrl2::Instance()->IsRunning());
    EXPECT_FALSE(f.panelShown());
}

// The page closes in all three cases, but only closing it by button or back key leads into the
// first guide. Each case gets a fresh fixture, so no panel or guide state passes between them.
TEST(WelcomePage, ClosingItStartsTheFirstGuideUnlessItsSceneIsLeft) {
    struct Case {
        const char* how;
        bool guide;
    } cases[] = {{"button", true}, {"back", true}, {"leave", false}};
    for (const Case& c : cases) {
        GuideFixture f;
        Vantor::VTEventManager::SP().ExecuteEvent("VTUIShow",
                                                  {Vantor::VTBox(Vantor::KLUIConfig::GuidePanel)});
        f.fx.frames(1);
        ASSERT_TRUE(f.welcome->IsShow()) << c.how;
        const std::string how = c.how;
        if (how == "button") f.welcome->View()->object().sendMessage("OnClose");
        if (how == "back") Tesk::JBackKey::SP().OnBack();
        if (how == "leave") f.load("Room1");
        f.fx.frames(1);
        EXPECT_FALSE(f.welcome->IsShow()) << c.how;
        JGuideCtrl* g = JGuideCtrl::Instance();
        // A guide that was never created counts as not running, so a null instance is fine in the
        // "leave" case.
        EXPECT_EQ(g && g->IsRunning(), c.guide) << c.how;
        EXPECT_EQ(f.panelShown(), c.guide) << c.how;
    }
}

// The label and the story fall back separately: Traditional Chinese and Japanese have their own
// label but the English story, Korean has both, and German gets English for both. Only the start
// of each text is compared, through rfind at position 0.
TEST(GuideTemplate, CoinLabelAndLevelTypewriterFollowTheDeviceLanguage) {
    using L = eng::platform::SystemLanguage;
    struct Case {
        L lang;
        const char* label;  // start of the coin label
        const char* story;  // start of the level's typed story
    } cases[] = {
        {L::ChineseSimplified, "点击此处", "近期孤儿院"},
        {L::ChineseTraditional, "點擊此處", "In the"},
        {L::Japanese, "ここをクリック", "In the"},
        {L::Korean, "이곳을 클릭", "최근 고아원"},
        {L::German, "Click here", "In the"},
    };
    for (const Case& c : cases) {
        testkit::WorldFixture fx;
        // Set before the components are added, because they choose their text by the first frame.
        // The override is global and is reset at the end of each round.
        eng::platform::setSystemLanguageOverride(c.lang);
        fx.world->createScene("T");
        eng::Object& label = fx.world->createObject("Label");
        auto* text = label.add<eng::gui::Text>();
        label.add<Tesk::GuidCoinsTipTxt>();
        eng::Object& story = fx.world->createObject("Story");
        auto* typed = story.add<eng::gui::Text>();
        // Some text to begin with, so that finding it empty later proves the typewriter cleared
        // it. The story then waits in mStr.
        typed->text = "placeholder";
        auto* writer = story.add<Tesk::Level17_TypewriterCom>();
        fx.frames(1);
        EXPECT_EQ(text->text.rfind(c.label, 0), 0u) << text->text;
        EXPECT_TRUE(typed->text.empty());
        EXPECT_EQ(writer->mStr.rfind(c.story, 0), 0u) << writer->mStr;
        eng::platform::setSystemLanguageOverride(std::nullopt);
    }
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    testkit::LogCapture log;
    // A label component without a Text beside it must log an error and carry on.
    fx.world->createObject("NoText").add<Tesk::GuidCoinsTipTxt>();
    fx.frames(1);
    EXPECT_TRUE(log.contains("提示可获得金币的Txt错误"));
}

// The first frame takes the text away and typing waits for the TypewriterFunc message. At 60
// frames a second, 120 frames are two of the four seconds, so about 4 of 8 letters are due, with
// one either way allowed. The other 125 frames go slightly past the end.
TEST(GuideTemplate, TheTypewriterTypesItsTextEvenlyOverFourSeconds) {
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::Object& o = fx.world->createObject("Note");
    auto* text = o.add<eng::gui::Text>();
    text->text = "abcdefgh";
    o.add<Tesk::TypewriterCom>();
    fx.frames(1);
    EXPECT_TRUE(text->text.empty());
    o.sendMessage("TypewriterFunc");
    fx.frames(120);  // half the time: about half the letters
    EXPECT_GE(text->text.size(), 3u);
    EXPECT_LE(text->text.size(), 5u);
    // What is shown halfway must be the beginning of the text, not just any letters of the right
    // number.
    EXPECT_EQ(std::string("abcdefgh").rfind(text->text, 0), 0u);
    fx.frames(125);
    EXPECT_EQ(text->text, "abcdefgh");
}

TEST(GuideTemplate, TheHandComesDownOntoItsMarkerOverAndOver) {
    testkit::WorldFixture fx;
    fx.world->createScene("T");
    eng::Object& o = fx.world->createObject("Hand");
    auto* hand = o.add<Tesk::GuidHandAnim>();
    // Set before the first frame, so the move starts 200 above the marker.
    hand->startOffset = 200;
    fx.frames(1);
    EXPECT_NEAR(o.transform().localPosition().y, 200, 1);
    fx.frames(54);
    EXPECT_NEAR(o.transform().localPosition().y, 0, 1);
    // The wide range leaves out both ends: the hand is neither resting on the marker nor waiting
    // at the top, so a second move must be under way.
    fx.frames(35);  // the next move, about halfway
    EXPECT_GT(o.transform().localPosition().y, 20);
    EXPECT_LT(o.transform().localPosition().y, 180);
}

}  // namespace
