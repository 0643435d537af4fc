/*
 * Keeps three things in step for a board: the covered cells, the list of pieces standing on it,
 * and the line, column and position in a piece's record. A caller sets indexX and indexY first and
 * then calls PutPiece, which checks the place, marks cells, works out the position and lists the
 * piece. DownPiece undoes this on the packing board. The base class holds that sequence, while the
 * packing and line boards supply the checks and the arithmetic. indexX is the line, counted
 * vertically, and indexY the place along it. InitLayOutPosAry has to run before places are asked
 * for, since it sizes both grids.
 */
#include "game/minigames/board/board_layout.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"

namespace Tesk {

// Copies the place where the object stands now, which a drag may have changed since the last put.
// With the owner gone the record keeps its old values.
void IPieceBase::SetPosSelf() {
    if (eng::Object* o = owner.get()) {
        const eng::Vec3 p = o->transform().localPosition();
        pieceInfo.posX = p.x;
        pieceInfo.posY = p.y;
    }
}

// ---- shared ----

bool JBoardLayOut::IsListed(const IPieceBase& piece) const {
    // Pieces are compared by address, so a copy of a listed piece does not count as listed.
    return std::find(mPieceList.begin(), mPieceList.end(), &piece) != mPieceList.end();
}

// A grid without lines is not full, so a board that was never initialised cannot count as won.
bool JBoardLayOut::IsFull() const {
    for (const auto& line : boardLayout)
        for (int c : line)
            if (c != 1) return false;
    return !boardLayout.empty();
}

// The list holds plain pointers and owns nothing, so a piece has to outlive its entry.
void JBoardLayOut::list(IPieceBase& piece) {
    if (!IsListed(piece)) mPieceList.push_back(&piece);
}

// Expects the wanted line and column in the record already. A refused put leaves cells, record and
// list as they were, which lets the caller restore the old indexes and carry on.
bool JBoardLayOut::PutPiece(IPieceBase& piece) {
    if (!IsCanPut(piece)) return false;
    SetPlacePoint(piece);
    SetPiecePos(piece);
    list(piece);
    return true;
}

void JBoardLayOut::DownPiece(IPieceBase& piece) {
    auto it = std::find(mPieceList.begin(), mPieceList.end(), &piece);
    if (it == mPieceList.end()) return;
    // The cells go first: ClearPlacePoint ignores a piece that is no longer listed, and it needs
    // the indexes that are set to -1 below. posX and posY stay, so the piece still knows where it
    // was.
    ClearPlacePoint(piece);
    mPieceList.erase(it);
    piece.pieceInfo.indexX = piece.pieceInfo.indexY = -1;
}

void JBoardLayOut::ClearAllPiece() {
    // Walks from the back because DownPiece may erase the entry it is given; entries with lower
    // numbers then keep their place. The inner test keeps the index valid if the list shrinks by
    // more than one.
    for (size_t i = mPieceList.size(); i-- > 0;)
        if (i < mPieceList.size()) DownPiece(*mPieceList[i]);
}

bool JBoardLayOut::TryGetPieceIndexByPos(const IPieceBase& /*piece*/, int& line,
                                         int& column) const {
    line = column = -1;
    return false;
}

void JBoardLayOut::TryGetPiecePosByIndex(const IPieceBase& /*piece*/, float& x, float& y) const {
    x = y = -1;
}

// ---- packing board ----

void JBoardLayOut_Normal::InitLayOutPosAry(int lineCount, int columnCount, float sizeH, float sizeV,
                                           eng::Vec3 beginPos) {
    // A negative count cast to size_t would become a huge size, so it is cut to 0 first.
    lineCount = std::max(lineCount, 0);
    columnCount = std::max(columnCount, 0);
    mPieceSizeH = sizeH;
    mPieceSizeV = sizeV;
    boardLayout.assign(static_cast<size_t>(lineCount),
                       std::vector<int>(static_cast<size_t>(columnCount), 0));
    posBoardLayout.assign(static_cast<size_t>(lineCount),
                          std::vector<eng::Vec2>(static_cast<size_t>(columnCount)));
    mPieceList.clear();
    for (int i = 0; i < lineCount; ++i)
        for (int j = 0; j < columnCount; ++j)
            posBoardLayout[static_cast<size_t>(i)][static_cast<size_t>(j)] = {
                beginPos.x + sizeH * static_cast<float>(j),
                beginPos.y + sizeV * static_cast<float>(lineCount - i - 1)};
}

bool JBoardLayOut_Normal::IsSafe(const IPieceBase& piece) const {
    const int x = piece.pieceInfo.indexX, y = piece.pieceInfo.indexY;
    return x >= 0 && y >= 0 && x + piece.rows() - 1 < lines() &&
           y + piece.columns() - 1 < columnsOf(0);
}

bool JBoardLayOut_Normal::IsCanPut(const IPieceBase& piece) const {
    if (!IsSafe(piece)) return false;
    const int x = piece.pieceInfo.indexX, y = piece.pieceInfo.indexY;
    // Just the filled cells of the shape collide; a hole in its box may lie over a covered cell.
    // The bounds were checked above, so the grid can be indexed directly.
    for (int r = 0; r < piece.rows(); ++r)
        for (int c = 0; c < piece.columns(); ++c)
            if (piece.placeAry[r][c] == 1 && boardLayout[x + r][y + c] == 1) return false;
    return true;
}

void JBoardLayOut_Normal::SetPlacePoint(IPieceBase& piece, int value) {
    if (!IsSafe(piece)) return;
    const int x = piece.pieceInfo.indexX, y = piece.pieceInfo.indexY;
    for (int r = 0; r < piece.rows(); ++r)
        for (int c = 0; c < piece.columns(); ++c)
            if (piece.placeAry[r][c] == 1) boardLayout[x + r][y + c] = value;
}

// The list is asked first because a piece that was not put may still carry indexes, and clearing
// by those would free cells covered by another piece.
void JBoardLayOut_Normal::ClearPlacePoint(IPieceBase& piece) {
    if (IsListed(piece) && IsSafe(piece)) SetPlacePoint(piece, 0);
}

void JBoardLayOut_Normal::SetPiecePos(IPieceBase& piece) {
    if (!IsSafe(piece)) return;
    const eng::Vec2 cell = posBoardLayout[piece.pieceInfo.indexX][piece.pieceInfo.indexY];
    // The object's origin is the middle of its box, so half the extra cells are added to the
    // corner cell. With unit cells, a shape of 2 rows and 3 columns whose corner is at (0, 2) is
    // centred on (1, 1.5).
    piece.pieceInfo.posX = cell.x + mPieceSizeH * static_cast<float>(piece.columns() - 1) / 2;
    piece.pieceInfo.posY = cell.y - mPieceSizeV * static_cast<float>(piece.rows() - 1) / 2;
}

// The reverse of SetPiecePos, but from where the object is now: (1, 1.5) for that same shape gives
// the corner (0, 2) again.
eng::Vec3 JBoardLayOut_Normal::CalculatPieceAnchor(const IPieceBase& piece) const {
    eng::Vec3 p{};
    if (eng::Object* o = piece.owner.get()) p = o->transform().localPosition();
    return {p.x - mPieceSizeH * static_cast<float>(piece.columns() - 1) / 2,
            p.y + mPieceSizeV * static_cast<float>(piece.rows() - 1) / 2, 0};
}

bool JBoardLayOut_Normal::TryGetPieceIndexByPos(const IPieceBase& piece, int& line,
                                                int& column) const {
    line = column = -1;
    if (!piece.owner.get()) return false;
    const eng::Vec3 a = CalculatPieceAnchor(piece);
    const eng::Vec2 anchor{a.x, a.y};
    float best = std::numeric_limits<float>::max();
    // Takes the nearest cell however far it is, without asking whether the shape fits there;
    // PutPiece decides that. On equal distances the earlier cell stays, as the comparison is
    // strict.
    for (int i = 0; i < lines(); ++i)
        for (int j = 0; j < columnsOf(i); ++j)
            if (const float d = eng::distance(posBoardLayout[i][j], anchor); d < best) {
                best = d;
                line = i;
                column = j;
            }
    return line >= 0;
}

// ---- line board ----

void JBoardLayOut_Group::InitLayOutPosAry(const std::vector<eng::Vec3>& beginAry, int slots,
                                          float offsetValue) {
    slots = std::max(slots, 0);
    boardLayout.assign(beginAry.size(), std::vector<int>(static_cast<size_t>(slots), 0));
    posBoardLayout.assign(beginAry.size(), std::vector<eng::Vec2>(static_cast<size_t>(slots)));
    mPieceList.clear();
    // Slots run to the right from the line's own start: with a start at x 2 and an offset of 1.5,
    // slot 2 lies at x 5. Lines may start anywhere.
    for (size_t i = 0; i < beginAry.size(); ++i)
        for (int j = 0; j < slots; ++j)
            posBoardLayout[i][static_cast<size_t>(j)] = {
                beginAry[i].x + offsetValue * static_cast<float>(j), beginAry[i].y};
}

bool JBoardLayOut_Group::IsSafe(const IPieceBase& piece) const {
    const int x = piece.pieceInfo.indexX, y = piece.pieceInfo.indexY;
    return x >= 0 && x < lines() && y >= 0 && y < columnsOf(x);
}

// Takes bare numbers, so a caller can ask for a neighbour beyond either end, such as slot -1, and
// simply gets false.
bool JBoardLayOut_Group::IsFree(int line, int slot) const {
    return line >= 0 && line < lines() && slot >= 0 && slot < columnsOf(line) &&
           boardLayout[line][slot] == 0;
}

void JBoardLayOut_Group::SetPlacePoint(IPieceBase& piece) {
    if (IsSafe(piece)) boardLayout[piece.pieceInfo.indexX][piece.pieceInfo.indexY] = 1;
}

void JBoardLayOut_Group::ClearPlacePoint(IPieceBase& piece) {
    if (IsListed(piece) && IsSafe(piece))
        boardLayout[piece.pieceInfo.indexX][piece.pieceInfo.indexY] = 0;
}

void JBoardLayOut_Group::SetPiecePos(IPieceBase& piece) {
    float x = 0, y = 0;
    TryGetPiecePosByIndex(piece, x, y);
    // Outside the grid x and y come back as -1; leaving here keeps that marker out of the record.
    if (!IsSafe(piece)) return;
    piece.pieceInfo.posX = x;
    piece.pieceInfo.posY = y;
}

void JBoardLayOut_Group::TryGetPiecePosByIndex(const IPieceBase& piece, float& x, float& y) const {
    if (!IsSafe(piece)) {
        x = y = -1;
        return;
    }
    const eng::Vec2 p = posBoardLayout[piece.pieceInfo.indexX][piece.pieceInfo.indexY];
    x = p.x;
    y = p.y;
}

// Uses the recorded position, so moving the object alone does not change the result.
eng::Vec3 JBoardLayOut_Group::CalculatPieceAnchor(const IPieceBase& piece) const {
    return {static_cast<float>(piece.pieceInfo.posX), static_cast<float>(piece.pieceInfo.posY), 0};
}

}  // namespace Tesk
