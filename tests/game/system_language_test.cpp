/*
 * Checks how the game's texts pick their language from the locale variables of the process. The
 * first test writes those variables through LocaleEnv, then asks three users of the system
 * language for the same expected code: the language helper, the shared localization table and a
 * plain language map. The second test passes locale names straight to the parser, so it needs no
 * environment. The variables, the override and the shared table are process-wide state, which is
 * why the first test resets the override at its start and empties the table at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/loc/localization.h"
#include "game/flow/game_records.h"
#include "game/flow/lang_utils.h"

using eng::platform::SystemLanguage;

namespace {

// Sets the locale variables of one case and puts the old ones back afterwards.
class LocaleEnv {
public:
    // A variable that is not set leaves its slot empty, which keeps "unset" apart from "set to an
    // empty text" when the values are put back.
    LocaleEnv() {
        for (int i = 0; i < kCount; ++i)
            if (const char* v = std::getenv(kVars[i])) saved_[i] = v;
    }
    ~LocaleEnv() {
        for (int i = 0; i < kCount; ++i) put(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    void set(const char* lcAll, const char* lcMessages, const char* lang, const char* language) {
        put("LC_ALL", lcAll);
        put("LC_MESSAGES", lcMessages);
        put("LANG", lang);
        put("LANGUAGE", language);
    }

private:
    static constexpr int kCount = 4;
    static constexpr const char* kVars[kCount] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::optional<std::string> saved_[kCount];
    // Null removes the variable instead of setting it to an empty text. setenv copies both
    // strings, so the caller's buffers may go away afterwards.
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

const char* kTerms = R"({"fallback": "en",
  "languages": {"en": ["English"], "zh-cn": ["Chinese", "ChineseSimplified"],
                "zh-hk": ["ChineseTraditional"], "jp": ["Japanese"], "ko": ["Korean"]},
  "terms": {"Title/Play": {"en": "Play", "zh-cn": "开始游戏", "zh-hk": "開始遊戲", "jp": "はじめる", "ko": "게임 시작"}}})";

}  // namespace

TEST(SystemLanguage, FixedAndTableTextsFollowTheDesktopLocale) {
    // Declared first so that its destructor restores the variables even when the ASSERT below
    // leaves the test early.
    LocaleEnv env;
    eng::platform::setSystemLanguageOverride(std::nullopt);
    auto& loc = eng::Localization::shared();
    ASSERT_TRUE(loc.loadJson(eng::Json::parse(kTerms), "terms"));
    loc.setLanguage("");
    const Tesk::LangMap levelName = {
        {"en", "The Study"}, {"zh-cn", "书房"}, {"zh-hk", "書房"}, {"jp", "書斎"}, {"ko", "서재"}};
    struct Case {
        const char *lcAll, *lcMessages, *lang, *language, *code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", nullptr, "zh-cn"},
        {nullptr, nullptr, "zh_HK.UTF-8", nullptr, "zh-hk"},
        {nullptr, nullptr, "zh_TW.UTF-8", nullptr, "zh-hk"},
        {nullptr, nullptr, "en_US.UTF-8", nullptr, "en"},
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, "jp"},
        {nullptr, nullptr, "ko_KR.UTF-8", nullptr, "ko"},
        // LC_ALL, then LC_MESSAGES, win over LANG for a program's texts.
        {"ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", nullptr, "jp"},
        {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", nullptr, "ko"},
        // "C" names no language: the next preference counts, else English.
        {"C", nullptr, "zh_HK.UTF-8", nullptr, "zh-hk"},
        {nullptr, nullptr, "C.UTF-8", "ja_JP", "jp"},
        {nullptr, nullptr, "C.UTF-8", nullptr, "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, "en"},
    };
    for (const Case& c : cases) {
        // Sets all four variables each time, with null unsetting one, so no value of the case
        // before leaks into this one.
        env.set(c.lcAll, c.lcMessages, c.lang, c.language);
        // The null checks are needed because appending a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "") + " LANG=" + (c.lang ? c.lang : "") +
                     " LANGUAGE=" + (c.language ? c.language : ""));
        EXPECT_EQ(Tesk::KLHelpUtils::SystemLanguage(), c.code);
        // The loop does not call setLanguage, so the table has to notice the changed environment
        // by itself.
        EXPECT_EQ(loc.language(), c.code);
        EXPECT_EQ(loc.text("Title/Play"), loc.textIn("Title/Play", c.code));
        EXPECT_EQ(Tesk::Utils::GetLang(Tesk::KLHelpUtils::SystemLanguage(), levelName),
                  levelName.at(c.code));
    }
    loc.clear();
}

// Encoding and modifier do not count: "zh_TW.Big5@stroke" gives Traditional Chinese from "zh_TW"
// alone. A dash works like an underscore, and "zh" without a region stays the general Chinese.
TEST(SystemLanguage, LocaleNames) {
    struct Case {
        const char* name;
        std::optional<SystemLanguage> language;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"zh_TW.Big5@stroke", SystemLanguage::ChineseTraditional},
        {"zh-CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"ko", SystemLanguage::Korean},
        {"de_DE@euro", SystemLanguage::German},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::platform::languageFromLocaleName(c.name), c.language) << c.name;
}
