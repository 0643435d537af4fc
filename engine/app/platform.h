// What the device tells: where to keep files, who we are, which language the
// player uses, which kind of platform runs us. On a desktop these come from
// SDL; on Android from the same calls through SDL's Android port.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::platform {

enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Russian,
    Portuguese,
    Italian,
    Indonesian,
    Thai,
    Spanish,
    Polish,
    English,
};
const char* languageName(SystemLanguage language);

enum class PlatformKind { Desktop, Android };

// Set once at start-up from the project settings. The id names the data
// folder and keys the saves, so it must be one plain folder name
// (files::isPlainName); any other is refused (false, logged) and the id
// stays as it was.
bool setPackageId(std::string id);
const std::string& packageId();

// The folder for saves and preferences (SDL's preference path for the
// package, which follows XDG_DATA_HOME on Linux). Created when missing.
// Empty when it cannot be made or written (logged once): callers then save
// nothing rather than write anywhere else.
std::filesystem::path persistentDataPath();
// Tests and tools point it elsewhere; an empty path goes back to SDL's.
void setPersistentDataPath(std::filesystem::path path);

// The first of the user's preferred locales; anything not listed is English.
SystemLanguage systemLanguage();
// Tests and screenshot runs fix the language; nullopt goes back to the device's.
void setSystemLanguageOverride(std::optional<SystemLanguage> language);
// "zh", "CN" -> ChineseSimplified; "zh", "TW"/"HK"/"MO" -> ChineseTraditional; ...
SystemLanguage languageFromLocale(std::string_view language, std::string_view country);
// A POSIX locale name, "ja_JP.UTF-8" -> Japanese; nullopt for "", "C" and "POSIX".
std::optional<SystemLanguage> languageFromLocaleName(std::string_view name);

PlatformKind platformKind();
bool touchSupported();

// Opens http(s) and store links in the system browser; any other scheme is
// refused (the text may come from content tables).
bool openUrl(std::string_view url);
void showMessageBox(std::string_view title, std::string_view text);

// Windowless runs show nothing: boxes and links are only logged.
void setHeadless(bool headless);
bool headless();

}  // namespace eng::platform
