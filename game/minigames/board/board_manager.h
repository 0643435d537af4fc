// The two boards: the packing board (pieces dragged onto a grid; a full grid
// reports "S_Win") and the line board (a tapped piece moves one slot and
// feeds that slot to the puzzle cell on it). Every piece's place is kept in
// the chapter's boardDic under the board's index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "game/minigames/board/board_layout.h"

namespace Tesk {

class JPieceComBase;
class JPieceCom_Normal;
class JPieceCom_Group;

class IPieceMove {
public:
    virtual ~IPieceMove() = default;
    virtual void MoveTo(eng::Object& o, eng::Vec3 p) = 0;
};
class IPieceMove_Jump : public IPieceMove {
public:
    void MoveTo(eng::Object& o, eng::Vec3 p) override;
};
class IPieceMove_Lerp : public IPieceMove {
public:
    void MoveTo(eng::Object& /*o*/, eng::Vec3 /*p*/) override {}
};

class JBoardManagerBase : public eng::Component {
public:
    int boardIndex = 0;
    std::unique_ptr<JBoardLayOut> mBoardLayOut;
    eng::Ref<JPieceComBase> mDropPiece;

    virtual void InitFunc() {}
    virtual void SetPieceFunc(JPieceComBase& piece);
    virtual bool OnPutPiece(bool isOnBoard) = 0;
    virtual void InitPieces() {}
    virtual void JudgeWinFunc() {}
    virtual void ResetFunc() {}

    // Writes one piece's record into the save (at once).
    void SavePiece(const std::string& index, const IPieceInfo& record);
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;
    // The board's saved records, or null without a save.
    OrderedDic<IPieceInfo>* savedBoard();
    IPieceMove_Jump mMove;
};

class JBoardManager_Normal : public JBoardManagerBase {
public:
    int lineSize = 1;
    int rowSize = 1;
    eng::Vec3 beginPos;
    float pieceSizeH = 1;
    float pieceSizeV = 1;
    std::vector<eng::Ref<JPieceCom_Normal>> JPieceComAry;
    // Where a dragged piece may go, in the pieces' parent space (a portrait
    // tray differs from a landscape one, so the room sets them).
    eng::Vec2 dragMin{-4, -2.25f};
    eng::Vec2 dragMax{4, 2.25f};

    void InitFunc() override;
    bool OnPutPiece(bool isOnBoard) override;
    void InitPieces() override;
    void JudgeWinFunc() override;
    void ResetFunc() override;
    bool won() const { return won_; }
    JBoardLayOut_Normal& layout() { return static_cast<JBoardLayOut_Normal&>(*mBoardLayOut); }

private:
    bool won_ = false;
};

class JBoardManager_Group : public JBoardManagerBase {
public:
    std::vector<eng::Vec3> beginAry;
    float offsetValue = 1;
    int lengthAry = 1;
    std::vector<eng::Ref<JPieceCom_Group>> pieceCom;

    void InitFunc() override;
    bool OnPutPiece(bool isOnBoard) override;
    void InitPieces() override;
    JBoardLayOut_Group& layout() { return static_cast<JBoardLayOut_Group&>(*mBoardLayOut); }
    // Set by the level (message "SetLocked" true) once the puzzle fed by the
    // pieces is solved: the pieces then stay where they are.
    bool locked = false;
};

class JPieceComBase : public eng::Component {
public:
    // `type` is the scene format's component key, so the field is shapeType.
    PieceShapeType shapeType = PieceShapeType::Shape1;
    IPieceBase mPiece;
    std::string mIndex;
    eng::Vec3 mResetPos;
};

class JPieceCom_Normal : public JPieceComBase,
                         public eng::BeginDragHandler,
                         public eng::DragHandler,
                         public eng::EndDragHandler {
public:
    eng::Ref<JBoardManager_Normal> mManager;

    void InitFunc(JBoardManager_Normal& manager, const std::string& index,
                  const IPieceInfo* record);
    void ResetPos();
    bool dragging() const { return pointer_ != kNoPointer; }

    void onBeginDrag(eng::PointerEventData& d) override;
    void onDrag(eng::PointerEventData& d) override;
    void onEndDrag(eng::PointerEventData& d) override;

private:
    static constexpr int kNoPointer = 1 << 30;
    int pointer_ = kNoPointer;
    int sortingOrder_ = 0;
};

class JPieceCom_Group : public JPieceComBase, public eng::PointerClickHandler {
public:
    int originIndexX = 0;
    int originIndexY = 0;
    eng::Ref<JBoardManager_Group> mManager;

    void InitFunc(JBoardManager_Group& manager, const std::string& index, const IPieceInfo* record);
    void onPointerClick(eng::PointerEventData& d) override;
};

}  // namespace Tesk
