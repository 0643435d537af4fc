// Settings of the desktop stand-ins, from the resource "VTDesktopPluginCfg".
#pragma once

#include <string>

namespace Vantor {

struct VTDesktopPluginCfg {
    std::string m_ChannelName = "default";  // the store channel a desktop build reports
    float m_VideoSeconds = 5;               // a rewarded video pays after this long
    float m_InterstitialSeconds = 1;        // an interstitial closes itself after this long
    long m_AnalyticsMaxBytes = 256 * 1024;  // the analytics file is rotated past this size
    std::string m_AnalyticsFile = "analytics.jsonl";

    // Read once; a missing or malformed resource is logged and the defaults stand.
    static const VTDesktopPluginCfg& Get();
};

}  // namespace Vantor
