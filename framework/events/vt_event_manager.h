// The event bus: senders fire a string tag with boxed arguments; handlers are
// registered per (tag, target) and run at once, newest registration first.
// Removals are only marked while handlers run and applied by Update(), which
// the director calls once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/events/vt_box.h"
#include "framework/schedule/vt_target.h"

namespace Vantor {

using VTEventHandler = std::function<void(const std::string& tag, const VTEventArgs& args)>;

// One registration.
class VTEventEntry {
public:
    std::string tag;
    VTTarget target;
    VTEventHandler func;
    bool isDirty = false;

    void Init(const std::string& Tag, VTTarget Target, VTEventHandler Handler) {
        tag = Tag;
        target = std::move(Target);
        func = std::move(Handler);
    }
    void Destory() {
        func = nullptr;
        isDirty = false;
    }
    void Execute(const VTEventArgs& args) const { func(tag, args); }
};

class VTEventManager {
public:
    using EntryPtr = std::shared_ptr<VTEventEntry>;
    using EntryList = std::vector<EntryPtr>;

    // The bus the director creates at start-up (made on first use otherwise).
    static VTEventManager& SP();
    // Ends the process-wide bus (director shut-down, tests).
    static void ResetSP();

    // A registration is kept until RemoveEvent/RemoveAllEvent for its target
    // and the next Update. Targets are usually `this`; one that derives from
    // eng::Trackable (components, panels, managers) is told apart from a later
    // object at the same address, and its handlers stop running once it is
    // destroyed (see VTTarget).
    void AddEvent(const std::string& tag, VTEventHandler handler, const VTTarget& target);
    void RemoveEvent(const std::string& tag, const VTTarget& target);
    void RemoveAllEvent(const VTTarget& target);
    void ExecuteEvent(const std::string& tag, const VTEventArgs& args = {});
    void Update();

    // Read-only views, for tests and tools.
    const EntryList* TagList(const std::string& tag) const;
    const EntryList* TargetList(const VTTarget& target) const;
    size_t PendingRemovals() const { return m_removeList.size(); }

    // The tag being fired on this thread (innermost), for argument messages.
    static const std::string* FiringTag();

private:
    static void swapRemove(EntryList& list, VTEventEntry* entry);
    void queueRemoval(const EntryPtr& entry);

    std::unordered_map<VTTarget, EntryList, VTTargetHash> m_targetMaps;
    std::unordered_map<std::string, EntryList> m_tagMaps;
    EntryList m_removeList;
    bool m_isRemoveDirty = false;
    EntryList* _runTagList = nullptr;
    EntryList* _runTargetList = nullptr;
    VTEventEntry* _runEntry = nullptr;
    int m_firing = 0;  // depth of ExecuteEvent; removal waits until no firing is running
};

}  // namespace Vantor
