// Ball and holes: one ball on a grid of holes and barriers, rolled by four
// buttons. Each holed ball fills its hole, goes back to its start and takes
// its next look; the display beside it judges the order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/event_handlers.h"
#include "game/flow/game_records.h"
#include "game/minigames/ballhole/ball_hole_grid.h"

namespace Tesk {

struct GameLevelAttrData;
class JBallHoleManager;

struct JBallHolePos {
    float x = 0, y = 0;
};

struct JBallHoleItemBase {
    eng::Ref<eng::Object> mOwner;
    BallHoleCell posIndexArray;
    JHoleDir holeDir = JHoleDir::Top;
    virtual ~JBallHoleItemBase() = default;
    virtual BallHoleType ballHoleType() const = 0;
    virtual void InitFunc() {}
    virtual void ResetFunc() {}
};

struct JBarrierItem : JBallHoleItemBase {
    BallHoleType ballHoleType() const override { return BallHoleType::Barrier; }
};

struct JHoleItem : JBallHoleItemBase {
    std::vector<eng::Ref<eng::Object>> mGos;  // fill looks
    int prefIndex = 0;
    int mFillIndex = -1;
    JBallHoleManager* mManager = nullptr;
    BallHoleType ballHoleType() const override { return BallHoleType::Hole; }
    void InitFunc() override;
    void ResetFunc() override { Empty(); }
    void Empty();
    void Fill(int look);
};

// Moves the ball from its position to a target over a set time.
class BallMove : public eng::Component {
public:
    std::function<void()> mCallBack;
    bool mRunning = false;
    float mDuration = 0;
    float mTimer = 0;
    eng::Vec3 mStart, mTarget;
    void MoveTo(eng::Vec3 target, float duration, std::function<void()> done);
    void Stop() { mRunning = false, mCallBack = nullptr; }
    void update() override;
};

struct JBallItem : JBallHoleItemBase {
    bool isMoving = false;
    bool finished = false;
    eng::Vec3 mInitPos;
    BallHoleCell mInitIndex;
    int mIndex = 0;
    eng::Ref<BallMove> mBallMove;
    std::vector<eng::Ref<eng::Object>> mGos;  // looks, one a ball
    JBallHoleManager* mManager = nullptr;
    BallHoleType ballHoleType() const override { return BallHoleType::Ball; }
    void InitFunc() override;
    void ResetFunc() override;
    void ShowLook();
};

class JBallHoleManager : public eng::Component {
public:
    int rowNum = 5;   // columns
    int lineNum = 5;  // lines
    float gridItemSize = 1;
    float ballMoveSpeed = 6;  // local units a second
    eng::Ref<eng::Object> ballPref;
    std::vector<eng::Ref<eng::Object>> holePrefs;
    eng::Ref<eng::Object> barrierPref;

    std::unique_ptr<BallHoleGrid> mGrid;
    std::vector<std::unique_ptr<JBallHoleItemBase>> mItems;
    JBallItem* mBall = nullptr;

    // The table's rows; read from the ball-hole table at start when empty.
    std::vector<BallHoleVo> mRows;
    // The level data the ball's cell and the filled holes are kept in.
    GameLevelAttrData* mData = nullptr;

    JBallHoleManager();
    ~JBallHoleManager() override;
    void MoveBallByDir(JHoleDir dir);
    void ResetFunc();
    JBallHolePos GetPosByIndex(BallHoleCell c) const;
    eng::Vec3 CellPos(BallHoleCell c) const;
    std::vector<int>& SavedList();
    bool receiveMessage(std::string_view name, const std::any& arg) override;
    // The number of hole templates (the valid values of the saved list).
    int HoleTemplates() const { return static_cast<int>(holePrefs.size()); }

protected:
    void start() override;
    void onDestroy() override;

private:
    void Build();
    void CheckSaved();
    void Arrive(BallHoleCell target, int hole);
    void Save();
    std::unique_ptr<GameLevelAttrData> mOwnData;  // when no game root is running
};

// The four buttons.
class JBallHoleCtrl : public eng::Component {
public:
    eng::Ref<JBallHoleManager> manager;
    void OnTopBtnClick() { press(JHoleDir::Top); }
    void OnBottomBtnClick() { press(JHoleDir::Bottom); }
    void OnLeftBtnClick() { press(JHoleDir::Left); }
    void OnRightBtnClick() { press(JHoleDir::Right); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

private:
    void press(JHoleDir d) {
        if (auto* m = manager.get()) m->MoveBallByDir(d);
    }
};

// A button of the tray: a tap rolls the ball its way.
class JBallHoleButton : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Ref<JBallHoleManager> manager;
    JHoleDir dir = JHoleDir::Top;
    void onPointerClick(eng::PointerEventData&) override {
        if (auto* m = manager.get()) m->MoveBallByDir(dir);
    }
};

}  // namespace Tesk
