// Analytics on a desktop: each event is one JSON line appended to a file in
// the data folder. Past the size limit the file becomes "<name>.1" (the
// older one goes), so the two never hold more than twice the limit.
#pragma once

#include <filesystem>

#include "platform/bridge/vt_system.h"

namespace Vantor {

class VTAnalysisPluginDesktop : public VTAnalysisPlugin {
public:
    VTAnalysisPluginDesktop(std::filesystem::path file, long maxBytes);
    void CustomEvent(const std::string& eventID, const VTAnalysisParams& parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& failedCause) override;
    const std::filesystem::path& File() const { return m_file; }

private:
    void append(const std::string& line);
    std::filesystem::path m_file;
    long m_maxBytes;
    bool m_warned = false;
};

}  // namespace Vantor
