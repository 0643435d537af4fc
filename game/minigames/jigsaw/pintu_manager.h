// The jigsaw: tiles of a picture on a grid in a scrambled order; a tile
// dropped on another changes places with it (JExchangeCom), and the
// GamePinTu context above keeps the arrangement and reports the win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/rooms/drag.h"

namespace eng {
class PointerEventData;
}

namespace Tesk {

class JGamePlayContext;
class PintuItem;

class PintuManager : public eng::Component {
public:
    int mtIndex = 0;
    int lineNum = 3;  // tiles across
    int colNum = 3;   // tiles down
    float cellWide = 1;
    float cellHigh = 1;
    int cutLineNumArr = 1 << 20;  // first column after the vertical gap
    float offsetX = 0;
    int cutColNumArr = 1 << 20;  // first row after the horizontal gap
    float offsetY = 0;

    std::vector<std::vector<eng::Vec2>> mPosArray;  // [column][row]
    std::vector<int> initIndexArray;
    std::vector<eng::Ref<PintuItem>> mPintuItemArray;

    void ResetFunc();
    void InitPosInfo();
    void InitItemPos();
    eng::Vec2 JudgeOffsetPos(int column, int row) const;
    bool IsWon() const;
    // Why an arrangement cannot be laid out, or empty when it can.
    static std::string arrangementFault(const std::vector<int>& a, int tiles);

    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;

private:
    std::vector<int> startArrangement() const;
    eng::Ref<JGamePlayContext> context_;
};

class PintuItem : public JObjectDragSource {
public:
    eng::Vec2 mInitPos;
    int mInitIndex = 0;

    void Init(int position, eng::Vec2 pos, int sortingOrder);
    void ResetInfo();
    eng::Ref<PintuManager> mManager;

protected:
    void onBeginDrag(eng::PointerEventData& data) override;
};

}  // namespace Tesk
