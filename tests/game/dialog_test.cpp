// Dialogs: rows into lines, typing time, the panel's tap-through, the end
// event and who it releases. A headless world with the game root, a small
// dialog table and the shipped panel template.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/core/content_dir.h"
#include "engine/core/json.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_definition.h"
#include "engine/tween/tweens.h"
#include "flow_fixture.h"
#include "game/flow/game_records.h"
#include "game/flow/j_back_key.h"
#include "game/story/dialog_actions.h"
#include "game/story/dialog_manager.h"
#include "game/story/dialog_panel.h"
#include "game/story/dialog_types.h"
#include "ui/manager/ui_config.h"

namespace {

using Tesk::DialogManager;

constexpr const char* kIndent = "\u3000\u3000";

std::string shipped(const std::string& path) {
    std::ifstream in(std::string(eng::defaultContentDir()) + "/" + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct DialogFixture : flowtest::FlowFixture {
    std::unique_ptr<Tesk::DialogPanelCtrl> panel;
    flowtest::Recorder rec{"E_DialogOver"};

    DialogFixture() {
        Tesk::registerDialogTypes();
        eng::platform::setSystemLanguageOverride(eng::platform::SystemLanguage::English);
        // 1: two lines, a speaker for the first only; 2: one line; 3: one name
        // too many; 4: a bold word.
        fx.content.write("Configs/DialogCfg0.json", R"([
          {"ID": 1, "HeadIndex": "1|0", "HeadUrl": "Sprites/UI/head_nell|",
           "LangTxt": {"en": "First line.|Second line."}, "LangName": {"en": "Nell|"}},
          {"ID": 2, "HeadIndex": "0", "HeadUrl": "", "LangTxt": {"en": "Other."},
           "LangName": {"en": ""}},
          {"ID": 3, "HeadIndex": "0", "HeadUrl": "", "LangTxt": {"en": "One."},
           "LangName": {"en": "A|B"}},
          {"ID": 4, "HeadIndex": "0", "HeadUrl": "", "LangTxt": {"en": "A <b>bold</b> word."},
           "LangName": {"en": ""}}])");
        for (const char* p : {"UI/DialogPanel.json", "Sprites/UI/mask.png", "Sprites/UI/panel.png",
                              "Sprites/UI/panel.sprite.json", "Sprites/UI/head_nell.png"})
            fx.content.write(p, shipped(p));
        makeRoot();
        fx.frames(1);
        Vantor::UIConfig::Init();
        Vantor::VTUIMananger::SP().Reattach();
        panel = std::make_unique<Tesk::DialogPanelCtrl>(
            *Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::DialogPanel));
        Vantor::VTUIMananger::SP().RegisterUICtrl(Vantor::KLUIConfig::DialogPanel, panel.get());
        DialogManager::Instance().Reset();
        DialogManager::Instance().InitFunc();
    }
    ~DialogFixture() {
        Vantor::VTUIMananger::SP().RemoveUICtrl(Vantor::KLUIConfig::DialogPanel);
        DialogManager::Instance().Reset();
    }
    void show(Vantor::VTEventArgs args) {
        Vantor::VTEventManager::SP().ExecuteEvent("E_ShowDialog", args);
    }
    Tesk::DialogPanel* view() const { return panel->View(); }
    bool shown() const { return view() && view()->object().activeSelf() && panel->IsShow(); }
    std::string content() const { return view()->content_txt->text; }
    void tap() { panel->UpdateDialog(); }
    eng::Object& machineObject(const std::string& name, int dialog) {
        eng::Object& o = fx.world->createObject(name);
        auto fsm = std::make_unique<eng::Fsm>();
        fsm->setDefinition(eng::FsmDefinition::fromJson(
            eng::Json::parse(R"({"start": "S_Wait", "states": {
            "S_Wait": {"actions": [{"type": "JDialog_Event", "DialogID": )" +
                             std::to_string(dialog) + R"(, "Event": "Read"}],
                       "transitions": {"Read": "S_Read"}},
            "S_Read": {}}})"),
            "test"));
        o.addComponent(std::move(fsm));
        return o;
    }
    static std::string state(eng::Object& o) { return o.get<eng::Fsm>()->activeStateName(); }
};

