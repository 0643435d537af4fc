/*
 * Reads the game-wide settings from JSON and serves them from one process-wide cache. The first
 * Get loads the asset, hands its text to Parse and stores the result; Set replaces or empties the
 * same cache. Parse checks each member on its own, so a bad value costs only that member, and then
 * brings the chapter count and default chapter into range. Get should first run once a world
 * exists, since defaults cached without one stay until Set.
 */
#include "game/flow/kl_config.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace Tesk {

namespace {
// Empty until the first Get or Set, and again after Set(nullptr), which makes the next Get load
// afresh.
std::optional<KLConfig>& cached() {
    static std::optional<KLConfig> c;
    return c;
}

// Whether the member's value has the setting's type and a number fits it
// (3.5 is no count, 1e300 no float).
template <class T>
bool fits(const eng::Json& v) {
    // bool is itself an integral type, so it must be tested before the integral branch. For int,
    // 3000000000 fails the range test there.
    if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        return v.is_string();
    else if constexpr (std::is_integral_v<T>)
        return v.is_number_integer() && v.get<double>() >= std::numeric_limits<T>::min() &&
               v.get<double>() <= std::numeric_limits<T>::max();
    else
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<T>::max();
}

template <class T>
bool readMember(const eng::Json& j, const char* name, T& out, const std::string& file) {
    auto it = j.find(name);
    // An absent member is no error: out keeps the value it came with.
    if (it == j.end()) return true;
    if (!fits<T>(*it)) {
        eng::log::error("KLConfig: ", file, ": member \"", name,
                        "\" has the wrong type or is out of range; default kept");
        return false;
    }
    out = it->template get<T>();
    return true;
}
}  // namespace

bool KLConfig::Parse(const std::string& text, const std::string& name, KLConfig& out) {
    eng::Json j;
    std::string why;
    if (!eng::parseJsonText(text, j, why) || !j.is_object()) {
        eng::log::error("KLConfig: ", name, " is not a JSON object",
                        why.empty() ? "" : " (" + why + ")", "; defaults used");
        return false;
    }
    // The &= form has no short circuit, so every member is read and every bad one logged even
    // after a failure.
    bool ok = true;
    ok &= readMember(j, "m_KLStageTransitionInterval", out.m_KLStageTransitionInterval, name);
    ok &= readMember(j, "m_AudioRootPath", out.m_AudioRootPath, name);
    ok &= readMember(j, "mTXAudio", out.mTXAudio, name);
    ok &= readMember(j, "mPickupAudio", out.mPickupAudio, name);
    ok &= readMember(j, "mBGMusic", out.mBGMusic, name);
    ok &= readMember(j, "mIsDialogRetract", out.mIsDialogRetract, name);
    ok &= readMember(j, "mDefaultCoins", out.mDefaultCoins, name);
    ok &= readMember(j, "mAnswerCoins", out.mAnswerCoins, name);
    ok &= readMember(j, "mSkipGameCoins", out.mSkipGameCoins, name);
    ok &= readMember(j, "mVedioCoins", out.mVedioCoins, name);
    ok &= readMember(j, "mProjCount", out.mProjCount, name);
    ok &= readMember(j, "mDefaultProjIndex", out.mDefaultProjIndex, name);
    ok &= readMember(j, "mPluginKey", out.mPluginKey, name);
    // Every per-chapter array has mProjCount entries and the default chapter
    // indexes them: keep both usable whatever the asset says.
    if (out.mProjCount < 1) {
        eng::log::error("KLConfig: ", name, ": mProjCount ", out.mProjCount, " is below 1; 1 used");
        out.mProjCount = 1;
        ok = false;
    }
    // Each chapter loads its own tables at start and keeps a save record.
    if (out.mProjCount > kMaxProjCount) {
        eng::log::error("KLConfig: ", name, ": mProjCount ", out.mProjCount, " is above ",
                        kMaxProjCount, "; ", kMaxProjCount, " used");
        out.mProjCount = kMaxProjCount;
        ok = false;
    }
    // Checked once the count is final: count 100 with index 70 becomes count 64, and 70, now
    // outside 0..63, becomes 0.
    if (out.mDefaultProjIndex < 0 || out.mDefaultProjIndex >= out.mProjCount) {
        eng::log::error("KLConfig: ", name, ": mDefaultProjIndex ", out.mDefaultProjIndex,
                        " is outside 0..", out.mProjCount - 1, "; 0 used");
        out.mDefaultProjIndex = 0;
        ok = false;
    }
    return ok;
}

const KLConfig& KLConfig::Get() {
    auto& c = cached();
    if (!c) {
        KLConfig config;
        std::shared_ptr<eng::TextAsset> text;
        if (eng::World* w = eng::World::current())
            text = w->resources().load<eng::TextAsset>("KLConfig");
        // The result of Parse is ignored because config stays usable either way: a refused member
        // keeps its default.
        if (text)
            Parse(text->text, text->name, config);
        else
            eng::log::error(
                "KLConfig: the settings resource \"KLConfig\" is missing; defaults used");
        c = config;
    }
    return *c;
}

// Resetting destroys the stored settings, so no reference from Get may be held across
// Set(nullptr).
void KLConfig::Set(const KLConfig* config) {
    if (config)
        cached() = *config;
    else
        cached().reset();
}

}  // namespace Tesk
