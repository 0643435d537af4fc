// The walkthrough graph: which step of the chapter the player solves next.
// Level machines report solved steps with "E_PushAnswer" [node]; the position
// lives in the chapter's saved AnswerData and moves through the walkthrough
// table: a main line in node order, groups solved in any order, and side
// lines finished before the main line resumes.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/fsm/fsm_action.h"
#include "framework/events/vt_box.h"
#include "game/flow/game_records.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

class JPushAnswerManager;
using AnswerTable = AnswerVoCfgMgr::Table;

// One strategy of the graph. It reads the position through its manager, so
// it never holds a record that could go with a chapter switch.
class JAnswerNodeLineBase {
public:
    explicit JAnswerNodeLineBase(JPushAnswerManager* manager);
    virtual ~JAnswerNodeLineBase() = default;

    virtual void PushAnswerFunc(const Vantor::VTEventArgs& /*args*/) {}
    virtual int GetAnswer() const { return -1; }
    virtual void UpdateLabelAnswer(int /*nodeID*/) {}
    virtual void UpdateAnswerLine() {}
    virtual bool IsSubLineStrategy() const { return false; }

    JPushAnswerManager* mJPushAnswerManager = nullptr;

protected:
    AnswerData& mAnswerData() const;
    const AnswerTable& table() const;
    const AnswerVo* firstRow(int node) const;
    bool IsInGroupByIndex() const;
    bool IsInSublineByIndex() const;
    void UpdatePartIndexList(int groupID);
    void UpdateSublineIndexList(int sublineID);
    int GetMaxNodeInGroup(int groupID) const;
    int GetMaxNodeInSubline(int sublineID) const;
    int GetSublineHeadIndex() const;
    void setLabelAnswer(bool v) const;
    void setSubline(bool v) const;
};

class JAnswerMainLine : public JAnswerNodeLineBase {
public:
    explicit JAnswerMainLine(JPushAnswerManager* manager);
    void PushAnswerFunc(const Vantor::VTEventArgs& args) override;
    int GetAnswer() const override;
    void UpdateLabelAnswer(int nodeID) override;
    void UpdateAnswerLine() override;
};

class JAnswerSubLine : public JAnswerNodeLineBase {
public:
    explicit JAnswerSubLine(JPushAnswerManager* manager);
    void PushAnswerFunc(const Vantor::VTEventArgs& args) override;
    int GetAnswer() const override;
    void UpdateLabelAnswer(int nodeID) override;
    void UpdateAnswerLine() override;
    bool IsSubLineStrategy() const override { return true; }
};

class JPushAnswerManager : public JManagerBase {
public:
    explicit JPushAnswerManager(JGloamGame* root);
    ~JPushAnswerManager() override;

    // The chapter's record (owned by the progress save, kept by reference until
    // the next call); checked against the table, then the strategy is made.
    void UpdateAnswerData(AnswerData& data);
    int GetAnswer() const;
    bool IsSubLine(int nodeID) const;
    bool IsLastNode(int nodeID) const;
    void AddSublineComplete(int index);
    bool IsNowSubIndex(int nodeID) const;
    void PushAnswerFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    // The strategy in use. A strategy may replace itself while it runs: the
    // replaced one stays alive until the call that replaced it returns.
    void SetNodeLine(std::shared_ptr<JAnswerNodeLineBase> line);
    JAnswerNodeLineBase* nodeLine() const { return m_nodeLine.get(); }

    AnswerData& answerData() const;
    const AnswerTable& Table() const;
    // Tests and tools give a table of their own (null: the chapter's).
    void SetTable(const AnswerTable* table) { m_table = table; }
    // Puts a saved record right against the table; true when it changed.
    bool ValidateAgainstTable(AnswerData& data) const;

    static constexpr const char* E_PushAnswer = "E_PushAnswer";

private:
    AnswerData* m_answerData = nullptr;
    AnswerData m_none;  // stands in until the root gives a record
    std::shared_ptr<JAnswerNodeLineBase> m_nodeLine;
    const AnswerTable* m_table = nullptr;
};

// Machine action: reports the step `nodeIndex` as solved and finishes.
class JPushAnswer : public eng::FsmAction {
public:
    eng::FsmParam<int> nodeIndex;
    void enter() override;
};

}  // namespace Tesk
