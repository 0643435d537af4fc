/*
 * Checks the game's configuration tables, its settings and the way a language is chosen for texts,
 * sprites and font sizes. Most table tests build a fixture with small tables, then a
 * JConfigsManager that loads them, and read rows through the manager of the selected chapter. The
 * settings test parses texts directly. The language tests drive the choice by overriding the
 * system language or by passing a language code, and then look at the text, sprite or size that
 * comes out. Log captures have to exist before the code whose messages they check.
 */
#include <gtest/gtest.h>

#include "engine/gui/text.h"
#include "engine/render/sprite_renderer.h"
#include "flow_fixture.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_language_com.h"
#include "game/flow/lang_utils.h"

using eng::platform::SystemLanguage;
using namespace Tesk;

TEST(GameTables, EveryChapterHasItsOwnTablesAndSelectionSwitchesThem) {
    flowtest::FlowFixture f;
    // Without a selection the manager is on chapter 0, so the level text read below is "Hall 0".
    JConfigsManager configs(nullptr);
    ASSERT_NE(configs.GetLevelVoCfgMgr().GetConfig(1), nullptr);
    EXPECT_EQ(configs.GetLevelVoCfgMgr().GetConfig(1)->LangTxt.at("en"), "Hall 0");
    // Walkthrough of chapter 1 is AnswerCfg1: its own node 11.
    configs.SelectProjFunc({1});
    // The table manager is fetched again after the selection, because the getter hands out the one
    // of the chapter selected at that moment.
    EXPECT_EQ(configs.GetLevelVoCfgMgr().GetConfig(1)->LangTxt.at("en"), "Hall 1");
    EXPECT_NE(configs.GetAnswerVoCfgMgr().GetGroup(11), nullptr);
    // Node 10 is absent from the walkthrough of chapter 1, which shows that the tables are
    // switched and not merged.
    EXPECT_EQ(configs.GetAnswerVoCfgMgr().GetGroup(10), nullptr);
    // Out of range: stays on chapter 1.
    configs.SelectProjFunc({3});
    // 3 and -1 lie on either side of the valid range. Both leave the index and with it the tables
    // as they were.
    EXPECT_EQ(configs.mCurIndex, 1);
    configs.SelectProjFunc({-1});
    EXPECT_EQ(configs.mCurIndex, 1);
}

TEST(GameTables, RowsGroupsDuplicatesAndClones) {
    flowtest::FlowFixture f;
    // Has to start before the manager is built, since the repeated key 1003 is reported while the
    // tables load.
    testkit::LogCapture log;
    JConfigsManager configs(nullptr);
    const AnswerVoCfgMgr::Group* group = configs.GetAnswerVoCfgMgr().GetGroup(5);
    ASSERT_NE(group, nullptr);
    // Rows that share a group are kept together in table order, here ids 1 and 2 of group 5.
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0].id, 1);
    EXPECT_EQ((*group)[1].id, 2);

    // The first row of a repeated key stays.
    const BagItemVo* coin = configs.GetBagItemVoCfgMgr().GetConfig(1003);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->IconUrl, "coin");
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:BagItemVoCfgMgr, multi key:1003"));

    // Absent Triggers stays absent; present-but-empty stays present.
    BagItemVo coinEntry = coin->Clone();
    // Triggers is optional, so a clone must keep "no field" apart from "an empty list". UseTarget
    // has no such difference: a missing one is just empty.
    EXPECT_FALSE(coinEntry.Triggers.has_value());
    EXPECT_TRUE(coinEntry.UseTarget.empty());
    BagItemVo keyEntry = configs.GetBagItemVoCfgMgr().GetConfig(1001)->Clone();
    ASSERT_TRUE(keyEntry.Triggers.has_value());
    EXPECT_TRUE(keyEntry.Triggers->empty());
    EXPECT_EQ(keyEntry.UseTarget, std::vector<std::string>{"Door"});
}

TEST(GameTables, MissingTableIsLoggedAndEmpty) {
    flowtest::FlowFixture f;
    // The file must go before the manager is constructed. The constructor already loads the tables
    // of chapter 2, as the error is logged before that chapter is selected.
    std::filesystem::remove(f.fx.content.path() / "Configs/DialogCfg2.json");
    testkit::LogCapture log;
    JConfigsManager configs(nullptr);
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:DialogVoCfgMgr, text is null"));
    configs.SelectProjFunc({2});
    // A chapter with a missing table can still be selected; the getter returns a usable manager
    // with no rows.
    EXPECT_TRUE(configs.GetDialogVoCfgMgr().ItemTable().empty());
}

