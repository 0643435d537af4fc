// The board model both boards share: a grid of cells (1 covered, 0 free),
// the position of each cell, and the pieces standing on it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/board/piece_shapes.h"

namespace eng {
class Object;
}

namespace Tesk {

class IPieceBase {
public:
    IPieceInfo pieceInfo;
    eng::Ref<eng::Object> owner;
    PieceShape placeAry{{1}};
    int rows() const { return static_cast<int>(placeAry.size()); }
    int columns() const { return placeAry.empty() ? 0 : static_cast<int>(placeAry[0].size()); }
    // The owner's local x and y into the record.
    void SetPosSelf();
};

class JBoardLayOut {
public:
    virtual ~JBoardLayOut() = default;
    std::vector<std::vector<int>> boardLayout;
    std::vector<std::vector<eng::Vec2>> posBoardLayout;
    std::vector<IPieceBase*> mPieceList;
    float mPieceSizeH = 1;
    float mPieceSizeV = 1;

    int lines() const { return static_cast<int>(boardLayout.size()); }
    int columnsOf(int line) const {
        return line >= 0 && line < lines() ? static_cast<int>(boardLayout[line].size()) : 0;
    }
    bool IsListed(const IPieceBase& piece) const;
    bool IsFull() const;

    virtual bool PutPiece(IPieceBase& piece);
    virtual void DownPiece(IPieceBase& piece);
    virtual void ClearAllPiece();
    virtual bool IsCanPut(const IPieceBase& piece) const = 0;
    virtual void SetPlacePoint(IPieceBase& piece) = 0;
    virtual void SetPiecePos(IPieceBase& /*piece*/) {}
    virtual void ClearPlacePoint(IPieceBase& piece) = 0;
    virtual bool TryGetPieceIndexByPos(const IPieceBase& piece, int& line, int& column) const;
    virtual void TryGetPiecePosByIndex(const IPieceBase& piece, float& x, float& y) const;
    virtual eng::Vec3 CalculatPieceAnchor(const IPieceBase& piece) const = 0;
    virtual bool IsSafe(const IPieceBase& /*piece*/) const { return false; }

protected:
    // Each piece is listed once, however often it is put.
    void list(IPieceBase& piece);
};

// The packing board: polyominoes on a lines x columns grid, line 0 on top.
class JBoardLayOut_Normal : public JBoardLayOut {
public:
    void InitLayOutPosAry(int lineCount, int columnCount, float sizeH, float sizeV,
                          eng::Vec3 beginPos);
    bool IsCanPut(const IPieceBase& piece) const override;
    void SetPlacePoint(IPieceBase& piece) override { SetPlacePoint(piece, 1); }
    void SetPlacePoint(IPieceBase& piece, int value);
    void SetPiecePos(IPieceBase& piece) override;
    void ClearPlacePoint(IPieceBase& piece) override;
    bool TryGetPieceIndexByPos(const IPieceBase& piece, int& line, int& column) const override;
    eng::Vec3 CalculatPieceAnchor(const IPieceBase& piece) const override;
    bool IsSafe(const IPieceBase& piece) const override;
};

// The line board: lines of slots, one piece a slot.
class JBoardLayOut_Group : public JBoardLayOut {
public:
    void InitLayOutPosAry(const std::vector<eng::Vec3>& beginAry, int slots, float offsetValue);
    bool IsCanPut(const IPieceBase& piece) const override { return IsSafe(piece); }
    void DownPiece(IPieceBase& /*piece*/) override {}
    void SetPlacePoint(IPieceBase& piece) override;
    void SetPiecePos(IPieceBase& piece) override;
    void ClearPlacePoint(IPieceBase& piece) override;
    void TryGetPiecePosByIndex(const IPieceBase& piece, float& x, float& y) const override;
    eng::Vec3 CalculatPieceAnchor(const IPieceBase& piece) const override;
    bool IsSafe(const IPieceBase& piece) const override;
    bool IsFree(int line, int slot) const;
};

}  // namespace Tesk
