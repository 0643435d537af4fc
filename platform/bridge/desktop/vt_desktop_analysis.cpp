/*
 * Turns analytics calls into lines of text on disk. An event method starts from record(), which
 * stamps time and kind, adds its own fields and hands the dumped object to append(). That step
 * checks the size limit, rotates the file if needed and writes. The file is opened afresh for each
 * line, so nothing stays open between events.
 */
#include "platform/bridge/desktop/vt_desktop_analysis.h"

#include <chrono>
#include <fstream>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "platform/bridge/vt_analysis_value.h"

namespace Vantor {

namespace {
eng::Json record(const char* kind) {
    using namespace std::chrono;
    eng::Json j;
    // Wall-clock milliseconds, so times in the file can step back when the system clock is
    // changed.
    j["time"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    j["kind"] = kind;
    return j;
}
}  // namespace

VTAnalysisPluginDesktop::VTAnalysisPluginDesktop(std::filesystem::path file, long maxBytes)
    : m_file(std::move(file)), m_maxBytes(maxBytes) {}

void VTAnalysisPluginDesktop::append(const std::string& line) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_file, ec);
    // The 1 counts the newline. With a limit of 262144 and 262100 bytes on disk, a 43-character
    // line still fits exactly and a 44-character one rotates first. A file that does not exist yet
    // sets ec and skips the check.
    if (!ec && static_cast<long>(size + line.size() + 1) > m_maxBytes) {
        std::filesystem::path old = m_file;
        old += ".1";
        std::filesystem::rename(m_file, old, ec);
    }
    // Binary mode keeps the newline at one byte on Windows too, matching the size sum above.
    // Append mode creates a missing file but not a missing folder.
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out && !m_warned) {
        m_warned = true;  // said once: analytics never stop the game
        eng::log::warn("analytics: cannot write ", m_file.string());
    }
}

void VTAnalysisPluginDesktop::CustomEvent(const std::string& eventID,
                                          const VTAnalysisParams& parameters) {
    eng::Json j = record("CustomEvent");
    j["event"] = eventID;
    if (!parameters.empty()) {
        eng::Json params = eng::Json::object();
        for (auto& [key, value] : parameters) {
            VTAnalysisValue v;
            // A value that cannot be written loses its key, not the whole event. If all are
            // dropped, "params" is still written as an empty object.
            if (!analysisValue(value, eventID, key, v)) continue;
            if (v.isText)
                params[key] = v.text;
            else
                params[key] = v.number;
        }
        j["params"] = std::move(params);
    }
    append(j.dump());
}

void VTAnalysisPluginDesktop::onBegin(const std::string& missionID) {
    eng::Json j = record("onBegin");
    j["mission"] = missionID;
    append(j.dump());
}

void VTAnalysisPluginDesktop::onCompleted(const std::string& missionID) {
    eng::Json j = record("onCompleted");
    j["mission"] = missionID;
    append(j.dump());
}

void VTAnalysisPluginDesktop::onFaild(const std::string& missionID,
                                      const std::string& failedCause) {
    eng::Json j = record("onFaild");
    j["mission"] = missionID;
    j["cause"] = failedCause;
    append(j.dump());
}

}  // namespace Vantor
