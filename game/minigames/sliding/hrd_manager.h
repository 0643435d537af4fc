// Sliding blocks: blocks of whole cells in a walled tray slide under physics
// while dragged and snap to the grid when let go; the block tagged
// "Main Block" touching the one tagged "Exit" reports "S_Win". Nothing is
// saved: the tray starts from its editor layout on every visit.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/physics/contact_handler2d.h"

namespace eng {
class Rigidbody2D;
}

namespace Tesk {

class JBlock;

class JHrdManager : public eng::Component {
public:
    // All in the manager's own space: a tray works on any stage.
    eng::Vec2 origin;
    float cellSize = 1;
    std::vector<int> grideSize;  // columns, rows
    // A flick is capped at this speed: one step then moves at most a third
    // of a cell at 60 steps a second, so a block cannot pass through a wall.
    float maxCellsPerSecond = 20;

    std::vector<eng::Ref<JBlock>> mBlockArray;
    std::vector<std::vector<eng::Vec2>> mGridPos;  // [column][row]

    static JHrdManager* Instance();

    int columns() const { return grideSize.size() > 0 ? grideSize[0] : 0; }
    int rows() const { return grideSize.size() > 1 ? grideSize[1] : 0; }
    eng::Vec2 GridPos(int i, int j) const { return mGridPos[i][j]; }
    eng::Vec2 GetInitPos(eng::Vec2 cell, int width, int height) const;
    eng::Vec2 GetNearPos(eng::Vec2 position, int width, int height) const;
    void ShowHideRigidbody2D(bool on);
    void ResetFunc();
    void WinFunc();
    bool won() const { return won_; }
    float maxSpeed() const { return maxCellsPerSecond * cellSize; }

    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool won_ = false;
};

class JBlock : public eng::Component,
               public eng::PointerDownHandler,
               public eng::BeginDragHandler,
               public eng::DragHandler,
               public eng::PointerUpHandler,
               public eng::ContactHandler2D {
public:
    float moveSpeed = 100;
    eng::Vec2 initIndexInGrid;
    int width = 1;
    int height = 1;

    eng::Vec2 mInitPos;  // in the manager's space

    void InitFunc(JHrdManager& manager);
    void ResetFunc();
    bool dragging() const { return pointer_ != kNoPointer; }

    void onPointerDown(eng::PointerEventData& d) override;
    void onBeginDrag(eng::PointerEventData& d) override;
    void onDrag(eng::PointerEventData& d) override;
    void onPointerUp(eng::PointerEventData& d) override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

protected:
    // The axes the block may move along (both for a free block).
    virtual eng::Vec2 allowAxes() const { return {1, 1}; }

private:
    static constexpr int kNoPointer = 1 << 30;
    void touched(const eng::Object& other);
    eng::Vec2 localPos() const;
    void setLocalPos(eng::Vec2 p);
    eng::Ref<JHrdManager> manager_;
    eng::Rigidbody2D* body_ = nullptr;
    eng::Vec2 lastPointer_;  // in the manager's space
    int pointer_ = kNoPointer;
};

class JBlock_Dir : public JBlock {
public:
    bool isHorizontal = false;
    bool isVertical = false;

protected:
    eng::Vec2 allowAxes() const override {
        return {isHorizontal ? 1.f : 0.f, isVertical ? 1.f : 0.f};
    }
};

}  // namespace Tesk
