/*
 * Runs registered callbacks when Update is called, lowest priority number first, either each frame
 * or when a timer falls due. The Add methods funnel into addSchedule, which reuses the item
 * already held for the same owner and handler or appends a new one. m_lists owns the items, m_Alls
 * finds them by owner, and m_hot mirrors m_lists slot by slot for the walk, so the two must keep
 * the same order. Removing an item marks it and stops its calls; Update frees marked items after
 * its walk, so pointers stay valid during callbacks.
 */
#include "framework/schedule/vt_schedule.h"

#include <algorithm>

namespace Vantor {

namespace {
std::unique_ptr<VTSchedule>& holder() {
    static std::unique_ptr<VTSchedule> instance;
    return instance;
}
}  // namespace

VTSchedule& VTSchedule::SP() {
    auto& h = holder();
    if (!h) h = std::make_unique<VTSchedule>();
    return *h;
}

// The next SP() call builds an empty scheduler; references taken from SP() earlier dangle after
// this.
void VTSchedule::ResetSP() {
    holder().reset();
}

// ---- items -------------------------------------------------------------------

VTBasicSchedule::VTBasicSchedule(VTScheduleType type, const VTTarget& target, VTLoopHandler handler,
                                 int priority, bool pasued)
    : m_scheduleType(type),
      m_pasued(pasued),
      m_target(target),
      m_loopHandler(std::move(handler)),
      m_priority(priority),
      m_id(++Schedule_ID) {}

VTScheduleTimer::VTScheduleTimer(const VTTarget& target, VTLoopHandler handler, bool pasued,
                                 float interval, float delay, int repeat, int priority)
    : VTBasicSchedule(VTScheduleType::TIMER, target, std::move(handler), priority, pasued) {
    // m_owner is still null here, so this fills the fields without touching the call list;
    // addSchedule links the item afterwards.
    ResetTimer(pasued, interval, delay, repeat, priority);
}

void VTBasicSchedule::pasued(bool p) {
    m_pasued = p;
    // The walk reads the copy in m_hot, not this flag. A change made inside a callback still
    // counts this frame for items the walk has not reached.
    if (m_owner) m_owner->syncHot(*this);
}

void VTScheduleTimer::ResetTimer(bool pasued, float interval, float delay, int repeat,
                                 int priority) {
    m_pasued = pasued;
    m_interval = interval;
    m_delay = delay;
    m_repeat = repeat;
    m_priority = priority;
    m_useDelay = delay > 0;
    m_forever = repeat <= 0;
    m_elapsed = 0;
    // A callback may re-add its own timer: Update checks the count after the call and then sees a
    // fresh run.
    m_timerExecuted = 0;
    if (m_owner) m_owner->syncHot(*this);
}

void VTScheduleTimer::Update(float dlt) {
    const float before = m_elapsed;
    m_elapsed += dlt;
    // Timer callbacks are always given 0, not the frame's delta.
    if (m_useDelay) {
        if (m_elapsed >= m_delay) {
            // The delayed call counts towards m_repeat: with a delay of 2 and a repeat of 1, it
            // completes the timer.
            ++m_timerExecuted;
            m_elapsed = before;
            m_useDelay = false;
            if (m_loopHandler) m_loopHandler(0);
        }
    } else if (m_forever) {
        if (m_elapsed >= m_interval) {
            // The overshoot is dropped. With an interval of 1 and frames of 0.4, the sum reaches
            // 1.2 on the third frame, so calls come every 1.2.
            m_elapsed = 0;
            if (m_loopHandler) m_loopHandler(0);
        }
        return;
    } else if (m_elapsed >= m_interval) {
        ++m_timerExecuted;
        m_elapsed = 0;
        if (m_loopHandler) m_loopHandler(0);
    }
    // Checked after the callback, which may have reset or removed this timer. RemoveSchedule just
    // marks the item, so this object outlives the call.
    if (!m_forever && m_timerExecuted >= m_repeat && m_owner && m_target.address())
        m_owner->RemoveSchedule(m_loopHandler, m_target);
}

// ---- the list ----------------------------------------------------------------

VTSchedule::Hot VTSchedule::hotOf(const VTBasicSchedule& s) {
    const bool run = !s.m_pasued && !s.isDirty;
    const VTTarget* owner = s.m_target.tracked() ? &s.m_target : nullptr;
    if (s.m_scheduleType == VTScheduleType::TIMER) return {nullptr, nullptr, &s, owner, run};
    // Update takes a null thunk to mean that ref is a timer. An empty plain handler has a null
    // thunk too, so run must be false for it, or its ref, a handler, would be cast to an item.
    return {s.m_loopHandler.thunk(), s.m_loopHandler.boundObject(), &s.m_loopHandler, owner,
            run && static_cast<bool>(s.m_loopHandler)};
}

void VTSchedule::syncHot(const VTBasicSchedule& s) {
    if (s.m_hot >= 0 && static_cast<size_t>(s.m_hot) < m_hot.size()) m_hot[s.m_hot] = hotOf(s);
}

void VTSchedule::rebuildHot() {
    // Needed after a sort or erase of m_lists: slots are plain indices, and a stale one would make
    // syncHot overwrite another item's entry.
    m_hot.resize(m_lists.size());
    for (size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i]->m_hot = static_cast<int>(i);
        m_hot[i] = hotOf(*m_lists[i]);
    }
}