TEST(DialogRows, LinesNamesAndPortraitsMustAgreeInNumber) {
    struct Case {
        const char *txt, *names, *heads, *urls;
        size_t lines;  // 0: refused
    } cases[] = {
        {"a|b", "Nell|", "1|0", "x|", 2}, {"a", "", "0", "", 1},    {"a|b", "Nell", "1|0", "x|", 0},
        {"a|b", "Nell|", "1", "x|", 0},   {"a", "", "0", "x|y", 0},
    };
    for (const Case& c : cases) {
        Tesk::DialogVo row;
        row.LangTxt = {{"en", c.txt}};
        row.LangName = {{"en", c.names}};
        row.HeadIndex = c.heads;
        row.HeadUrl = c.urls;
        Tesk::JDialogVo vo;
        const bool ok = DialogManager::BuildDialog(row, "en", vo);
        EXPECT_EQ(ok, c.lines != 0) << c.txt << " / " << c.names << " / " << c.heads;
        if (ok) {
            EXPECT_EQ(vo.dialogItems.size(), c.lines);
        }
    }
}

TEST(DialogTiming, TagsAreFreeAndEveryScriptTypesAtReadingSpeed) {
    const float latin = DialogManager::GetTimeByStr("a");
    const float wide = DialogManager::GetTimeByStr("灯");
    EXPECT_GT(latin, 0.f);
    EXPECT_GT(wide, latin);  // one ideograph carries more than one letter
    struct Case {
        const char* text;
        float seconds;
    } cases[] = {
        {"", 0},
        {"<b>abc</b>", 3 * latin},
        {"ab cd", 5 * latin},  // spaces are typed like letters
        {"<color=#f6d37a>灯塔</color>", 2 * wide},
        {"\u3000\u3000灯", 3 * wide},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DialogManager::GetTimeByStr(c.text), c.seconds, 1e-4) << c.text;
    // An English line of the story types out in about two seconds, not at once.
    const float line = DialogManager::GetTimeByStr(
        "The lighthouse is dark… and every door in Aunt Orla's house is locked.");
    EXPECT_GT(line, 1.5f);
    EXPECT_LT(line, 3.f);
}

TEST(DialogPanelFlow, TypesTapsThroughAndEndsOnce) {
    DialogFixture f;
    f.show({1});
    f.fx.frames(1);
    ASSERT_TRUE(f.shown());
    EXPECT_TRUE(f.view()->name_txt->object().activeSelf());
    EXPECT_EQ(f.view()->name_txt->text, "Nell");
    EXPECT_TRUE(f.view()->leftImg->object().activeSelf());
    EXPECT_FALSE(f.view()->rightImg->object().activeSelf());

    f.fx.frames(6);  // part of the line is typed
    const std::string full = std::string(kIndent) + "First line.";
    EXPECT_FALSE(f.content().empty());
    EXPECT_LT(f.content().size(), full.size());
    EXPECT_EQ(full.rfind(f.content(), 0), 0u);

    f.tap();  // completes the line at once; the reveal is gone, not paused
    EXPECT_EQ(f.content(), full);
    EXPECT_EQ(eng::tween::kill(*f.view()->content_txt), 0);
    f.fx.frames(120);
    EXPECT_EQ(f.content(), full);

    f.tap();  // the second line, without a name or portrait
    f.fx.frames(1);
    EXPECT_FALSE(f.view()->name_txt->object().activeSelf());
    EXPECT_FALSE(f.view()->leftImg->object().activeSelf());
    f.fx.frames(120);  // typed to the end by itself
    EXPECT_EQ(f.content(), std::string(kIndent) + "Second line.");
    EXPECT_EQ(f.rec.count("E_DialogOver"), 0);

    f.tap();
    EXPECT_EQ(f.rec.count("E_DialogOver"), 1);
    EXPECT_FALSE(f.shown());
    EXPECT_FALSE(DialogManager::Instance().IsOpen());
    f.tap();
    EXPECT_EQ(f.rec.count("E_DialogOver"), 1);
}

