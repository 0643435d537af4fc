/*
 * Checks how terms are turned into text: the choice of language, the fallback, the reports about
 * bad or missing entries and the refresh of labels. Most tests use the fixture, which loads a
 * small table into the shared Localization, because LocalizedText components follow that one. Both
 * the shared table and the device language override outlive a test, so the fixture puts them back
 * after each one. The test of faulty input uses its own instance and leaves the shared one alone.
 */
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/core/drawable_traits.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/loc/localization.h"
#include "testkit/testkit.h"

namespace {

using eng::platform::SystemLanguage;

// "Play" has a text in all five languages, while "Back" has just English and Korean. The reads
// that fall back and the list of gaps both come from that difference.
const char* kTerms = R"({
  "fallback": "en",
  "languages": {"en": ["English"], "zh-cn": ["Chinese", "ChineseSimplified"],
                "zh-hk": ["ChineseTraditional"], "jp": ["Japanese"], "ko": ["Korean"]},
  "terms": {"Play": {"en": "Play", "zh-cn": "开始", "zh-hk": "開始", "jp": "はじめる", "ko": "시작"},
            "Back": {"en": "Back", "ko": "뒤로"}}
})";

struct LocalizationTest : ::testing::Test {
    eng::Localization& loc = eng::Localization::shared();
    void SetUp() override { ASSERT_TRUE(loc.loadJson(eng::Json::parse(kTerms), "Terms.json")); }
    // Without this the override, the chosen language and the terms would leak into whichever test
    // runs next in the same process.
    void TearDown() override {
        eng::platform::setSystemLanguageOverride(std::nullopt);
        loc.setLanguage("");
        loc.clear();
    }
};

TEST_F(LocalizationTest, DeviceLanguagePicksTheCodeAndMissingTextsReadTheFallback) {
    struct Case {
        SystemLanguage device;
        const char* code;
        const char* play;
        const char* back;
    } cases[] = {
        {SystemLanguage::ChineseSimplified, "zh-cn", "开始", "Back"},
        {SystemLanguage::Chinese, "zh-cn", "开始", "Back"},
        {SystemLanguage::ChineseTraditional, "zh-hk", "開始", "Back"},
        {SystemLanguage::Japanese, "jp", "はじめる", "Back"},
        {SystemLanguage::Korean, "ko", "시작", "뒤로"},
        {SystemLanguage::French, "en", "Play", "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The override takes effect on the next read, without loading the table again. French is
        // listed under no code, so it ends up at the fallback "en".
        eng::platform::setSystemLanguageOverride(c.device);
        EXPECT_EQ(loc.language(), c.code);
        EXPECT_EQ(loc.text("Play"), c.play);
        EXPECT_EQ(loc.text("Back"), c.back);
    }
    // A gap names a term and a listed language without a text for it. The list is sorted, and
    // French adds nothing because it is not a listed language.
    EXPECT_EQ(loc.gaps(), (std::vector<std::string>{"Back: jp", "Back: zh-cn", "Back: zh-hk"}));
}

TEST_F(LocalizationTest, UnknownTermShowsItselfAndIsReportedOnce) {
    testkit::LogCapture logs;
    EXPECT_EQ(loc.text("Title/Missing"), "Title/Missing");
    EXPECT_EQ(loc.text("Title/Missing"), "Title/Missing");
    EXPECT_EQ(logs.count(eng::LogLevel::Warning), 1u);
}

TEST(LocalizationFile, BadPartsAreReportedWithTheirPlaceAndTheRestLoads) {
    eng::Localization loc;
    testkit::LogCapture logs;
    // The return value is false as soon as some part is bad, but it does not mean that nothing was
    // loaded: the good text of "Play" can still be read below.
    EXPECT_FALSE(loc.loadJson(eng::Json::parse(R"({"languages": {"en": ["English"]},
        "terms": {"Play": {"en": "Play", "fr": "Jouer"}, "Bad": 3, "Odd": {"en": 4}}})"),
                              "Localization/Terms.json"));
    EXPECT_TRUE(logs.contains("Localization/Terms.json: terms.Play.fr: language not listed"));
    EXPECT_TRUE(logs.contains("Localization/Terms.json: terms.Bad: expected an object"));
    EXPECT_TRUE(logs.contains("Localization/Terms.json: terms.Odd.en: expected a text"));
    EXPECT_EQ(loc.textIn("Play", "en"), "Play");
}

// The smallest possible text component. LocalizedText finds it on the same object through the
// TextHolder interface and writes the translated text into it.
struct Label : eng::Component, eng::TextHolder {
    std::string value;
    const std::string& heldText() const override { return value; }
    void setHeldText(std::string text) override { value = std::move(text); }
};

TEST_F(LocalizationTest, LocalizedTextFollowsALanguageChangeWhileEnabled) {
    testkit::WorldFixture fx;
    eng::Object& button = fx.world->createObject("Button");
    auto& label = *button.add<Label>();
    auto& localized = *button.add<eng::LocalizedText>();
    localized.term = "Play";
    // The term was set after the component had been added to an active object, so the text is
    // brought up to date by hand.
    localized.refresh();
    loc.setLanguage("ko");
    EXPECT_EQ(label.value, "시작");
    button.setActive(false);
    loc.setLanguage("jp");
    // An inactive object misses the change to Japanese and keeps its Korean text. It catches up
    // when it is activated again, with no further call to setLanguage.
    EXPECT_EQ(label.value, "시작");
    button.setActive(true);
    EXPECT_EQ(label.value, "はじめる");
}

}  // namespace
