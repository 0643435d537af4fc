/*
 * Answers the engine's questions about the device: data folder, language, kind of platform, links
 * and message boxes. The answers rest on a few process-wide variables that setters change, with
 * SDL asked for the rest. The package id should be set before the data folder is first asked for,
 * because the folder found is cached until the id or the override changes. Language goes from an
 * override, through the locale variables on a desktop, to SDL's preferred list, with both of the
 * latter ending in languageFromLocale.
 */
#include "engine/app/platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng::platform {
namespace {
std::string gPackageId = "com.example.game";
std::filesystem::path gDataPath;
// The folder SDL gave for the package, once asked; empty when none can be
// written. Asked again after the package changes.
std::optional<std::filesystem::path> gChosenPath;
// Starts true, so links and boxes are only logged until setHeadless(false) is called.
bool gHeadless = true;

std::string lower(std::string_view s) {
    std::string out(s);
    // Goes through unsigned char because std::tolower is undefined for the negative values that
    // bytes above 127 can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

const char* languageName(SystemLanguage l) {
    // Indexed by the enum's value, so the names must stay in the order of SystemLanguage. A new
    // language has to go into both at the same place.
    static constexpr const char* kNames[] = {"Chinese",
                                             "ChineseSimplified",
                                             "ChineseTraditional",
                                             "Japanese",
                                             "Korean",
                                             "French",
                                             "German",
                                             "Russian",
                                             "Portuguese",
                                             "Italian",
                                             "Indonesian",
                                             "Thai",
                                             "Spanish",
                                             "Polish",
                                             "English"};
    return kNames[static_cast<int>(l)];
}

bool setPackageId(std::string id) {
    if (!files::isPlainName(id)) {
        log::error("applicationIdentifier \"", id,
                   "\" is not a plain name (letters, digits, '.', '_', '-'); refused");
        return false;
    }
    // The cached folder was made for the old id. Setting the same id again keeps it, and so does
    // not repeat a logged failure.
    if (id != gPackageId) gChosenPath.reset();
    gPackageId = std::move(id);
    return true;
}
const std::string& packageId() { return gPackageId; }

std::filesystem::path persistentDataPath() {
    if (!gDataPath.empty()) {
        std::error_code ec;
        // Runs on each call, so an override folder that was deleted in between is made again.
        // Passing `ec` keeps a failure from throwing.
        std::filesystem::create_directories(gDataPath, ec);
        return gDataPath;
    }
    // An empty path inside the optional is also an answer, meaning no writable folder was found.
    // That is what keeps the error below from being logged on each call.
    if (gChosenPath) return *gChosenPath;
    // Saves never fall back to another folder (the working folder is where
    // the game was started from, not the player's): without a writable data
    // folder nothing is saved this session, and that is said once.
    std::string why;
    std::filesystem::path path;
    if (char* p = SDL_GetPrefPath("", gPackageId.c_str())) {
        path = p;
        // SDL hands over ownership of the string; the assignment above has already copied it.
        SDL_free(p);
        // SDL returning a path does not prove it can be written, for example when the folder
        // already exists as read-only.
        if (::access(path.c_str(), W_OK) != 0) why = path.string() + ": " + std::strerror(errno);
    } else {
        why = SDL_GetError();
    }
    if (!why.empty()) {
        log::error("No writable data folder (", why,
                   "); progress and settings will not be saved this session");
        path.clear();
    }
    gChosenPath = path;
    return path;
}

void setPersistentDataPath(std::filesystem::path path) {
    gDataPath = std::move(path);
    // Without this, going back to SDL's folder could return an answer cached before the override.
    gChosenPath.reset();
}

SystemLanguage languageFromLocale(std::string_view language, std::string_view country) {
    const std::string lang = lower(language), region = lower(country);
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo")
            return SystemLanguage::ChineseTraditional;
        if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
        // Chinese with no country, or with one not named above, stays unspecific.
        return SystemLanguage::Chinese;
    }
    // Indonesian appears twice because "in" is the older code for "id".
    static const std::pair<const char*, SystemLanguage> kMap[] = {
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"ru", SystemLanguage::Russian},    {"pt", SystemLanguage::Portuguese},
        {"it", SystemLanguage::Italian},    {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"th", SystemLanguage::Thai},
        {"es", SystemLanguage::Spanish},    {"pl", SystemLanguage::Polish},
    };
    for (auto& [code, l] : kMap)
        if (lang == code) return l;
    return SystemLanguage::English;
}