void VTSchedule::AddScheduleEntry(VTLoopHandler handler, const VTTarget& target, bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, DefaultEntryPriority, pasued,
                VTScheduleType::SCHEDULE);
}
void VTSchedule::AddScheduleEntry(VTLoopHandler handler, const VTTarget& target, int priority,
                                  bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, priority, pasued, VTScheduleType::SCHEDULE);
}
void VTSchedule::AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                                  bool pasued) {
    addSchedule(std::move(handler), target, interval, 0, -1, DefaultTimerPriority, pasued,
                VTScheduleType::TIMER);
}
void VTSchedule::AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                                  int priority, bool pasued) {
    addSchedule(std::move(handler), target, interval, 0, -1, priority, pasued,
                VTScheduleType::TIMER);
}
void VTSchedule::AddScheduleTimer(VTLoopHandler handler, const VTTarget& target, float interval,
                                  float delay, int repeat, int priority, bool pasued) {
    addSchedule(std::move(handler), target, interval, delay, repeat, priority, pasued,
                VTScheduleType::TIMER);
}
void VTSchedule::AddScheduleRender(VTLoopHandler handler, const VTTarget& target, bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, VTScheduleRender::RENDER_PRIORITY, pasued,
                VTScheduleType::RENDER);
}

VTBasicSchedule* VTSchedule::find(const VTLoopHandler& handler, const VTTarget& target) const {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return nullptr;
    const auto& mine = it->second;
    // Marked items are found too, so callers check isDirty; addSchedule relies on this to bring
    // one back.
    for (size_t i = mine.size(); i-- > 0;)
        if (mine[i]->m_loopHandler == handler) return mine[i];
    return nullptr;
}

const VTBasicSchedule* VTSchedule::Find(const VTLoopHandler& handler,
                                        const VTTarget& target) const {
    return find(handler, target);
}

void VTSchedule::addSchedule(VTLoopHandler handler, const VTTarget& target, float interval,
                             float delay, int repeat, int priority, bool pasued,
                             VTScheduleType type) {
    if (VTBasicSchedule* found = find(handler, target)) {
        if (found->isDirty) {
            // Adding again before the removal pass cancels the removal. The m_hot slot still says
            // not to run until pasued() or ResetTimer below refreshes it.
            found->isDirty = false;
            auto it = std::find(m_removeLists.begin(), m_removeLists.end(), found);
            if (it != m_removeLists.end()) m_removeLists.erase(it);
            --m_isRemoveDirty;
        }
        if (type != VTScheduleType::TIMER) {
            found->pasued(pasued);
            return;
        }
        if (auto* timer = dynamic_cast<VTScheduleTimer*>(found)) {
            // Compared before ResetTimer overwrites the old priority.
            if (timer->m_priority != priority) m_isSort = true;
            timer->ResetTimer(pasued, interval, delay, repeat, priority);
        } else {
            // The same handler as a plain entry: only its paused flag follows.
            found->pasued(pasued);
        }
        return;
    }
    std::unique_ptr<VTBasicSchedule> item;
    switch (type) {
        case VTScheduleType::TIMER:
            item = std::make_unique<VTScheduleTimer>(target, std::move(handler), pasued, interval,
                                                     delay, repeat, priority);
            break;
        case VTScheduleType::RENDER:
            item = std::make_unique<VTScheduleRender>(target, std::move(handler), pasued);
            break;
        default:
            item = std::make_unique<VTScheduleEntry>(target, std::move(handler), priority, pasued);
            break;
    }
    item->m_owner = this;
    // The item takes the same index in both lists: with three items held, it gets slot 3.
    item->m_hot = static_cast<int>(m_lists.size());
    m_hot.push_back(hotOf(*item));
    m_Alls[target].push_back(item.get());
    m_lists.push_back(std::move(item));
    m_isSort = true;
}

