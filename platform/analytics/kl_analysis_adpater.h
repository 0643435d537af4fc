// The analytics facade answered by the bridge's analytics plug-in.
#pragma once

#include "game/flow/platform_facades.h"

namespace Tesk {

class KLAnalysisAdpater : public IAnalysisAdapter {
public:
    void CustomEvent(const std::string& eventID,
                     const std::map<std::string, Vantor::VTBox>& parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& cause) override;
};

}  // namespace Tesk
