// Fixed texts of the interface (button captions, the consent wording, ...) by
// term, in every language the game ships. Texts that come from content tables
// carry their own language maps and do not go through here.
//
//   {"fallback": "en",
//    "languages": {"en": ["English"], "zh-cn": ["Chinese", "ChineseSimplified"], ...},
//    "terms": {"Title/Play": {"en": "Play", "zh-cn": "开始", ...}, ...}}
//
// `languages` maps each text code to the device languages it serves (the
// names of eng::platform::languageName); a device language no code claims
// reads the fallback.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/json_fwd.h"
#include "engine/core/signal.h"

namespace eng {

class Resources;

class Localization {
public:
    static Localization& shared();

    // Replaces what was loaded. On a bad file the message names the file and
    // the place, and what could be read is kept.
    bool load(Resources& resources, std::string_view path);
    bool loadJson(const Json& json, std::string_view file);
    void clear();

    // The code texts are read in: the one set, else the device's.
    std::string language() const;
    // "" follows the device again. Listeners hear of the change.
    void setLanguage(std::string code);

    // The text of a term in the current language; the fallback language's
    // when that one lacks it; the term itself (said once) when it is unknown.
    std::string text(std::string_view term) const;
    std::string textIn(std::string_view term, std::string_view code) const;
    bool has(std::string_view term) const { return terms_.count(std::string(term)) > 0; }

    std::vector<std::string> codes() const;
    const std::string& fallback() const { return fallback_; }
    // "term: code" for every term that lacks a language, for content checks.
    std::vector<std::string> gaps() const;

    Signal<> changed;

private:
    std::string fallback_ = "en";
    std::string chosen_;
    std::map<std::string, std::vector<std::string>> languages_;  // code -> device languages
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_;
    mutable std::set<std::string, std::less<>> reported_;
};

// Keeps the text of a text component on its object (anything that holds a
// text) in the current language.
class LocalizedText : public Component {
public:
    std::string term;
    void refresh();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int listener_ = 0;
};

void registerLocalizationTypes();

}  // namespace eng
