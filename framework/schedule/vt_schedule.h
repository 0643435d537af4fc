// The framework's per-frame call list. Callbacks registered under an owner
// run every frame or on a timer from the director's late-frame pump, in
// priority order; removals asked for from inside callbacks are deferred.
//
//   VTSchedule::SP().AddScheduleEntry(VTLoopHandler::Bind(&Bag::tick, this), this, false);
//   VTSchedule::SP().RemoveSchedule(VTLoopHandler::Bind(&Bag::tick, this), this);
//
// An item is (owner, handler); handlers compare as (function, bound object).
// An item is kept until it is removed (or its timer has run out) and the next
// Update; an owner that derives from eng::Trackable is told apart from a later
// object at the same address, and its items stop once it is destroyed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/schedule/vt_delegate.h"
#include "framework/schedule/vt_target.h"

namespace Vantor {

using VTLoopHandler = VTDelegate<void(float)>;

enum class VTScheduleType : int { SCHEDULE = 0, TIMER = 1, RENDER = 2 };

class VTSchedule;

class VTBasicSchedule {
public:
    static inline int Schedule_ID = 0;

    VTBasicSchedule(VTScheduleType type, const VTTarget& target, VTLoopHandler handler,
                    int priority, bool pasued);
    virtual ~VTBasicSchedule() = default;

    int ID() const { return m_id; }
    bool pasued() const { return m_pasued; }
    void pasued(bool p);
    int priority() const { return m_priority; }
    void priority(int p) { m_priority = p; }
    const VTLoopHandler& loopHandler() const { return m_loopHandler; }
    VTScheduleType type() const { return m_scheduleType; }
    const VTTarget& target() const { return m_target; }

    virtual void Update(float dlt) {
        if (m_loopHandler) m_loopHandler(dlt);
    }
    void Destroy() {
        m_target = {};
        m_loopHandler = {};
    }

protected:
    friend class VTSchedule;
    // What the per-frame walk reads comes first, so one cache line holds it.
    VTScheduleType m_scheduleType;
    bool m_pasued;

public:
    bool isDirty = false;

protected:
    VTTarget m_target;
    VTLoopHandler m_loopHandler;
    int m_priority;
    int m_id;
    VTSchedule* m_owner = nullptr;  // the scheduler the item lives in
    int m_hot = -1;                 // its slot in the scheduler's call list
};

class VTScheduleEntry final : public VTBasicSchedule {
public:
    VTScheduleEntry(const VTTarget& target, VTLoopHandler handler, int priority, bool pasued)
        : VTBasicSchedule(VTScheduleType::SCHEDULE, target, std::move(handler), priority, pasued) {}
};

class VTScheduleRender final : public VTBasicSchedule {
public:
    static constexpr int RENDER_PRIORITY = 5000;
    VTScheduleRender(const VTTarget& target, VTLoopHandler handler, bool pasued)
        : VTBasicSchedule(VTScheduleType::RENDER, target, std::move(handler), RENDER_PRIORITY,
                          pasued) {}
};

class VTScheduleTimer : public VTBasicSchedule {
public:
    VTScheduleTimer(const VTTarget& target, VTLoopHandler handler, bool pasued, float interval,
                    float delay, int repeat, int priority);
    void ResetTimer(bool pasued, float interval, float delay, int repeat, int priority);
    void Update(float dlt) override;

    float m_interval = 0;
    float m_delay = 0;
    int m_repeat = 0;
    bool m_useDelay = false;
    bool m_forever = false;
    float m_elapsed = 0;
    int m_timerExecuted = 0;
};

class VTSchedule {
public:
    static constexpr int DefaultEntryPriority = 500;
    static constexpr int DefaultTimerPriority = 1000;

    // The scheduler the director creates at start-up (made on first use otherwise).
    static VTSchedule& SP();
    static void ResetSP();

    VTSchedule() = default;
    VTSchedule(const VTSchedule&) = delete;
    VTSchedule& operator=(const VTSchedule&) = delete;

    void AddScheduleEntry(VTLoopHandler handler, const VTTarget& target, bool pasued);
    void AddScheduleEntry(VTLoopHandler handler, const VTTarget& target, int priority, bool pasued);
    void AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                          bool pasued);
    void AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                          int priority, bool pasued);
    void AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                          float delay, int repeat, int priority, bool pasued);
    void AddScheduleRender(VTLoopHandler handler, const VTTarget& target, bool pasued);

    void PauseShcedule(const VTLoopHandler& handler, const VTTarget& target);
    void ResumeShcedule(const VTLoopHandler& handler, const VTTarget& target);
    void RemoveSchedule(const VTLoopHandler& handler, const VTTarget& target);
    void RemoveAllSchedule(const VTTarget& target);

    void Update(float dlt);

    // Read-only views, for tests and tools.
    size_t Count() const { return m_lists.size(); }
    const VTBasicSchedule* Find(const VTLoopHandler& handler, const VTTarget& target) const;
    const std::vector<std::unique_ptr<VTBasicSchedule>>& Items() const { return m_lists; }

private:
    friend class VTBasicSchedule;
    friend class VTScheduleTimer;
    // The walk reads a compact copy of what it needs per item (call, bound
    // object, whether it runs), in the order of m_lists; items keep it current.
    struct Hot {
        VTLoopHandler::Thunk call;  // null: a timer, run through its Update
        void* object;
        const void* ref;        // the handler (plain items) or the item (timers)
        const VTTarget* owner;  // checked only when the owner is tracked
        bool run;
    };
    static Hot hotOf(const VTBasicSchedule& s);
    void syncHot(const VTBasicSchedule& s);
    void rebuildHot();

    void addSchedule(VTLoopHandler handler, const VTTarget& target, float interval, float delay,
                     int repeat, int priority, bool pasued, VTScheduleType type);
    VTBasicSchedule* find(const VTLoopHandler& handler, const VTTarget& target) const;
    void markRemoved(VTBasicSchedule& s);

    std::unordered_map<VTTarget, std::vector<VTBasicSchedule*>, VTTargetHash> m_Alls;
    std::vector<std::unique_ptr<VTBasicSchedule>> m_lists;
    std::vector<VTBasicSchedule*> m_removeLists;
    bool m_isSort = false;
    int m_isRemoveDirty = 0;
    int m_runLen = 0;
    VTBasicSchedule* m_runSchedule = nullptr;
    std::vector<VTBasicSchedule*> m_runLists;
    int m_updating = 0;  // depth of Update: a nested call does nothing
    std::vector<Hot> m_hot;
};

}  // namespace Vantor