namespace {
std::optional<SystemLanguage> gLanguageOverride;
}

void setSystemLanguageOverride(std::optional<SystemLanguage> language) {
    gLanguageOverride = language;
}

std::optional<SystemLanguage> languageFromLocaleName(std::string_view name) {
    // Cuts off the encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW", which splits below into
    // "zh" and "TW" and gives ChineseTraditional. "C.UTF-8" becomes "C" and so names no language.
    name = name.substr(0, name.find_first_of(".@"));
    const std::string l = lower(name);
    if (l.empty() || l == "c" || l == "posix") return std::nullopt;
    const size_t sep = name.find_first_of("_-");
    if (sep == std::string_view::npos) return languageFromLocale(name, "");
    return languageFromLocale(name.substr(0, sep), name.substr(sep + 1));
}

SystemLanguage systemLanguage() {
    if (gLanguageOverride) return *gLanguageOverride;
    // SDL reads only LANG and LANGUAGE on a desktop; LC_ALL and LC_MESSAGES
    // override LANG for a program's texts, so they are asked first.
    if (platformKind() == PlatformKind::Desktop)
        for (const char* var : {"LC_ALL", "LC_MESSAGES"})
            if (const char* v = SDL_getenv(var))
                if (auto l = languageFromLocaleName(v)) return *l;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::English;
    SystemLanguage l = SystemLanguage::English;
    // A "C" locale names no language; the next preference may.
    for (SDL_Locale* it = locales; it->language; ++it) {
        const std::string code = lower(it->language);
        if (code == "c" || code == "posix") continue;
        // The first entry that names a language decides, even one that is not supported: "sv"
        // followed by "de" gives English, not German. The country may be null, which is passed on
        // as empty text.
        l = languageFromLocale(it->language, it->country ? it->country : "");
        break;
    }
    // SDL returns the list as one allocation, so a single free releases it with its strings.
    SDL_free(locales);
    return l;
}

PlatformKind platformKind() {
    return std::string_view(SDL_GetPlatform()) == "Android" ? PlatformKind::Android
                                                            : PlatformKind::Desktop;
}

bool touchSupported() {
    return platformKind() == PlatformKind::Android || SDL_GetNumTouchDevices() > 0;
}

bool openUrl(std::string_view url) {
    const std::string u(url);
    const std::string l = lower(u);
    const bool allowed =
        l.rfind("https://", 0) == 0 || l.rfind("http://", 0) == 0 || l.rfind("market://", 0) == 0;
    if (!allowed) {
        log::error("openUrl: refused '", u, "': only http, https and market links open");
        return false;
    }
    // Comes after the scheme check, so a headless run refuses the same links as a windowed one. An
    // accepted link counts as opened.
    if (gHeadless) {
        log::info("openUrl: ", u);
        return true;
    }
    if (SDL_OpenURL(u.c_str()) != 0) {
        log::error("openUrl: ", u, ": ", SDL_GetError());
        return false;
    }
    return true;
}

void showMessageBox(std::string_view title, std::string_view text) {
    const std::string t(title), m(text);
    // A headless run never reaches the SDL call. When the box cannot be shown, the text goes to
    // the log instead of being lost.
    if (gHeadless ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), nullptr) != 0)
        log::info("message box: ", t, ": ", m);
}

void setHeadless(bool h) {
    gHeadless = h;
}
bool headless() {
    return gHeadless;
}

}  // namespace eng::platform
