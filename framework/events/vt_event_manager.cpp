/*
 * Delivers tagged events to registered handlers and takes registrations out in a separate pass.
 * One shared entry sits in two lists, one found by tag for firing and one found by target for
 * removal, and both must change together. Removing marks the entry dirty and queues it;
 * ExecuteEvent skips dirty entries, and Update later unlinks them from both lists once no firing
 * is running. The argument readers at the end use the tag being fired to word their error
 * messages.
 */
#include "framework/events/vt_event_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Vantor {

namespace {
std::unique_ptr<VTEventManager>& holder() {
    static std::unique_ptr<VTEventManager> instance;
    return instance;
}
// A stack, because handlers may fire further events: while "A" fires "B" the top is "B", and it is
// "A" again once the inner firing returns.
thread_local std::vector<const std::string*> t_firing;
}  // namespace

VTEventManager& VTEventManager::SP() {
    auto& h = holder();
    if (!h) h = std::make_unique<VTEventManager>();
    return *h;
}

// References obtained from SP() dangle after this. The next SP() call makes a new bus without the
// earlier registrations.
void VTEventManager::ResetSP() {
    holder().reset();
}

const std::string* VTEventManager::FiringTag() {
    return t_firing.empty() ? nullptr : t_firing.back();
}

// A target has at most one entry per tag. Adding the same pair again while it is live changes
// nothing, and the new handler is dropped; to swap handlers, remove the old one and let Update run
// first.
void VTEventManager::AddEvent(const std::string& tag, VTEventHandler handler,
                              const VTTarget& target) {
    EntryList& mine = m_targetMaps[target];
    auto found =
        std::find_if(mine.rbegin(), mine.rend(), [&](const EntryPtr& e) { return e->tag == tag; });
    if (found == mine.rend()) {
        auto entry = std::make_shared<VTEventEntry>();
        entry->Init(tag, target, std::move(handler));
        m_tagMaps[tag].push_back(entry);
        mine.push_back(std::move(entry));
        return;
    }
    VTEventEntry& e = **found;
    if (e.isDirty) {
        // Revived before the removal pass: it keeps the handler it had.
        e.isDirty = false;
        auto it = std::find(m_removeList.begin(), m_removeList.end(), *found);
        if (it != m_removeList.end()) m_removeList.erase(it);
    }
}

void VTEventManager::RemoveEvent(const std::string& tag, const VTTarget& target) {
    auto t = m_targetMaps.find(target);
    if (t == m_targetMaps.end()) return;
    EntryList& mine = t->second;
    auto found =
        std::find_if(mine.rbegin(), mine.rend(), [&](const EntryPtr& e) { return e->tag == tag; });
    // An entry already marked must not be queued twice: the second pass over it could reach
    // swapRemove with a list of one, which erases without comparing and would take out a different
    // registration.
    if (found == mine.rend() || (*found)->isDirty) return;
    queueRemoval(*found);
}

void VTEventManager::queueRemoval(const EntryPtr& entry) {
    entry->isDirty = true;
    m_removeList.push_back(entry);
    m_isRemoveDirty = true;
}

void VTEventManager::RemoveAllEvent(const VTTarget& target) {
    auto t = m_targetMaps.find(target);
    if (t == m_targetMaps.end() || t->second.empty()) return;
    EntryList& mine = t->second;
    for (size_t i = mine.size(); i-- > 0;) {
        if (mine[i]->isDirty) continue;
        mine[i]->isDirty = true;
        m_removeList.push_back(mine[i]);
    }
    m_isRemoveDirty = true;
}

void VTEventManager::ExecuteEvent(const std::string& tag, const VTEventArgs& args) {
    auto t = m_tagMaps.find(tag);
    if (t == m_tagMaps.end()) return;
    // The list may grow while handlers run (the map node stays put); entries
    // appended now lie beyond the start index and wait for the next firing.
    const EntryList& list = t->second;
    ++m_firing;
    // Stores the address of the caller's string, which outlives the entry on the stack because it
    // is popped before this call returns.
    t_firing.push_back(&tag);
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        // Points at the entry itself, not at its slot in the list, so it stays valid when a
        // handler adds a registration and the vector reallocates.
        VTEventEntry* e = list[i].get();
        if (e->isDirty || !e->func) continue;
        // A destroyed target that never removed itself: its handler would
        // reach freed memory. Drop it with the next removal pass.
        if (!e->target.alive()) {
            queueRemoval(list[i]);
            continue;
        }
        e->func(e->tag, args);
    }
    t_firing.pop_back();
    --m_firing;
}

