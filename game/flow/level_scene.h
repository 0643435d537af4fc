// The component every level scene carries, and the stage (room) switchers
// that pan its camera between the stages.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/events/vt_box.h"
#include "game/flow/j_back_key.h"

namespace eng {
class Fsm;
}

namespace Tesk {

class KLStageTransitionBase : public eng::Component {
public:
    // The HUD's stage-box masks.
    static constexpr int StageVisbleBox_Switch_Mask = 1;
    static constexpr int StageVisbleBox_Camera_Mask = 2;

    eng::Ref<eng::Object> m_Camera;
    float m_Interval = 8.55f;
    int m_CurStage = 0;
    int m_TotalStage = 1;
    bool m_hasPMCurStage = false;  // "KLGlobalCurStage" exists

    void Init(int stage, int total);
    int Transform(int stage);
    void setCurStage(int stage);
    void updateCamera();
    void updateGUIStageBtn();

protected:
    virtual void init() {}
    virtual bool transformLogic() = 0;
};

class KLStageTransitionDefault : public KLStageTransitionBase {
protected:
    bool transformLogic() override;
};

// Hands the move to the machine on its object (state "StartStageTransform");
// the machine's animation calls TransformMiddle and TransformEnd.
class KLStageTransitionFsm : public KLStageTransitionBase {
public:
    void TransformMiddle();
    void TransformEnd() {}
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void init() override;
    bool transformLogic() override;

private:
    eng::Ref<eng::Fsm> m_fsm;
};

class LevelScene : public eng::Component, public JBackHandler {
public:
    static constexpr double kTipSeconds = 60;
    int m_TotalStage = 1;
    int m_CurStage = 1;
    eng::Ref<KLStageTransitionBase> m_Transition;

    void onChangeStage(const std::string& tag, const Vantor::VTEventArgs& args);
    void onGameOver(const std::string& tag, const Vantor::VTEventArgs& args);
    // The level as an analytics mission: begun when it starts, completed when
    // it is won or the player moves on to another level, failed when lost.
    const std::string& Mission() const { return m_mission; }
    // Back from a room goes to the chapters.
    bool OnBackKey() override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    eng::RoutineId m_tipTimer{};
    bool m_tipRunning = false;
    bool m_tipStarted = false;
    void endMission(bool completed);
    std::string m_mission;
    int m_levelId = -1;
    bool m_missionOpen = false;
};

void registerLevelSceneTypes();

}  // namespace Tesk
