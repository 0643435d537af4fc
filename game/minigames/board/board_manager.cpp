/*
 * Restores saved pieces at start and turns drags and taps into moves on the grid. start() builds
 * the layout and then initialises the pieces, trying their saved records against it. On a gesture
 * the piece names itself through SetPieceFunc, the manager's OnPutPiece changes the layout and
 * moves the object, and the piece then saves its record. The pieceInfo inside the piece is what
 * layout, manager and save all work from, so it has to be up to date before SavePiece. One bad
 * saved place discards the saved places of the whole board.
 */
#include "game/minigames/board/board_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/puzzle_space.h"

namespace Tesk {

namespace {
eng::Vec3 withZ(double x, double y, float z) {
    return {static_cast<float>(x), static_cast<float>(y), z};
}
}  // namespace

// The position is in the parent's space and takes effect at once.
void IPieceMove_Jump::MoveTo(eng::Object& o, eng::Vec3 p) {
    o.transform().setLocalPosition(p);
}

// ---- base ----

void JBoardManagerBase::start() {
    // The order matters: InitFunc creates mBoardLayOut, which InitPieces uses without a null
    // check.
    InitFunc();
    InitPieces();
}

// Hands the piece over to the next OnPutPiece, which takes no piece of its own and does nothing
// while none is set.
void JBoardManagerBase::SetPieceFunc(JPieceComBase& piece) {
    mDropPiece = &piece;
}

OrderedDic<IPieceInfo>* JBoardManagerBase::savedBoard() {
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    return s ? &s->GetPieceInfo(boardIndex) : nullptr;
}

// The index has to be a decimal number, as std::stoi throws otherwise; InitPieces hands out
// std::to_string of the array position. Without a save the call does nothing.
void JBoardManagerBase::SavePiece(const std::string& index, const IPieceInfo& record) {
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave())
        s->SetPieceInfo(boardIndex, std::stoi(index), record);
}

bool JBoardManagerBase::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "ResetFunc") {
        ResetFunc();
        return true;
    }
    if (name == "JudgeWinFunc") {
        JudgeWinFunc();
        return true;
    }
    if (name == "SetLocked") {
        if (auto* g = dynamic_cast<JBoardManager_Group*>(this)) {
            // The pointer form of any_cast gives null for a missing argument or one of another
            // type, and both then lock. Only a real bool false unlocks; an int 0 would lock. The
            // packing board accepts the message but has nothing to lock.
            const bool* on = std::any_cast<bool>(&arg);
            g->locked = on ? *on : true;
        }
        return true;
    }
    return false;
}

// ---- packing board ----

void JBoardManager_Normal::InitFunc() {
    auto l = std::make_unique<JBoardLayOut_Normal>();
    // rowSize is passed as the column count: it is the length of a line, and lineSize the number
    // of lines.
    l->InitLayOutPosAry(lineSize, rowSize, pieceSizeH, pieceSizeV, beginPos);
    mBoardLayOut = std::move(l);
}

void JBoardManager_Normal::InitPieces() {
    OrderedDic<IPieceInfo>* saved = savedBoard();
    std::string fault;
    for (size_t i = 0; i < JPieceComAry.size(); ++i) {
        JPieceCom_Normal* piece = JPieceComAry[i].get();
        if (!piece) continue;
        // The save key is the position in JPieceComAry, so reordering the array would give saved
        // places to other pieces. An empty entry still uses up its number.
        const std::string key = std::to_string(i);
        const IPieceInfo* record = saved ? saved->Find(key) : nullptr;
        // Runs for later pieces even after a fault, because ResetFunc below needs the home
        // position stored by it.
        piece->InitFunc(*this, key, record);
        if (!record || !fault.empty()) continue;
        const bool onX = record->indexX != -1, onY = record->indexY != -1;
        if (onX != onY) {
            // PutPiece tests against the pieces restored before this one, so two records sharing a
            // cell are found when the second is put.
            fault = "piece " + key + " is half on the board";
        } else if (onX && !mBoardLayOut->PutPiece(piece->mPiece)) {
            fault = "piece " + key + " does not fit at line " + std::to_string(record->indexX) +
                    ", column " + std::to_string(record->indexY);
        } else if (onX) {
            // PutPiece has just worked out the position from the grid, so the object goes to the
            // cell even if the saved x and y differ. Its own z is kept.
            mMove.MoveTo(piece->object(),
                         withZ(piece->mPiece.pieceInfo.posX, piece->mPiece.pieceInfo.posY,
                               piece->transform().localPosition().z));
        }
    }
    if (!fault.empty()) {
        eng::log::warn("Board ", boardIndex, " (", object().path(), "): saved places refused (",
                       fault, "); every piece goes back");
        ResetFunc();
        return;
    }
    // Set directly and not through JudgeWinFunc, so a board restored full counts as won without
    // reporting "S_Win" again.
    won_ = mBoardLayOut->IsFull();
}