// Fills the hole with the last element, so order isn't kept: removing B from [A, B, C, D] leaves
// [A, D, C], and the next firing runs C, D, A. A list of one is emptied without comparing, so the
// caller must know the entry is in it.
void VTEventManager::swapRemove(EntryList& list, VTEventEntry* entry) {
    if (list.size() == 1) {
        list.erase(list.begin());
        return;
    }
    auto it =
        std::find_if(list.begin(), list.end(), [&](const EntryPtr& e) { return e.get() == entry; });
    if (it == list.end()) return;
    if (it != list.end() - 1) *it = list.back();
    list.pop_back();
}

void VTEventManager::Update() {
    // A handler that calls Update would free entries still being walked.
    if (!m_isRemoveDirty || m_firing > 0) return;
    for (size_t i = m_removeList.size(); i-- > 0;) {
        EntryPtr keep = m_removeList[i];
        _runEntry = keep.get();
        auto tagIt = m_tagMaps.find(_runEntry->tag);
        auto targetIt = m_targetMaps.find(_runEntry->target);
        if (tagIt == m_tagMaps.end() || targetIt == m_targetMaps.end()) continue;
        _runTagList = &tagIt->second;
        _runTargetList = &targetIt->second;
        // Taken before the removal: a count of 1 means the target's list is now empty and its map
        // node can go. Tag nodes stay, even when their list is empty.
        const size_t n = _runTargetList->size();
        swapRemove(*_runTargetList, _runEntry);
        swapRemove(*_runTagList, _runEntry);
        if (n == 1) m_targetMaps.erase(targetIt);
        _runEntry->Destory();
    }
    m_removeList.clear();
    m_isRemoveDirty = false;
    // These may still point into a map node erased above, so they don't outlive the pass.
    _runTagList = nullptr;
    _runTargetList = nullptr;
    _runEntry = nullptr;
}

const VTEventManager::EntryList* VTEventManager::TagList(const std::string& tag) const {
    auto t = m_tagMaps.find(tag);
    return t == m_tagMaps.end() ? nullptr : &t->second;
}

const VTEventManager::EntryList* VTEventManager::TargetList(const VTTarget& target) const {
    auto t = m_targetMaps.find(target);
    return t == m_targetMaps.end() ? nullptr : &t->second;
}

// ---- argument boxes ----------------------------------------------------------

std::string VTBox::TypeName() const {
    // The numbers follow the order of alternatives in VTBox::Value; reordering or inserting one
    // there means renumbering here.
    switch (value_.index()) {
        case 0:
            return "null";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "double";
        case 5:
            return "string";
        case 6:
            return "object";
        case 7:
            return "component";
        case 8:
            return "callback";
        default:
            return "record";
    }
}

eng::Object* VTEventArgs::GetObject(size_t i) const {
    const VTBox* b = At(i);
    // The type is tested apart from the pointer, so a box whose handle reads as null returns null
    // without a message, and only a missing or wrongly typed argument is logged.
    if (b && (std::holds_alternative<eng::Ref<eng::Object>>(b->value()) ||
              std::holds_alternative<eng::Ref<eng::Component>>(b->value())))
        return b->Object();
    detail::reportBadArgument(i, "object", b);
    return nullptr;
}

void detail::reportBadArgument(size_t index, std::string_view wanted, const VTBox* got) {
    const std::string* tag = VTEventManager::FiringTag();
    const std::string where = tag ? "event '" + *tag + "'" : std::string("event arguments");
    if (!got)
        eng::log::error(where, ": argument ", index, " is missing (wanted ", wanted, ")");
    else
        eng::log::error(where, ": argument ", index, " is ", got->TypeName(), ", not ", wanted);
}

}  // namespace Vantor
