/*
 * Builds the desktop plug-in settings on the first call and hands the same constant object to
 * later callers. Values present in the JSON replace the defaults that the struct's members start
 * with.
 */
#include "platform/bridge/desktop/vt_desktop_plugin_cfg.h"

#include "engine/core/json.h"
#include "engine/core/json_asset.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace Vantor {

const VTDesktopPluginCfg& VTDesktopPluginCfg::Get() {
    // The first call settles the result for the process: made while no world is current, it fixes
    // the defaults.
    static const VTDesktopPluginCfg cfg = [] {
        VTDesktopPluginCfg c;
        eng::World* w = eng::World::current();
        auto asset = w ? w->resources().load<eng::JsonAsset>("VTDesktopPluginCfg") : nullptr;
        if (!asset) return c;
        const eng::Json& j = asset->json;
        try {
            c.m_ChannelName = j.value("m_ChannelName", c.m_ChannelName);
            c.m_VideoSeconds = j.value("m_VideoSeconds", c.m_VideoSeconds);
            c.m_InterstitialSeconds = j.value("m_InterstitialSeconds", c.m_InterstitialSeconds);
            c.m_AnalyticsMaxBytes = j.value("m_AnalyticsMaxBytes", c.m_AnalyticsMaxBytes);
            c.m_AnalyticsFile = j.value("m_AnalyticsFile", c.m_AnalyticsFile);
        } catch (const std::exception& e) {
            eng::log::error(asset->file, ": ", e.what(),
                            "; the desktop plug-in keeps its defaults");
            // A fresh object, because c may already hold values read before the one that threw.
            return VTDesktopPluginCfg{};
        }
        return c;
    }();
    return cfg;
}

}  // namespace Vantor