TEST(GameTables, ShippedTablesAndSettingsLoadCleanly) {
    testkit::LogCapture log;
    Vantor::VTEventManager::ResetSP();
    eng::World world{eng::WorldConfig{}};
    // Drops settings that an earlier test may have put in place, so that Get has to supply the
    // shipped ones. The same call at the end keeps them from reaching later tests.
    KLConfig::Set(nullptr);
    const KLConfig& config = KLConfig::Get();
    EXPECT_EQ(config.mProjCount, 3);
    EXPECT_FLOAT_EQ(config.m_KLStageTransitionInterval, 8.55f);
    JConfigsManager configs(nullptr);
    for (int i = 0; i < 3; ++i) {
        configs.SelectProjFunc({i});
        EXPECT_FALSE(configs.GetLevelVoCfgMgr().ItemTable().empty()) << "chapter " << i;
    }
    EXPECT_NE(configs.GetPopUpVoCfgMgr().GetConfig(1002), nullptr);
    // Covers everything logged since the start of the test, settings and all three chapters
    // included. The first captured line is printed as a hint, and the check for an empty log
    // guards the index.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u) << (log.lines().empty() ? "" : log.lines()[0]);
    KLConfig::Set(nullptr);
}

// Parse returns false for a bad value but still leaves usable settings: at least one chapter, and
// a default index below the count. With a count of 3, index 2 is kept, while index 3 is one too
// far and becomes 0 with the count left at 3. A count that is too large is cut to kMaxProjCount
// instead of falling back to 1.
TEST(GameSettings, BadValuesKeepTheGameUsable) {
    testkit::LogCapture log;
    struct Case {
        const char* text;
        int projCount, defaultIndex;
        bool ok;
    } cases[] = {
        {R"({"mProjCount": 3, "mDefaultProjIndex": 2})", 3, 2, true},
        {R"({"mProjCount": 0})", 1, 0, false},
        {R"({"mProjCount": 3, "mDefaultProjIndex": 3})", 3, 0, false},
        {R"({"mProjCount": "three"})", 1, 0, false},
        {R"([1, 2])", 1, 0, false},
        // Ten million chapters once kept the game loading tables for ever.
        {R"({"mProjCount": 10000000})", KLConfig::kMaxProjCount, 0, false},
        // A fraction or a number no int holds is no count (1e300 was undefined behaviour).
        {R"({"mProjCount": 2.5})", 1, 0, false},
        {R"({"mProjCount": 1e300})", 1, 0, false},
        {R"({"mProjCount": 1e999})", 1, 0, false},
    };
    for (auto& c : cases) {
        // A fresh object for each text, so a value left over from the case before cannot pass for
        // a fallback.
        KLConfig k;
        EXPECT_EQ(KLConfig::Parse(c.text, "KLConfig", k), c.ok) << c.text;
        EXPECT_EQ(k.mProjCount, c.projCount) << c.text;
        EXPECT_EQ(k.mDefaultProjIndex, c.defaultIndex) << c.text;
    }
}

// Several languages share a code: general and Simplified Chinese both give "zh-cn", and a language
// without a code of its own, such as French, gives "en".
TEST(GameLanguage, SystemLanguageCodes) {
    struct Case {
        SystemLanguage language;
        const char* code;
    } cases[] = {
        {SystemLanguage::Chinese, "zh-cn"},
        {SystemLanguage::ChineseSimplified, "zh-cn"},
        {SystemLanguage::ChineseTraditional, "zh-hk"},
        {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Korean, "ko"},
        {SystemLanguage::French, "en"},
        {SystemLanguage::English, "en"},
    };
    for (auto& c : cases) {
        eng::platform::setSystemLanguageOverride(c.language);
        EXPECT_EQ(KLHelpUtils::SystemLanguage(), c.code);
    }
    // The override is process-wide and would otherwise decide the language in later tests.
    eng::platform::setSystemLanguageOverride(std::nullopt);
}

