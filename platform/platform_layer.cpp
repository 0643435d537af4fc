/*
 * Connects the game's start-up and message hooks to the plug-in bridge, and registers the layer's
 * component types and a replay condition. The hooks are small forwarding functions that look up
 * the bridge's system, plug-in or dialog manager when they are called, not when they are
 * installed. They can therefore be set before the bridge is initialised.
 */
#include "platform/platform_layer.h"

#include "engine/app/preferences.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/replay/conditions.h"
#include "game/flow/launch.h"
#include "game/flow/platform_facades.h"
#include "platform/analytics/channel_manager.h"
#include "platform/bridge/desktop/vt_stand_in_ad.h"
#include "platform/bridge/kl_plugin_sdk_util.h"
#include "platform/bridge/vt_dialog_manager.h"
#include "platform/bridge/vt_plugin_sdk_mgr.h"

namespace Tesk {

void registerPlatformTypes() {
    using Vantor::VTPluginSDKMgr;
    JPlatformHooks& hooks = JPlatformHooks::Get();
    hooks.initBridge = [](const std::string& key) { KLPluginSDKUtil::Init(key); };
    hooks.agreeUserAgreement = [] { VTPluginSDKMgr::AgreeUserAgreement(); };
    hooks.callCustomMethod = [](const std::string& sdk, const std::string& method,
                                const std::vector<std::string>& args) {
        // The getter can give null, and the call is then dropped silently. An empty argument list
        // is passed on as a null pointer, so a plug-in must test the pointer before reading it.
        if (auto* other = VTPluginSDKMgr::VTOtherSDKPlugin())
            other->CustomMethod(sdk, method, args.empty() ? nullptr : &args);
    };
    hooks.channelName = [] { return VTPluginSDKMgr::ChannelName(); };
    hooks.showDialogClose = [](const std::string& title, const std::string& msg,
                               const std::string& close) {
        // Without a running world there is no manager and the message is not shown. The returned
        // box is ignored, so this caller never learns of the answer.
        if (auto* boxes = Vantor::VTDialogManager::SP()) boxes->ShowDialogClose(title, msg, close);
    };
    Launch::initChannel = [](const char* table) { VTChannel::ChannelManager::SP().Init(table); };

    eng::Types::add<Vantor::VTDialogManager>("VTDialogManager");
    eng::Types::add<Vantor::VTStandInAd>("VTStandInAd");
    VTChannel::registerChannelTypes();

    // pref {key, value}: the preference store holds that integer (chapter unlocks).
    eng::replay_conditions::add(
        "pref", [](const eng::Json& args, std::string& error) -> eng::Condition {
            // The order matters: the object test precedes the key lookups, and each contains()
            // guards the indexing after it.
            if (!args.is_object() || !args.contains("key") || !args["key"].is_string() ||
                !args.contains("value") || !args["value"].is_number_integer()) {
                error = "pref needs \"key\" (a string) and \"value\" (an integer)";
                return {};
            }
            const std::string key = args["key"].get<std::string>();
            const int value = args["value"].get<int>();
            // Key and value are captured by copy, so the condition does not depend on args later.
            // The preference is read anew at each evaluation, and an unset key counts as 0. With
            // value 3 and 1 stored under "k", it fails with "k is 1".
            return [key, value](eng::World&) -> eng::ConditionResult {
                const int have = eng::Preferences::shared().getInt(key, 0);
                if (have == value) return {true, {}};
                return {false, key + " is " + std::to_string(have)};
            };
        });
}

}  // namespace Tesk
