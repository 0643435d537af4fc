// A tiny deferred-execution table: a request for a tag runs its handler once
// in the next scheduler pass, however many times it was asked for.
#pragma once

#include <functional>
#include <vector>

#include "framework/events/vt_singleton.h"

namespace Vantor {

using SExecuteHandler = std::function<void()>;

class VTSchedule;

class VTExecuteMgr : public VTSingleton<VTExecuteMgr> {
public:
    // Registers `update` as a per-frame entry (priority 500) on `schedule`,
    // the director's scheduler unless told otherwise.
    void Init(int total, VTSchedule* schedule = nullptr);
    void RegisterHandler(int tag, SExecuteHandler handler);
    void RemoveHandler(int tag);
    void ExecuteHandler(int tag);
    void ExecuteImmediateHandler(int tag);
    void CancelHandler(int tag);
    void update(float dlt);

    bool IsPending(int tag) const { return valid(tag) && m_tagList[tag]; }
    int PendingCount() const { return m_isDirty; }

private:
    bool valid(int tag) const { return tag >= 0 && tag < m_total; }

    std::vector<SExecuteHandler> m_exeList;
    std::vector<bool> m_tagList;
    int m_isDirty = 0;
    int m_index = 0;
    int m_total = 0;
};

}  // namespace Vantor
