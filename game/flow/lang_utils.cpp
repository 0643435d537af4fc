/*
 * Maps the device language to one of five content codes and picks a text by such a code from a
 * table's language map. The two halves meet only in the code strings, so these must match the
 * map's keys.
 */
#include "game/flow/lang_utils.h"

#include "engine/core/log.h"

namespace Tesk {

std::string KLHelpUtils::LanguageCode(eng::platform::SystemLanguage language) {
    using L = eng::platform::SystemLanguage;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified:
            return "zh-cn";
        case L::ChineseTraditional:
            return "zh-hk";
        case L::Japanese:
            return "jp";
        case L::Korean:
            return "ko";
        default:
            return "en";
    }
}

std::string KLHelpUtils::SystemLanguage() {
    return LanguageCode(eng::platform::systemLanguage());
}

std::string Utils::GetLang(const std::string& code, const LangMap& map) {
    // Only the key's presence counts: an entry with an empty text is returned as it is. Asked for
    // "jp", a map with "ko" and "en" gives the "ko" text without a log line.
    if (auto it = map.find(code); it != map.end()) return it->second;
    if (auto it = map.find("ko"); it != map.end()) return it->second;
    if (auto it = map.find("en"); it != map.end()) {
        eng::log::warn("GetLang: no \"", code, "\" nor \"ko\" text; the \"en\" text is shown");
        return it->second;
    }
    eng::log::warn("GetLang: no \"", code, "\", \"ko\" nor \"en\" text; nothing is shown");
    return {};
}

}  // namespace Tesk