TEST(DialogPanelFlow, SuffixGoesOnTheFirstLineAndTheIndentOnlyOnce) {
    DialogFixture f;
    f.show({1, std::string(" (3)")});
    f.fx.frames(1);
    f.tap();
    EXPECT_EQ(f.content(), std::string(kIndent) + "First line. (3)");
    // Asking again (a re-show) does not indent twice.
    EXPECT_EQ(DialogManager::Instance().GetCurrentContent()->content,
              std::string(kIndent) + "First line. (3)");

    f.config.mIsDialogRetract = false;
    Tesk::KLConfig::Set(&f.config);
    f.show({4});
    f.fx.frames(1);
    f.tap();
    EXPECT_EQ(f.content(), "A <b>bold</b> word.");
}

TEST(DialogEnd, ADialogThatCannotOpenEndsAtOnceAndReleasesItsWaiter) {
    for (int id : {3, 99}) {  // mismatched lists, no row
        DialogFixture f;
        eng::Object& waiter = f.machineObject("Waiter", id);
        f.fx.frames(1);
        EXPECT_EQ(f.rec.count("E_DialogOver"), 1) << id;
        EXPECT_EQ(DialogFixture::state(waiter), "S_Read") << id;
        EXPECT_FALSE(f.shown()) << id;
    }
}

TEST(DialogEnd, TheEndReleasesOnlyTheWaiterOfTheDialogThatEnded) {
    DialogFixture f;
    eng::Object& first = f.machineObject("First", 1);
    f.fx.frames(1);
    ASSERT_EQ(DialogFixture::state(first), "S_Wait");
    f.tap();
    f.tap();  // the first line read; the second shows

    // Another dialog is opened in between and cut off the first one: its
    // waiter goes on, the new waiter waits for its own dialog.
    eng::Object& second = f.machineObject("Second", 2);
    f.fx.frames(1);
    EXPECT_EQ(DialogFixture::state(first), "S_Read");
    EXPECT_EQ(DialogFixture::state(second), "S_Wait");

    // A third party's dialog ending does not release the second waiter.
    eng::Object& third = f.machineObject("Third", 3);  // ends at once
    f.fx.frames(1);
    EXPECT_EQ(DialogFixture::state(third), "S_Read");
    EXPECT_EQ(DialogFixture::state(second), "S_Wait");

    f.tap();
    f.tap();
    f.fx.frames(1);
    EXPECT_EQ(DialogFixture::state(second), "S_Read");
}

TEST(DialogEnd, AnAnimatorStandsStillUntilItsDialogIsRead) {
    DialogFixture f;
    eng::Object& o = f.fx.world->createObject("Intro");
    auto* anim = o.add<eng::Animator>();
    auto* pause = o.add<Tesk::JAnimPause_Dialog>();
    f.fx.frames(1);

    pause->ShowDialog(3);  // cannot open: the animator never stops
    EXPECT_EQ(anim->speed, 1.f);

    o.sendMessage("ShowDialog", std::any(2), true);
    EXPECT_EQ(anim->speed, 0.f);
    f.fx.frames(1);
    f.tap();
    f.tap();
    EXPECT_EQ(anim->speed, 1.f);
}

}  // namespace

namespace {

TEST(DialogEnd, TheBackKeySkipsTheOpenDialogAndItsWaiterGoesOn) {
    DialogFixture f;
    eng::Object& waiter = f.machineObject("Waiter", 1);
    f.fx.frames(1);
    ASSERT_TRUE(f.shown());
    Tesk::JBackKey::SP().OnBack();
    f.fx.frames(1);
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.rec.count("E_DialogOver"), 1);
    EXPECT_EQ(DialogFixture::state(waiter), "S_Read");
    // With no dialog open the key is not the panel's.
    Tesk::JBackKey::SP().OnBack();
    EXPECT_EQ(f.rec.count("E_DialogOver"), 1);
    Tesk::JBackKey::SP().Clear();
}

}  // namespace