// True means the drop was dealt with on the board, even if the place was refused and the piece
// went back. False covers a drop beside the board, no piece in hand and no cell found.
bool JBoardManager_Normal::OnPutPiece(bool isOnBoard) {
    JPieceComBase* piece = mDropPiece.get();
    if (!piece || !mBoardLayOut) return false;
    IPieceBase& p = piece->mPiece;
    if (!isOnBoard) {
        // Takes the piece off the list and sets its indexes to -1; SetPosSelf then records the
        // spot where it was let go, which onEndDrag saves.
        mBoardLayOut->DownPiece(p);
        p.SetPosSelf();
        mDropPiece = nullptr;
        return false;
    }
    int line = -1, column = -1;
    if (!mBoardLayOut->TryGetPieceIndexByPos(p, line, column)) {
        // "No index found for the piece"
        eng::log::error("\u672a\u67e5\u5230piece\u4e0b\u6807");
        return false;
    }
    // PutPiece reads its target from the record, so the old place is kept aside for a refusal.
    const int oldX = p.pieceInfo.indexX, oldY = p.pieceInfo.indexY;
    p.pieceInfo.indexX = line;
    p.pieceInfo.indexY = column;
    if (!mBoardLayOut->PutPiece(p)) {
        p.pieceInfo.indexX = oldX;
        p.pieceInfo.indexY = oldY;
        if (oldX != -1 && oldY != -1) layout().SetPlacePoint(p);
    }
    // Serves both outcomes. A refused PutPiece leaves posX and posY alone and dragging does not
    // write them, so they still hold the place before the drag.
    mMove.MoveTo(piece->object(), withZ(p.pieceInfo.posX, p.pieceInfo.posY, 0));
    mDropPiece = nullptr;
    JudgeWinFunc();
    return true;
}

void JBoardManager_Normal::JudgeWinFunc() {
    if (won_ || !mBoardLayOut || !mBoardLayOut->IsFull()) return;
    // Set before the report, so a "JudgeWinFunc" message arriving during it finds the board won
    // and does not report twice. ResetFunc makes a new win possible.
    won_ = true;
    minigames::reportState(object(), "S_Win");
}

void JBoardManager_Normal::ResetFunc() {
    // ResetPos restores positions but leaves the indexes, which ClearAllPiece still needs to find
    // the cells to free.
    for (auto& ref : JPieceComAry)
        if (JPieceCom_Normal* piece = ref.get()) piece->ResetPos();
    if (mBoardLayOut) mBoardLayOut->ClearAllPiece();
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) {
        s->ResetBoard(boardIndex);
        s->SaveData();
    }
    // Lets pieces be dragged again, since onBeginDrag refuses on a won board.
    won_ = false;
}

// ---- line board ----

void JBoardManager_Group::InitFunc() {
    auto l = std::make_unique<JBoardLayOut_Group>();
    l->InitLayOutPosAry(beginAry, lengthAry, offsetValue);
    mBoardLayOut = std::move(l);
}

void JBoardManager_Group::InitPieces() {
    OrderedDic<IPieceInfo>* saved = savedBoard();
    // A saved place is taken only when every piece's is sound: a direction
    // that is neither way, a piece off its line or on a taken slot resets all.
    std::string fault;
    // Counts the records claiming each slot. A negative length is cut to 0, as it would turn into
    // a huge size.
    std::vector<std::vector<int>> taken(
        beginAry.size(), std::vector<int>(static_cast<size_t>(std::max(lengthAry, 0))));
    // Checks the records before a single piece is moved, so a fault found late leaves nothing half
    // restored. Pieces without a record are passed over.
    for (size_t i = 0; saved && fault.empty() && i < pieceCom.size(); ++i) {
        const JPieceCom_Group* piece = pieceCom[i].get();
        const IPieceInfo* r = piece ? saved->Find(std::to_string(i)) : nullptr;
        if (!r) continue;
        const std::string key = "piece " + std::to_string(i);
        if (r->dir != PieceDirType::Left && r->dir != PieceDirType::Right)
            fault = key + " has direction " + std::to_string(static_cast<int>(r->dir));
        else if (r->indexX != piece->originIndexX)
            fault = key + " is off its line";
        else if (r->indexY < 0 || r->indexY >= lengthAry || r->indexX < 0 ||
                 r->indexX >= static_cast<int>(beginAry.size()))
            fault = key + " is outside the line";
        else if (taken[r->indexX][r->indexY]++)
            fault = key + " shares its slot";
    }
    if (!fault.empty()) {
        eng::log::warn("Board ", boardIndex, " (", object().path(), "): saved places refused (",
                       fault, "); every piece goes back");
        if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) {
            s->ResetBoard(boardIndex);
            s->SaveData();
        }
    }
    for (size_t i = 0; i < pieceCom.size(); ++i) {
        JPieceCom_Group* piece = pieceCom[i].get();
        if (!piece) continue;
        const std::string key = std::to_string(i);
        // After a fault every piece gets a null record and so starts from its origin slot; saved
        // is not read again once the board was reset.
        const IPieceInfo* record = fault.empty() && saved ? saved->Find(key) : nullptr;
        piece->InitFunc(*this, key, record);
        if (!mBoardLayOut->PutPiece(piece->mPiece)) {
            eng::log::warn("Board ", boardIndex, " (", object().path(), "): piece ", key,
                           " has no free slot at ", piece->mPiece.pieceInfo.indexX, ", ",
                           piece->mPiece.pieceInfo.indexY);
            continue;
        }
        if (!record) {
            // The slot's place, not the editor's.
            mMove.MoveTo(piece->object(),
                         withZ(piece->mPiece.pieceInfo.posX, piece->mPiece.pieceInfo.posY,
                               piece->transform().localPosition().z));
        }
    }
}

