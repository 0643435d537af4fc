/*
 * Loads the table of interface texts, picks the language and looks terms up in it. loadJson fills
 * the languages and terms and emits changed; setLanguage emits it too. Each enabled LocalizedText
 * listens to that signal on the shared instance and fetches its text again through text and
 * textIn. The lookups are const but remember which terms they have warned about, so a term drawn
 * over and over does not flood the log.
 */
#include "engine/loc/localization.h"

#include "engine/app/platform.h"
#include "engine/core/drawable_traits.h"
#include "engine/core/json_asset.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace eng {

Localization& Localization::shared() {
    static Localization instance;
    return instance;
}

bool Localization::load(Resources& resources, std::string_view path) {
    auto asset = resources.load<JsonAsset>(path);
    // A missing asset returns before loadJson clears anything, so the earlier texts stay in place.
    if (!asset) return false;
    return loadJson(asset->json, asset->file);
}

bool Localization::loadJson(const Json& json, std::string_view file) {
    clear();
    bool ok = true;
    // Reports a problem and makes the final result false, but does not stop the reading; the
    // caller decides whether to skip the entry.
    auto bad = [&](const std::string& where, const std::string& what) {
        log::error(file, ": ", where, ": ", what);
        ok = false;
    };
    if (!json.is_object()) {
        bad("top level", "expected an object with \"languages\" and \"terms\"");
        return false;
    }
    if (auto it = json.find("fallback"); it != json.end()) {
        if (it->is_string())
            fallback_ = it->get<std::string>();
        else
            bad("fallback", "expected a language code");
    }
    if (auto it = json.find("languages"); it != json.end() && it->is_object()) {
        for (auto& [code, devices] : it->items()) {
            // The code is entered before its device list is checked. With a bad list it still
            // counts as a known language for the terms below and for codes(), but no device
            // language leads to it.
            auto& list = languages_[code];
            if (!devices.is_array()) {
                bad("languages." + code, "expected a list of device languages");
                continue;
            }
            for (auto& d : devices) {
                if (d.is_string())
                    list.push_back(d.get<std::string>());
                else
                    bad("languages." + code, "expected names of device languages");
            }
        }
    } else {
        bad("languages", "expected an object from code to device languages");
    }
    if (auto it = json.find("terms"); it != json.end() && it->is_object()) {
        for (auto& [term, texts] : it->items()) {
            if (!texts.is_object()) {
                bad("terms." + term, "expected an object from language code to text");
                continue;
            }
            auto& entry = terms_[term];
            for (auto& [code, text] : texts.items()) {
                if (!text.is_string()) {
                    bad("terms." + term + "." + code, "expected a text");
                    continue;
                }
                // A text in an unlisted language is reported yet still stored, so textIn finds it
                // when asked for that code.
                if (!languages_.count(code))
                    bad("terms." + term + "." + code, "language not listed in \"languages\"");
                entry[code] = text.get<std::string>();
            }
        }
    } else {
        bad("terms", "expected an object from term to texts");
    }
    // This waits until the languages are read, as the fallback is read before them. It is skipped
    // when no language was loaded.
    if (!languages_.empty() && !languages_.count(fallback_))
        bad("fallback", "'" + fallback_ + "' is not listed in \"languages\"");
    changed.emit();
    return ok;
}

// The chosen language is deliberately not reset here, so it outlives a reload. Forgetting the
// reported terms lets the warnings appear again for the new table.
void Localization::clear() {
    fallback_ = "en";
    languages_.clear();
    terms_.clear();
    reported_.clear();
}

// A chosen code is returned as it is, even when the table does not list it. Otherwise the codes
// are tried in the map's sorted order, so if two claim the same device language, the
// alphabetically first one wins.
std::string Localization::language() const {
    if (!chosen_.empty()) return chosen_;
    const std::string device = platform::languageName(platform::systemLanguage());
    for (auto& [code, devices] : languages_)
        for (auto& d : devices)
            if (d == device) return code;
    return fallback_;
}

void Localization::setLanguage(std::string code) {
    // Setting the same code again emits nothing, which spares the listeners a needless refresh.
    if (code == chosen_) return;
    chosen_ = std::move(code);
    changed.emit();
}

std::string Localization::text(std::string_view term) const {
    return textIn(term, language());
}

// Looks in the asked language, then in the fallback. With "en" as fallback, a term that has only
// "en" gives the English text when asked for "zh-cn". An unknown term comes back as itself, while
// a known term without either text gives an empty string. Both cases share one set of reported
// terms, so a term is warned about once, whichever languages it is asked in.
std::string Localization::textIn(std::string_view term, std::string_view code) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) {
        if (reported_.insert(std::string(term)).second)
            log::warn("No fixed text for the term '", term, "'");
        return std::string(term);
    }
    if (auto t = it->second.find(std::string(code)); t != it->second.end()) return t->second;
    if (auto t = it->second.find(fallback_); t != it->second.end()) return t->second;
    if (reported_.insert(std::string(term)).second)
        log::warn("The term '", term, "' has no text in '", code, "' nor in '", fallback_, "'");
    return {};
}

std::vector<std::string> Localization::codes() const {
    std::vector<std::string> out;
    for (auto& [code, devices] : languages_) out.push_back(code);
    return out;
}

// Checks the stored texts directly and not through textIn, so a term that the fallback would cover
// is still listed.
std::vector<std::string> Localization::gaps() const {
    std::vector<std::string> out;
    for (auto& [term, texts] : terms_)
        for (auto& [code, devices] : languages_)
            if (!texts.count(code)) out.push_back(term + ": " + code);
    return out;
}

// ---- LocalizedText ----------------------------------------------------------

void LocalizedText::refresh() {
    // Without a term the component leaves the existing text alone and does not warn.
    if (term.empty()) return;
    if (auto* holder = object().get<TextHolder>())
        holder->setHeldText(Localization::shared().text(term));
    else
        log::warn("LocalizedText on ", object().path(), " finds no text to fill");
}

void LocalizedText::onEnable() {
    // The listener captures this, so it must be disconnected in onDisable. The direct refresh
    // afterwards catches up on any language change that came while the component was disabled.
    listener_ = Localization::shared().changed.connect([this] { refresh(); });
    refresh();
}

void LocalizedText::onDisable() {
    Localization::shared().changed.disconnect(listener_);
}

void registerLocalizationTypes() {
    Types::add<LocalizedText>("LocalizedText").field("term", &LocalizedText::term);
}

}  // namespace eng
