// The game-wide settings asset "KLConfig", read once from the content root.
#pragma once

#include <string>

namespace Tesk {

struct KLConfig {
    float m_KLStageTransitionInterval = 8.55f;
    std::string m_AudioRootPath = "Audio/";
    std::string mTXAudio = "Ptx005";
    std::string mPickupAudio = "Pdj004";
    std::string mBGMusic = "BG1";
    bool mIsDialogRetract = true;
    int mDefaultCoins = 0;
    int mAnswerCoins = 2;
    int mSkipGameCoins = 3;
    int mVedioCoins = 1;
    int mProjCount = 1;
    // The most chapters the game takes; a larger mProjCount is cut to it.
    static constexpr int kMaxProjCount = 64;
    int mDefaultProjIndex = 0;
    // The plug-in bridge's start-up key; kept in the settings, not the code.
    std::string mPluginKey;

    // Loaded from the resource "KLConfig" on first use, then kept. A missing or
    // malformed asset is logged and the defaults above stand.
    static const KLConfig& Get();
    // Tests and tools install their own settings (or forget them with nullptr).
    static void Set(const KLConfig* config);
    // Fills `out` from the JSON text; false with the reason logged.
    static bool Parse(const std::string& text, const std::string& name, KLConfig& out);
};

}  // namespace Tesk
