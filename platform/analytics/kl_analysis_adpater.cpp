/*
 * Forwards custom events and the begin, completion and failure of missions to the bridge's
 * analytics plug-in. The plug-in is fetched anew for each call and not kept, so one that appears
 * later is used from then on; while there is none, events are dropped.
 */
#include "platform/analytics/kl_analysis_adpater.h"

#include "platform/bridge/vt_plugin_sdk_mgr.h"

namespace Tesk {

using Vantor::VTPluginSDKMgr;

void KLAnalysisAdpater::CustomEvent(const std::string& eventID,
                                    const std::map<std::string, Vantor::VTBox>& parameters) {
    if (auto* p = VTPluginSDKMgr::VTAnalysisPlugin()) p->CustomEvent(eventID, parameters);
}

void KLAnalysisAdpater::onBegin(const std::string& missionID) {
    if (auto* p = VTPluginSDKMgr::VTAnalysisPlugin()) p->onBegin(missionID);
}

void KLAnalysisAdpater::onCompleted(const std::string& missionID) {
    if (auto* p = VTPluginSDKMgr::VTAnalysisPlugin()) p->onCompleted(missionID);
}

void KLAnalysisAdpater::onFaild(const std::string& missionID, const std::string& cause) {
    if (auto* p = VTPluginSDKMgr::VTAnalysisPlugin()) p->onFaild(missionID, cause);
}

}  // namespace Tesk