// Moves the piece one slot the way it is heading and turns it round when that slot is not free.
// With 4 slots, a piece at slot 3 heading right finds slot 4 outside, so it goes to slot 2 and
// heads left from then on.
bool JBoardManager_Group::OnPutPiece(bool /*isOnBoard*/) {
    JPieceComBase* piece = mDropPiece.get();
    mDropPiece = nullptr;
    if (!piece || !mBoardLayOut) return false;
    IPieceBase& p = piece->mPiece;
    const int line = p.pieceInfo.indexX, slot = p.pieceInfo.indexY;
    const JBoardLayOut_Group& l = layout();
    int next = -1;
    PieceDirType dir = p.pieceInfo.dir;
    auto tryStep = [&](int step) {
        // A step found earlier wins: next is no longer negative, so the second call changes
        // nothing. This makes the order of the two calls the order of preference.
        if (next < 0 && l.IsFree(line, slot + step)) {
            next = slot + step;
            dir = step > 0 ? PieceDirType::Right : PieceDirType::Left;
        }
    };
    if (p.pieceInfo.dir == PieceDirType::Right) {
        tryStep(1);
        tryStep(-1);
    } else if (p.pieceInfo.dir == PieceDirType::Left) {
        tryStep(-1);
        tryStep(1);
    }
    // Blocked on both sides, or heading neither way: the record is untouched, and the false tells
    // the click handler to send and save nothing.
    if (next < 0) return false;
    // The old slot is freed while indexY still names it. The new slot is marked and the position
    // read only after the index has changed; moving this line down would free the new slot and
    // leave the old one covered.
    layout().ClearPlacePoint(p);
    p.pieceInfo.indexY = next;
    p.pieceInfo.dir = dir;
    layout().SetPlacePoint(p);
    layout().SetPiecePos(p);
    mMove.MoveTo(piece->object(), withZ(p.pieceInfo.posX, p.pieceInfo.posY, 0));
    return true;
}

// ---- pieces ----

void JPieceCom_Normal::InitFunc(JBoardManager_Normal& manager, const std::string& index,
                                const IPieceInfo* record) {
    mManager = &manager;
    mIndex = index;
    // Read before a saved record moves the object below, so it is the place from the scene that
    // ResetPos returns to.
    mResetPos = transform().localPosition();
    mPiece.owner = &object();
    // The shape has to be set before the manager puts the piece, since fit and covered cells are
    // worked out from placeAry. An unknown one leaves the single cell that placeAry starts with.
    if (auto shape = PieceShapeFactory::SP().CreateShape(shapeType))
        mPiece.placeAry = std::move(*shape);
    else
        eng::log::warn("Board piece ", object().path(), ": unknown shape ",
                       static_cast<int>(shapeType), "; taken as one cell");
    if (record) {
        // Only copies the saved indexes; the cells are not covered until InitPieces calls
        // PutPiece.
        mPiece.pieceInfo = *record;
        transform().setLocalPosition(withZ(record->posX, record->posY, mResetPos.z));
    } else {
        mPiece.pieceInfo = {};
        mPiece.pieceInfo.posX = mResetPos.x;
        mPiece.pieceInfo.posY = mResetPos.y;
        mPiece.pieceInfo.indexX = mPiece.pieceInfo.indexY = -1;
    }
    // Kept so that onEndDrag can undo the raised order used while dragging.
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sortingOrder_ = sr->sortingOrder;
}

