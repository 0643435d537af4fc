// One block of the placement puzzle, dragged with one finger (or the left
// button). Its anchor is its top-left point.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/event_handlers.h"
#include "game/flow/game_save_data.h"

namespace Tesk {

class JPointConverItem : public eng::Component,
                         public eng::BeginDragHandler,
                         public eng::DragHandler,
                         public eng::EndDragHandler {
public:
    std::optional<JPointConverItemInfo> mInfo;  // none until placed
    int saveIndex = 0;
    int width = 1;
    int height = 1;

    // First placement at the pointer (the level's machine, as the block
    // comes into the scene).
    void InitFunc();
    void InitFuncSave(const std::optional<JPointConverItemInfo>& record);
    bool Placed() const { return mInfo.has_value(); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& data) override;

private:
    bool placeAt(eng::Vec2 local);  // a new record there, snapped; false when refused
    void moveTo(eng::Vec2 local);
    static bool firstPointer(const eng::PointerEventData& data);
    eng::Vec2 startPos_;
    bool dragging_ = false;
};

}  // namespace Tesk
