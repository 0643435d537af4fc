// The bridge's start-up: the system for this machine, its three encrypted
// configurations, and the ad and analytics adapters of the game's facades.
#pragma once

#include <string>

#include "framework/storage/vt_encrypt.h"

namespace Tesk {

class KLPluginSDKUtil {
public:
    static constexpr const char* OtherSDKCfg = "VTOtherSDKCfg";
    static constexpr const char* AnalyticsCfg = "VTAnalyticsCfg";
    static constexpr const char* ADSCfg = "VTADSCfg";

    // Called once by the game's start-up with its key. Advertising starts
    // 0.1 s later, on the director.
    static void Init(const std::string& key);
    // The ad set-up itself (what the delayed step runs).
    static void InitADS();
    // Forgets the system, the adapters and the unit ids (tests, tools).
    static void Shutdown();
    // True when the device's plug-in is used (a Java VM was handed over).
    static bool OnAndroid();

private:
    // The plain text of a configuration resource; none when it is missing
    // or cannot be decrypted with the key (that is logged).
    static bool readConfig(const char* name, std::string& out);
    static inline Vantor::VTBytes s_key;
};

}  // namespace Tesk