void JPieceCom_Normal::ResetPos() {
    transform().setLocalPosition(mResetPos);
    mPiece.pieceInfo.posX = mResetPos.x;
    mPiece.pieceInfo.posY = mResetPos.y;
    // Ends a drag in progress: further events of that pointer no longer match, so they cannot pull
    // the piece away from its home.
    pointer_ = kNoPointer;
}

void JPieceCom_Normal::onBeginDrag(eng::PointerEventData& d) {
    JBoardManager_Normal* m = mManager.get();
    // A piece already held ignores a second pointer, and a won board keeps its pieces in place.
    if (!m || m->won() || dragging() || !m->mBoardLayOut) return;
    if (!minigames::isPrimaryPointer(d.pointerId, static_cast<int>(d.button))) return;
    pointer_ = d.pointerId;
    m->SetPieceFunc(*this);
    // Frees the piece's own cells, which would otherwise block a move by a single cell. The piece
    // stays listed and keeps its indexes, so a refused drop can mark them again.
    m->mBoardLayOut->ClearPlacePoint(mPiece);
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sr->sortingOrder = 51;
}

void JPieceCom_Normal::onDrag(eng::PointerEventData& d) {
    JBoardManager_Normal* m = mManager.get();
    if (!m || d.pointerId != pointer_) return;
    // The position is set in the parent's space, and dragMin and dragMax are given in it too.
    // Without a parent, local and world space are the same.
    eng::Vec3 p = object().parent() ? minigames::pointerInLocal(*object().parent(), d.position)
                                    : eng::Vec3{minigames::pointerInWorld(d.position).x,
                                                minigames::pointerInWorld(d.position).y, 0};
    // With the default limits a pointer at (5, -3) leaves the piece at (4, -2.25). std::clamp
    // needs each minimum to be no larger than its maximum.
    p.x = std::clamp(p.x, m->dragMin.x, m->dragMax.x);
    p.y = std::clamp(p.y, m->dragMin.y, m->dragMax.y);
    p.z = 0;
    transform().setLocalPosition(p);
}

void JPieceCom_Normal::onEndDrag(eng::PointerEventData& d) {
    JBoardManager_Normal* m = mManager.get();
    if (!m || d.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sr->sortingOrder = sortingOrder_;
    bool onBoard = false;
    if (eng::Physics2D* phys = eng::Physics2D::current()) {
        const eng::Vec2 w = minigames::pointerInWorld(d.position);
        // The pointer decides, not the piece's outline: it has to be over a collider on the object
        // that carries this very manager. Another board's collider does not count, and without
        // physics the drop is taken as beside the board.
        for (eng::Collider2D* c : phys->overlapPointAll(w))
            if (c && c->object().get<JBoardManagerBase>() == m) onBoard = true;
    }
    // Has to run before the save, as it writes the final indexes and position into pieceInfo.
    m->OnPutPiece(onBoard);
    // Every drop is kept, on the board or off it: a piece left beside the
    // board is found there on the next visit.
    m->SavePiece(mIndex, mPiece.pieceInfo);
}

void JPieceCom_Group::InitFunc(JBoardManager_Group& manager, const std::string& index,
                               const IPieceInfo* record) {
    mManager = &manager;
    mIndex = index;
    mResetPos = transform().localPosition();
    mPiece.owner = &object();
    if (record) {
        mPiece.pieceInfo = *record;
        transform().setLocalPosition(withZ(record->posX, record->posY, mResetPos.z));
    } else {
        // posX and posY are not taken from the object here; PutPiece in InitPieces fills them from
        // the origin slot. The heading has to be left or right, or the piece could not be moved by
        // a tap.
        mPiece.pieceInfo = {};
        mPiece.pieceInfo.indexX = originIndexX;
        mPiece.pieceInfo.indexY = originIndexY;
        mPiece.pieceInfo.dir = PieceDirType::Right;
    }
}

void JPieceCom_Group::onPointerClick(eng::PointerEventData& d) {
    JBoardManager_Group* m = mManager.get();
    if (!m || m->locked) return;
    // The puzzle the pieces feed decides the win; once it is won they stay.
    if (auto* c = object().getInParent<JGamePlayContext>(); c && c->IsWon()) return;
    if (!minigames::isPrimaryPointer(d.pointerId, static_cast<int>(d.button))) return;
    // OnPutPiece takes the piece from here and lets go of it again at once, so this is needed for
    // every tap.
    m->SetPieceFunc(*this);
    if (!m->OnPutPiece(true)) return;
    // The puzzle cell on the piece takes the new slot as its value.
    object().sendMessage("UpdateItem", std::any(mPiece.pieceInfo.indexY), false);
    // Saved after the move, so the record holds the new slot and heading and the piece goes on the
    // same way on the next visit.
    m->SavePiece(mIndex, mPiece.pieceInfo);
}

}  // namespace Tesk
