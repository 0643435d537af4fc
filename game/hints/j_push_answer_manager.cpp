/*
 * Tracks how far the player has come in the walkthrough table and which node's answer is on offer.
 * The manager receives "E_PushAnswer" with a solved node and hands it to the current strategy,
 * main line or side line, which moves the position in the shared AnswerData. The strategies hold
 * no position of their own and replace each other through SetNodeLine() when a side line begins or
 * ends. UpdateAnswerData() has to bind a saved record first; until then changes land in a
 * placeholder record.
 */
#include "game/hints/j_push_answer_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/flow/platform_facades.h"

namespace Tesk {

namespace {
bool contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

// ---- base ----

JAnswerNodeLineBase::JAnswerNodeLineBase(JPushAnswerManager* manager)
    : mJPushAnswerManager(manager) {}

// Fetched through the manager on each call, so a strategy follows the record when another one is
// bound.
AnswerData& JAnswerNodeLineBase::mAnswerData() const {
    return mJPushAnswerManager->answerData();
}
const AnswerTable& JAnswerNodeLineBase::table() const {
    return mJPushAnswerManager->Table();
}
// A node's group and side line are read from its first row. Null stands for a node that is not in
// the table or has no rows.
const AnswerVo* JAnswerNodeLineBase::firstRow(int node) const {
    auto it = table().find(node);
    return it == table().end() || it->second.empty() ? nullptr : &it->second.front();
}
bool JAnswerNodeLineBase::IsInGroupByIndex() const {
    const AnswerVo* r = firstRow(mAnswerData().index);
    return r && r->GroupID > 0;
}
bool JAnswerNodeLineBase::IsInSublineByIndex() const {
    const AnswerVo* r = firstRow(mAnswerData().index);
    return r && r->SublineID > 0;
}
// Lists every node of the group, solved or not, in table order, so calling it on a half-solved
// group would open its solved nodes again.
void JAnswerNodeLineBase::UpdatePartIndexList(int groupID) {
    std::vector<int> list;
    for (auto& [node, rows] : table())
        if (!rows.empty() && rows.front().GroupID == groupID) list.push_back(node);
    mAnswerData().partIndexList = std::move(list);
    mAnswerData().groupID = groupID;
}
void JAnswerNodeLineBase::UpdateSublineIndexList(int sublineID) {
    std::vector<int> list;
    for (auto& [node, rows] : table())
        if (!rows.empty() && rows.front().SublineID == sublineID) list.push_back(node);
    mAnswerData().sublineIndexList = std::move(list);
    mAnswerData().subLineID = sublineID;
}
namespace {
// Gives INT_MIN when nothing matches, so callers should pass an ID that exists in the table before
// adding 1 to the result.
int maxNodeWhere(const AnswerTable& t, auto&& pick) {
    int best = INT_MIN;
    for (auto& [node, rows] : t)
        if (!rows.empty() && pick(rows.front()))
            for (auto& r : rows) best = std::max(best, r.NodeID);
    return best;
}
}  // namespace
int JAnswerNodeLineBase::GetMaxNodeInGroup(int groupID) const {
    return maxNodeWhere(table(), [&](const AnswerVo& r) { return r.GroupID == groupID; });
}
int JAnswerNodeLineBase::GetMaxNodeInSubline(int sublineID) const {
    return maxNodeWhere(table(), [&](const AnswerVo& r) { return r.SublineID == sublineID; });
}
// The first node of the side line not yet completed. -1 means all are done, and also comes back
// for an empty list.
int JAnswerNodeLineBase::GetSublineHeadIndex() const {
    const AnswerData& d = mAnswerData();
    for (int node : d.sublineIndexList)
        if (!contains(d.sublineCompleteList, node)) return node;
    return -1;
}
void JAnswerNodeLineBase::setLabelAnswer(bool v) const {
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->IsLabelAnswer(v);
}
void JAnswerNodeLineBase::setSubline(bool v) const {
    // The record is the chapter's own, so this is the saved flag too.
    mAnswerData().isSubline = v;
}

// ---- main line ----

JAnswerMainLine::JAnswerMainLine(JPushAnswerManager* manager) : JAnswerNodeLineBase(manager) {
    setSubline(false);
    // An index still on a group node opens the whole group. Once a member is solved the index lies
    // past the group, so with an ungrouped node there the saved list of open members is kept.
    if (IsInGroupByIndex()) UpdatePartIndexList(firstRow(mAnswerData().index)->GroupID);
}

void JAnswerMainLine::PushAnswerFunc(const Vantor::VTEventArgs& args) {
    const int nodeID = args.GetInt(0);
    AnswerData& d = mAnswerData();
    const AnswerVo* row = firstRow(nodeID);
    // Nodes behind the position are old news, except members of the current group, which may be
    // solved in any order.
    if (nodeID < d.index && (!row || row->GroupID == 0 || row->GroupID != d.groupID)) return;
    if (!row) return;
    // A group node reported again after it was solved must not reopen the group.
    if (nodeID < d.index && !contains(d.partIndexList, nodeID)) return;
    if (contains(d.partIndexList, nodeID)) {
        // The index jumps past the group at the first solved member, and the list holds what is
        // still open. For group 3, 4, 5, solving 4 gives index 6 and the list 3, 5. This must come
        // before UpdatePartIndexList(), which overwrites groupID.
        d.index = GetMaxNodeInGroup(d.groupID) + 1;
        std::erase(d.partIndexList, nodeID);
        // A group that follows directly is opened only when this one has no open nodes left, since
        // there is a single list for both.
        if (IsInGroupByIndex() && d.partIndexList.empty())
            UpdatePartIndexList(firstRow(d.index)->GroupID);
        return;
    }
    // A node ahead of the position moves it there directly: at index 5, reporting 8 gives 9.
    // Members of a group still open are given up by the clearing below.
    d.index = nodeID + 1;
    d.partIndexList.clear();
    d.groupID = 0;
    if (IsInGroupByIndex()) UpdatePartIndexList(firstRow(d.index)->GroupID);
    if (IsInSublineByIndex()) {
        UpdateSublineIndexList(firstRow(d.index)->SublineID);
        JPushAnswerManager* m = mJPushAnswerManager;
        auto line = std::make_shared<JAnswerSubLine>(m);
        // Installed before UpdateAnswerLine(), because that call may install yet another strategy,
        // which a later SetNodeLine() would overwrite.
        m->SetNodeLine(line);
        // `this` may be the replaced strategy: the manager keeps it alive until
        // the push that called us returns, but nothing of it is used after here.
        line->UpdateAnswerLine();
    }
}

int JAnswerMainLine::GetAnswer() const {
    const AnswerData& d = mAnswerData();
    // Open group members come before the index: with index 6 and the list 3, 5 the answer is 3.
    return d.partIndexList.empty() ? d.index : d.partIndexList.front();
}

void JAnswerMainLine::UpdateLabelAnswer(int nodeID) {
    const AnswerData& d = mAnswerData();
    const bool groupMember = contains(d.partIndexList, nodeID);
    // The flag survives when the solved node is not the one on offer. With 3 and 5 open, solving 5
    // keeps it and solving 3 clears it. The check needs the position from before the push.
    const bool keep =
        (groupMember && nodeID != d.partIndexList.front()) || (!groupMember && nodeID < d.index);
    if (!keep) setLabelAnswer(false);
}

void JAnswerMainLine::UpdateAnswerLine() {
    if (IsInGroupByIndex()) UpdatePartIndexList(firstRow(mAnswerData().index)->GroupID);
}

// ---- side line ----

JAnswerSubLine::JAnswerSubLine(JPushAnswerManager* manager) : JAnswerNodeLineBase(manager) {
    setSubline(true);
}

// The argument is not needed: the manager has already added the node to the completed list, and
// the head is worked out from that.
void JAnswerSubLine::PushAnswerFunc(const Vantor::VTEventArgs&) {
    UpdateAnswerLine();
}

void JAnswerSubLine::UpdateAnswerLine() {
    // A loop rather than recursion: one finished side line may lead straight
    // into the next, and the strategy may change on the way.
    AnswerData& d = mAnswerData();
    while (GetSublineHeadIndex() == -1) {
        // The position moves just past the finished side line: with nodes 10, 11 and 12 done, it
        // becomes 13.
        d.index = GetMaxNodeInSubline(d.subLineID) + 1;
        if (IsInSublineByIndex()) {
            UpdateSublineIndexList(firstRow(d.index)->SublineID);
            // The next side line is tested from the top, as its nodes may all have been completed
            // earlier, while the main line was active.
            continue;
        }
        JPushAnswerManager* m = mJPushAnswerManager;
        auto line = std::make_shared<JAnswerMainLine>(m);
        m->SetNodeLine(line);
        // The main line opens the group at the new index, if there is one. `this` has been
        // replaced by now, so the method returns without touching its members.
        line->UpdateAnswerLine();
        return;
    }
}

int JAnswerSubLine::GetAnswer() const {
    return GetSublineHeadIndex();
}

void JAnswerSubLine::UpdateLabelAnswer(int nodeID) {
    // Clears the flag only for the node on offer. It has to run before the node is marked
    // complete, since afterwards the head is already the next node.
    if (mJPushAnswerManager->IsNowSubIndex(nodeID)) setLabelAnswer(false);
}

// ---- manager ----

JPushAnswerManager::JPushAnswerManager(JGloamGame* root) : JManagerBase(root) {
    Vantor::VTEventManager::SP().AddEvent(
        E_PushAnswer,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { PushAnswerFunc(t, a); }, this);
    // The strategy's constructor calls back into the manager for the record and the table, so both
    // lookups must work by this point.
    m_nodeLine = std::make_shared<JAnswerMainLine>(this);
}

JPushAnswerManager::~JPushAnswerManager() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

AnswerData& JPushAnswerManager::answerData() const {
    // With no record bound, reads and writes go to m_none, so callers never have to handle a null
    // record.
    return m_answerData ? *m_answerData : const_cast<AnswerData&>(m_none);
}

const AnswerTable& JPushAnswerManager::Table() const {
    static const AnswerTable empty;
    // A table set on the manager wins over the one from the configs. The static empty table keeps
    // the returned reference valid when there is neither.
    if (m_table) return *m_table;
    JGloamGame* g = mJGloamGame ? mJGloamGame : JGloamGame::Instance();
    if (g && g->mJConfigsManager()) return g->mJConfigsManager()->GetAnswerVoCfgMgr().ItemTable();
    return empty;
}

void JPushAnswerManager::SetNodeLine(std::shared_ptr<JAnswerNodeLineBase> line) {
    m_nodeLine = std::move(line);
}

// Fits a saved record to the current table and returns true only if something changed. An empty
// table is left out, as checking against it would wipe the record.
bool JPushAnswerManager::ValidateAgainstTable(AnswerData& d) const {
    const AnswerTable& t = Table();
    if (t.empty()) return false;
    const AnswerData before = d;
    auto row = [&](int node) -> const AnswerVo* {
        auto it = t.find(node);
        return it == t.end() || it->second.empty() ? nullptr : &it->second.front();
    };
    const int last = t.rbegin()->first;
    // With nodes 1 to 20, a saved index of 25 becomes 20.
    d.index = std::clamp(d.index, t.begin()->first, last);
    // Open group nodes must still be nodes of the saved group.
    std::erase_if(d.partIndexList, [&](int n) {
        const AnswerVo* r = row(n);
        return !r || d.groupID <= 0 || r->GroupID != d.groupID;
    });
    // The group is forgotten only when no member is open and the index is not inside it either.
    if (d.partIndexList.empty() && d.groupID > 0 &&
        !(row(d.index) && row(d.index)->GroupID == d.groupID))
        d.groupID = 0;
    std::erase_if(d.sublineCompleteList, [&](int n) {
        const AnswerVo* r = row(n);
        return !r || r->SublineID <= 0;
    });
    std::erase_if(d.sublineIndexList, [&](int n) {
        const AnswerVo* r = row(n);
        return !r || r->SublineID != d.subLineID;
    });
    // Without nodes a side line has no head and would offer -1, so the record falls back to the
    // main line.
    if (d.isSubline && (d.subLineID <= 0 || d.sublineIndexList.empty())) {
        d.isSubline = false;
        d.sublineIndexList.clear();
    }
    if (d == before) return false;
    eng::log::warn("walkthrough: the saved position did not fit the walkthrough table; mended");
    return true;
}

void JPushAnswerManager::UpdateAnswerData(AnswerData& data) {
    // Only the address is kept, so the record must stay alive and in place until another one is
    // bound.
    m_answerData = &data;
    // Mending comes before the strategy is built, because the main line's constructor already
    // reads the index and opens its group.
    if (ValidateAgainstTable(data))
        if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->SaveData();
    if (data.isSubline)
        m_nodeLine = std::make_shared<JAnswerSubLine>(this);
    else
        m_nodeLine = std::make_shared<JAnswerMainLine>(this);
}

int JPushAnswerManager::GetAnswer() const {
    return m_nodeLine ? m_nodeLine->GetAnswer() : -1;
}

bool JPushAnswerManager::IsSubLine(int nodeID) const {
    auto it = Table().find(nodeID);
    return it != Table().end() && !it->second.empty() && it->second.front().SublineID > 0;
}

bool JPushAnswerManager::IsLastNode(int nodeID) const {
    int last = INT_MIN;
    for (auto& [node, rows] : Table())
        if (!rows.empty()) last = std::max(last, rows.front().NodeID);
    // With an empty table `last` stays INT_MIN, so every node counts as the last one.
    return nodeID >= last;
}

void JPushAnswerManager::AddSublineComplete(int index) {
    auto& list = answerData().sublineCompleteList;
    if (std::find(list.begin(), list.end(), index) != list.end()) {
        eng::log::info("重复的支线节点添加!!   ", index);
        return;
    }
    list.push_back(index);
}

bool JPushAnswerManager::IsNowSubIndex(int nodeID) const {
    const AnswerData& d = answerData();
    // The loop then finds the same head as GetSublineHeadIndex(): the first node not completed
    // decides, and later ones do not match even if they are open.
    if (d.sublineIndexList.empty()) return false;
    for (int node : d.sublineIndexList)
        if (!contains(d.sublineCompleteList, node)) return node == nodeID;
    return false;
}

void JPushAnswerManager::PushAnswerFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int nodeID = args.GetInt(0, -1);
    if (IsLastNode(nodeID)) {
        // There is no next node, so the index stays on this one instead of going one past it, and
        // the strategy is not asked.
        answerData().index = nodeID;
        if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->IsLabelAnswer(true);
        return;
    }
    const int part = JGloamGame::Instance() ? JGloamGame::Instance()->partIndex : 0;
    const std::string label = "攻略节点: " + std::to_string(part) + "_" + std::to_string(nodeID);
    KLAnalysis::LogEvent(label);
    eng::log::info(label);
    // Held here: the strategy may replace itself during the calls below.
    std::shared_ptr<JAnswerNodeLineBase> line = m_nodeLine;
    if (!line) return;
    if (IsSubLine(nodeID)) {
        // A side node solved while the main line is active is only recorded. When its side line
        // starts later, the head skips it.
        const bool onSide = line->IsSubLineStrategy();
        if (onSide) line->UpdateLabelAnswer(nodeID);
        AddSublineComplete(nodeID);
        if (onSide) line->PushAnswerFunc(args);
    } else {
        line->UpdateLabelAnswer(nodeID);
        line->PushAnswerFunc(args);
    }
    // Requested once at the end, when the completed list, the index and the strategy agree again.
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_SaveData);
}

// ---- action ----

void JPushAnswer::enter() {
    // The action only reports its node and ends in the same call; the manager decides whether the
    // position moves.
    Vantor::VTEventManager::SP().ExecuteEvent(JPushAnswerManager::E_PushAnswer,
                                              {nodeIndex.get(*this)});
    finish();
}

}  // namespace Tesk
