/*
 * Collects requests by integer tag and runs the matching handlers in one scheduler pass.
 * ExecuteHandler sets a flag, and update walks the table in tag order, clearing and running what
 * is flagged. Init must come first: until then the table has no size and every tag is rejected.
 */
#include "framework/events/vt_execute_mgr.h"

#include "engine/core/log.h"
#include "framework/schedule/vt_schedule.h"

namespace Vantor {

void VTExecuteMgr::Init(int total, VTSchedule* schedule) {
    if (total < 0) total = 0;
    m_total = total;
    // Drops earlier handlers and requests, so handlers have to be registered after Init.
    m_exeList.assign(static_cast<size_t>(total), nullptr);
    m_tagList.assign(static_cast<size_t>(total), false);
    m_isDirty = 0;
    VTSchedule& s = schedule ? *schedule : VTSchedule::SP();
    s.AddScheduleEntry(VTLoopHandler::Bind(&VTExecuteMgr::update, this), this, 500, false);
}

// Tags outside the table are a caller's mistake: say so and do nothing.
#define VT_CHECK_TAG(tag)                                                           \
    if (!valid(tag)) {                                                              \
        eng::log::error("VTExecuteMgr: tag ", tag, " is outside 0..", m_total - 1); \
        return;                                                                     \
    }

void VTExecuteMgr::RegisterHandler(int tag, SExecuteHandler handler) {
    VT_CHECK_TAG(tag)
    m_exeList[tag] = std::move(handler);
}

void VTExecuteMgr::RemoveHandler(int tag) {
    VT_CHECK_TAG(tag)
    m_exeList[tag] = nullptr;
}

void VTExecuteMgr::ExecuteHandler(int tag) {
    VT_CHECK_TAG(tag)
    if (m_tagList[tag] || !m_exeList[tag]) return;
    m_tagList[tag] = true;
    ++m_isDirty;
}

void VTExecuteMgr::ExecuteImmediateHandler(int tag) {
    VT_CHECK_TAG(tag)
    if (SExecuteHandler h = m_exeList[tag]) h();
    m_tagList[tag] = false;
}

void VTExecuteMgr::CancelHandler(int tag) {
    VT_CHECK_TAG(tag)
    if (!m_tagList[tag]) return;
    m_tagList[tag] = false;
    --m_isDirty;
}

#undef VT_CHECK_TAG

void VTExecuteMgr::update(float) {
    if (m_isDirty <= 0) return;
    // Reset before the loop so that requests made by handlers count towards the next pass. If the
    // handler of tag 3 asks for tag 5, that runs in this pass; tag 1 waits for the next.
    m_isDirty = 0;
    for (m_index = 0; m_index < m_total; ++m_index) {
        if (!m_tagList[m_index]) continue;
        m_tagList[m_index] = false;
        // Runs a copy, so a handler may replace or remove itself while it is executing.
        if (SExecuteHandler h = m_exeList[m_index]) h();
    }
}

}  // namespace Vantor