// Utils::GetLang tries the asked code first; for "zh-hk" it then tries "ko", and after that
// English. Since zhEn has neither "zh-hk" nor "ko", the result is "en text" and a log line. An
// empty map gives an empty text rather than a failure.
TEST(GameLanguage, LookUpFallbacks) {
    testkit::LogCapture log;
    const LangMap zhEn{{"zh-cn", "中"}, {"en", "en text"}};
    const LangMap withKo{{"zh-cn", "中"}, {"en", "en text"}, {"ko", "ko text"}};
    struct Case {
        const char* code;
        const LangMap* map;
        const char* getLang;
    } cases[] = {
        {"zh-cn", &zhEn, "中"},
        {"zh-hk", &withKo, "ko text"},  // falls back to Korean
        {"zh-hk", &zhEn, "en text"},    // neither: English, logged
        {"jp", nullptr, ""},            // nothing at all: empty, logged
    };
    const LangMap empty;
    for (auto& c : cases)
        EXPECT_EQ(Utils::GetLang(c.code, c.map ? *c.map : empty), c.getLang) << c.code;
    EXPECT_TRUE(log.contains("no \"zh-hk\" nor \"ko\" text"));
    EXPECT_TRUE(log.contains("nothing is shown"));

    AnswerVo answer;
    answer.LangTxt = zhEn;
    // A row's own GetLang also falls back to English. With only a "ko" text in the row, asking for
    // "jp" gives an empty text, not the Korean one.
    EXPECT_EQ(answer.GetLang("ko"), "en text");
    EXPECT_EQ(answer.GetLang("zh-cn"), "中");
    answer.LangTxt = {{"ko", "k"}};
    EXPECT_EQ(answer.GetLang("jp"), "");
}

TEST(GameLanguage, ComponentsFollowTheDeviceLanguage) {
    flowtest::FlowFixture f;
    auto sprite = [](const char* name) {
        auto s = std::make_shared<eng::render::Sprite>();
        s->name = name;
        return s;
    };
    struct Case {
        SystemLanguage language;
        const char* sprite;
        int fontSize;
    } cases[] = {
        {SystemLanguage::French, "fr", 20},              // sprite of its own, font of "other"
        {SystemLanguage::ChineseTraditional, "ft", 30},  // Chinese size
        {SystemLanguage::Korean, "ko", 25},
        {SystemLanguage::Japanese, "jp", 27},
        {SystemLanguage::English, "en", 20},
        {SystemLanguage::Polish, "pl", 20},
    };
    for (auto& c : cases) {
        eng::platform::setSystemLanguageOverride(c.language);
        eng::Object& o = f.fx.world->createObject("Sign");
        o.add<eng::render::SpriteRenderer>();
        o.add<eng::gui::Text>();
        auto* tex = o.add<JIanguageCom_Texture>();
        tex->En_Sprite = sprite("en");
        tex->Ft_Sprite = sprite("ft");
        tex->French_Sprite = sprite("fr");
        tex->Ko_Sprite = sprite("ko");
        tex->Jp_Sprite = sprite("jp");
        tex->Polish_Sprite = sprite("pl");
        // The sprites are assigned before this frame because the component makes its choice during
        // it. Run earlier, it would find no sprites to choose from.
        f.fx.frames(1);
        ASSERT_NE(o.get<eng::render::SpriteRenderer>()->sprite, nullptr);
        EXPECT_EQ(o.get<eng::render::SpriteRenderer>()->sprite->name, c.sprite);

        eng::Object& label = f.fx.world->createObject("Label");
        label.add<eng::gui::Text>();
        auto* size = label.add<JUpdateFontSize>();
        size->zwSize = 30, size->ywSize = 20, size->hwSize = 25, size->jpSize = 27;
        // Apply takes the language as an argument, so the size can be checked without running a
        // frame. Traditional Chinese picks zwSize, 30, and languages without a size of their own,
        // such as Polish, pick ywSize, 20.
        size->Apply(c.language);
        EXPECT_EQ(label.get<eng::gui::Text>()->fontSize, c.fontSize);
    }
    // Without a text the size component does nothing.
    eng::Object& bare = f.fx.world->createObject("Bare");
    bare.add<JUpdateFontSize>()->Apply(SystemLanguage::Korean);
}
