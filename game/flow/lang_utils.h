// Which of the five content languages the device reads, and the two look-up
// rules of the tables' language maps.
#pragma once

#include <string>

#include "engine/app/platform.h"
#include "game/flow/game_records.h"

namespace Tesk {

struct KLHelpUtils {
    // "zh-cn", "zh-hk", "jp", "ko" or "en", from the device's language.
    static std::string SystemLanguage();
    static std::string LanguageCode(eng::platform::SystemLanguage language);
};

struct Utils {
    // The text of `code`; else the Korean one; else the English one; else "".
    // The last two are logged: every table row is meant to carry all codes.
    static std::string GetLang(const std::string& code, const LangMap& map);
};

}  // namespace Tesk