void VTSchedule::PauseShcedule(const VTLoopHandler& handler, const VTTarget& target) {
    VTBasicSchedule* s = find(handler, target);
    if (s && !s->isDirty) s->pasued(true);
}

void VTSchedule::ResumeShcedule(const VTLoopHandler& handler, const VTTarget& target) {
    VTBasicSchedule* s = find(handler, target);
    if (s && !s->isDirty) s->pasued(false);
}

void VTSchedule::markRemoved(VTBasicSchedule& s) {
    m_removeLists.push_back(&s);
    // Set before syncHot, because hotOf reads it to clear run; the item is then skipped even if
    // its turn this frame is still to come.
    s.isDirty = true;
    syncHot(s);
    ++m_isRemoveDirty;
}

void VTSchedule::RemoveSchedule(const VTLoopHandler& handler, const VTTarget& target) {
    VTBasicSchedule* s = find(handler, target);
    if (s && !s->isDirty) markRemoved(*s);
}

void VTSchedule::RemoveAllSchedule(const VTTarget& target) {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return;
    auto& mine = it->second;
    for (size_t i = mine.size(); i-- > 0;)
        if (!mine[i]->isDirty) markRemoved(*mine[i]);
}

void VTSchedule::Update(float dlt) {
    // A nested walk could free items that the outer one is still using.
    if (m_updating > 0) return;
    ++m_updating;
    if (m_isSort) {
        m_isSort = false;
        // Stable, so equal priorities keep a fixed order from run to run.
        std::stable_sort(m_lists.begin(), m_lists.end(), [](const auto& a, const auto& b) {
            // Highest first, because the walk starts at the back. A and B added at 500 and a
            // render item at 5000 sort to render, A, B and run as B, A, render: among equals, the
            // latest added goes first.
            return a->m_priority > b->m_priority;
        });
        rebuildHot();
    }
    // Lowest priority first; items appended by callbacks wait for the next frame.
    for (size_t i = m_hot.size(); i-- > 0;) {
        const Hot h = m_hot[i];  // a copy: callbacks may append to the list
        if (!h.run) continue;
        m_runLen = static_cast<int>(i);
        m_runSchedule = m_lists[i].get();
        // An owner destroyed without removing its items: its handler would
        // reach freed memory. The item goes in this frame's removal pass.
        if (h.owner && !h.owner->alive()) {
            markRemoved(*m_runSchedule);
            continue;
        }
        // Plain entries call their handler straight away; timers keep their step.
        if (h.call)
            h.call(h.object, *static_cast<const VTLoopHandler*>(h.ref), dlt);
        else
            static_cast<VTBasicSchedule*>(const_cast<void*>(h.ref))->Update(dlt);
    }
    m_runSchedule = nullptr;
    if (m_isRemoveDirty > 0) {
        m_runLists.swap(m_removeLists);
        for (size_t i = m_runLists.size(); i-- > 0;) {
            VTBasicSchedule* s = m_runLists[i];
            // Must come before Destroy, which clears the target used as the key. A destroyed
            // owner's key still matches, since VTTarget compares weak_ptr ownership, which
            // outlasts the object.
            auto it = m_Alls.find(s->m_target);
            if (it == m_Alls.end()) continue;
            auto& mine = it->second;
            if (auto at = std::find(mine.begin(), mine.end(), s); at != mine.end()) mine.erase(at);
            if (mine.empty()) m_Alls.erase(it);
            // Releases the handler now; the sweep below frees the item once its raw pointer has
            // left m_Alls.
            s->Destroy();
        }
        // One order-preserving sweep frees every item whose removal was applied.
        std::erase_if(m_lists,
                      [](const std::unique_ptr<VTBasicSchedule>& s) { return s->isDirty; });
        // Erasing shifts the indices, and old slots would still point into freed items.
        rebuildHot();
        m_runLists.clear();
        m_removeLists.clear();
        m_isRemoveDirty = 0;
    }
    --m_updating;
}

}  // namespace Vantor
