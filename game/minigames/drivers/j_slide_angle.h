// Drivers that turn a drag into a cell's input: a swipe direction
// (JSlideJudgeAngle), or a number dial that follows the finger round its
// centre (JSlideRotateAngle, read 0..99 by a GamePLayLv6_Ctrl beside it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/event_handlers.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class JSlideJudgeAngle : public eng::Component,
                         public eng::BeginDragHandler,
                         public eng::DragHandler,
                         public eng::EndDragHandler {
public:
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& /*data*/) override {}
    void onEndDrag(eng::PointerEventData& data) override;

    // The direction of a swipe (x right, y up): eight 45-degree sectors.
    static AngleDir DirOf(eng::Vec2 swipe);

private:
    eng::Vec2 mStart;
};

class JSlideRotateAngle : public eng::Component,
                          public eng::BeginDragHandler,
                          public eng::DragHandler,
                          public eng::EndDragHandler {
public:
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& /*data*/) override {}
    void ResetFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

    // The dial's reading: rotation / 3.6 rounded, 0..99.
    static int ReadingOf(float degrees);
    // Turns the dial by the finger moving from `from` to `to` (world points).
    void TurnBy(eng::Vec2 from, eng::Vec2 to);

private:
    eng::Vec2 mPrev;
};

}  // namespace Tesk
