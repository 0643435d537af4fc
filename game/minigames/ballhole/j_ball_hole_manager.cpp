/*
 * Builds the ball tray from configuration rows and carries each roll through to the save. Build
 * checks the saved state, fills the grid and makes an item for each accepted row. MoveBallByDir
 * then asks the grid where a roll ends, BallMove animates it, and Arrive fills a hole or keeps the
 * resting cell. Grid entries and `mItems` are tied by index, so the two must be built together.
 * The tray reads and clears the saved list, but it leaves adding a hole to the listener of its
 * event.
 */
#include "game/minigames/ballhole/j_ball_hole_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/minigames/ballhole/ball_hole_data.h"

namespace Tesk {

namespace {

// Child order is kept, so a position in the result is the look number used by showOnly and Fill.
std::vector<eng::Ref<eng::Object>> childrenOf(eng::Object& o) {
    std::vector<eng::Ref<eng::Object>> out;
    for (size_t i = 0; i < o.childCount(); ++i) out.emplace_back(o.child(i));
    return out;
}

// A number that matches no look, such as -1 or one past the end, hides them all.
void showOnly(const std::vector<eng::Ref<eng::Object>>& looks, int shown) {
    for (size_t i = 0; i < looks.size(); ++i)
        if (auto* o = looks[i].get()) o->setActive(static_cast<int>(i) == shown);
}

}  // namespace

// ---- items ----------------------------------------------------------------

void JHoleItem::Empty() {
    for (auto& l : mGos)
        if (auto* o = l.get()) {
            o->setActive(false);
            o->transform().setRotation({0, 0, 0});
        }
    // -1 marks an empty hole; Build takes 0 or more as filled.
    mFillIndex = -1;
}

void JHoleItem::Fill(int look) {
    showOnly(mGos, look);
    // Build turns the hole towards its open side before this runs, so the looks are set back to
    // zero rotation here.
    for (auto& l : mGos)
        if (auto* o = l.get()) o->transform().setRotation({0, 0, 0});
    mFillIndex = look;
}

void JHoleItem::InitFunc() {
    if (auto* o = mOwner.get()) mGos = childrenOf(*o);
    Empty();
    // The list is indexed by ball and holds hole numbers: with {2, 0}, the hole with prefIndex 2
    // shows look 0 and the one with prefIndex 0 shows look 1.
    const auto& saved = mManager->SavedList();
    for (size_t k = 0; k < saved.size(); ++k)
        if (saved[k] == prefIndex) Fill(static_cast<int>(k));
}

void JBallItem::ShowLook() {
    showOnly(mGos, mIndex);
    if (auto* o = mOwner.get()) o->setActive(!finished);
}

void JBallItem::InitFunc() {
    auto* o = mOwner.get();
    // Needs mOwner, which Build sets before it calls InitFunc.
    mGos = childrenOf(*o);
    mBallMove = o->add<BallMove>();
    // Each saved entry is a ball already holed, so with two entries play goes on with look 2, the
    // third.
    mIndex = static_cast<int>(mManager->SavedList().size());
    // Every look used: the ball is done, not a blank ball that still rolls.
    finished = mIndex >= static_cast<int>(mGos.size());
    // A finished ball counts as moving, which makes MoveBallByDir refuse every further roll.
    isMoving = finished;
    ShowLook();
}

void JBallItem::ResetFunc() {
    // Stopped before the ball is put back, since a move still running would carry it off again and
    // end in Arrive.
    if (auto* m = mBallMove.get()) m->Stop();
    mIndex = 0;
    finished = false;
    isMoving = false;
    posIndexArray = mInitIndex;
    if (auto* o = mOwner.get()) o->transform().setLocalPosition(mInitPos);
    ShowLook();
}

// ---- motion ---------------------------------------------------------------

void BallMove::MoveTo(eng::Vec3 target, float duration, std::function<void()> done) {
    mStart = transform().localPosition();
    mTarget = target;
    mDuration = duration;
    mTimer = 0;
    mCallBack = std::move(done);
    mRunning = true;
}

void BallMove::update() {
    if (!mRunning) return;
    mTimer += world().time().delta;
    eng::Vec3 p = transform().localPosition();
    // The distance is measured before the step, so the frame that reaches the target only places
    // the ball, and the next one ends the move and calls back.
    eng::Vec3 d = mTarget - p;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.01f) {
        // Halfway through the duration the ball is halfway along. A duration of 0 jumps straight
        // to the target instead of dividing by it.
        float t = mDuration > 0 ? std::min(mTimer / mDuration, 1.0f) : 1.0f;
        transform().setLocalPosition(mStart + (mTarget - mStart) * t);
        return;
    }
    transform().setLocalPosition(mTarget);
    mRunning = false;
    // Moved out, with mRunning already false, so the callback can start another move without
    // losing that move's own callback.
    auto done = std::move(mCallBack);
    mCallBack = nullptr;
    if (done) done();
}

// ---- manager --------------------------------------------------------------

JBallHoleManager::JBallHoleManager() = default;
JBallHoleManager::~JBallHoleManager() = default;

// Cell (0, 0) lies at the tray's origin and y grows upwards: with a gridItemSize of 80, cell (2,
// 1) is at (160, 80).
eng::Vec3 JBallHoleManager::CellPos(BallHoleCell c) const {
    return {gridItemSize * c.x, gridItemSize * c.y, 0};
}

JBallHolePos JBallHoleManager::GetPosByIndex(BallHoleCell c) const {
    return {gridItemSize * c.x, gridItemSize * c.y};
}

std::vector<int>& JBallHoleManager::SavedList() {
    return mData->ballHoleAddtions;
}

void JBallHoleManager::start() {
    if (!mData) mData = BallHoleLevelData(mOwnData);
    // Rows that are already there win; the game's configuration is read only when there are none.
    if (mRows.empty())
        if (JGloamGame* game = JGloamGame::Instance(); game && game->mJConfigsManager())
            for (auto& [id, row] : game->mJConfigsManager()->GetBallHoleVoMgr().ItemTable())
                mRows.push_back(row);
    // The speed divides the distance in MoveBallByDir. At 0 the duration would be infinite, and
    // the ball would stay where it is with isMoving set.
    if (ballMoveSpeed <= 0) {
        eng::log::warn(object().path(), ": ball speed ", ballMoveSpeed,
                       " refused (a ball that never arrives); 6 used");
        ballMoveSpeed = 6;
    }
    Build();
}

void JBallHoleManager::onDestroy() {
    // The level data outlives the scene; it must not point into our own copy.
    if (mData == mOwnData.get()) mData = nullptr;
}

void JBallHoleManager::CheckSaved() {
    auto& list = mData->ballHoleAddtions;
    // Stays -1 without a ball template, and the length test below is then skipped.
    int looks = -1;
    if (auto* b = ballPref.get()) looks = static_cast<int>(b->childCount());
    // As many entries as looks is still valid: every ball has been holed.
    bool bad = looks >= 0 && static_cast<int>(list.size()) > looks;
    std::vector<bool> seen(holePrefs.size(), false);
    for (int v : list) {
        // One number out of range or repeated discards the whole list: with 4 hole templates, {2,
        // 0} passes, while {2, 2} and {4} do not.
        if (v < 0 || v >= HoleTemplates() || seen[static_cast<size_t>(v)]) {
            bad = true;
            break;
        }
        seen[static_cast<size_t>(v)] = true;
    }
    if (bad) {
        eng::log::warn(object().path(), ": saved ballHoleAddtions of ", list.size(),
                       " entries does not fit this tray; started empty");
        list.clear();
    }
    // (-1, -1) stands for no saved cell, so it is let through although it lies outside the grid.
    const JBallHoleIndex& at = mData->ballHoleIndex;
    if (!(at.x == -1 && at.y == -1) && !mGrid->inside({at.x, at.y})) {
        eng::log::warn(object().path(), ": saved ballHoleIndex (", at.x, ", ", at.y,
                       ") lies outside the ", rowNum, "x", lineNum,
                       " grid; the ball starts at its start");
        mData->ballHoleIndex = {};
    }
}

void JBallHoleManager::Build() {
    mGrid = std::make_unique<BallHoleGrid>(rowNum, lineNum);
    mItems.clear();
    // Points into mItems without owning anything, so it has to be cleared together with the list.
    mBall = nullptr;
    // Needs the new grid for its cell test, and must run before the rows, whose InitFunc reads the
    // saved list.
    CheckSaved();
    for (const BallHoleVo& row : mRows) {
        if (row.InitPos.size() < 2) {
            eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID, " has no cell (InitPos)");
            continue;
        }
        BallHoleCell cell{row.InitPos[0], row.InitPos[1]};
        if (!mGrid->inside(cell)) {
            eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID,
                           " BallHole\u7684\u4f4d\u7f6e\u4e0d\u6b63\u786e:", cell.x, "  ", cell.y);
            continue;
        }
        std::unique_ptr<JBallHoleItemBase> item;
        eng::Object* tmpl = nullptr;
        BallHoleGrid::Entry entry;
        // The index this row's item will have in mItems. A refused row adds nothing, so the next
        // one takes the same number; the grid cell is taken only after the other checks, so no
        // entry is left without its item.
        entry.item = static_cast<int>(mItems.size());
        switch (row.ItemType) {
            case static_cast<int>(BallHoleType::Barrier):
                tmpl = barrierPref.get();
                item = std::make_unique<JBarrierItem>();
                entry.kind = BallHoleGrid::Entry::Barrier;
                break;
            case static_cast<int>(BallHoleType::Hole): {
                if (row.ItemPrefIndex < 0 || row.ItemPrefIndex >= HoleTemplates()) {
                    eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID,
                                   " names hole template ", row.ItemPrefIndex, " of ",
                                   HoleTemplates());
                    continue;
                }
                tmpl = holePrefs[static_cast<size_t>(row.ItemPrefIndex)].get();
                auto hole = std::make_unique<JHoleItem>();
                hole->prefIndex = row.ItemPrefIndex;
                hole->mManager = this;
                item = std::move(hole);
                entry.kind = BallHoleGrid::Entry::Hole;
                entry.open = static_cast<JHoleDir>(row.HoleDir);
                break;
            }
            case static_cast<int>(BallHoleType::Ball): {
                // mBall is set only once a ball row has passed every check, so a refused one does
                // not block a later one.
                if (mBall) {
                    eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID,
                                   " is a second ball");
                    continue;
                }
                tmpl = ballPref.get();
                auto ball = std::make_unique<JBallItem>();
                ball->mManager = this;
                ball->mInitIndex = cell;
                ball->mInitPos = CellPos(cell);
                item = std::move(ball);
                break;
            }
            default:
                eng::log::warn(object().path(),
                               ": BallHole\u7c7b\u578b\u4e0d\u5bf9:", row.ItemType);
                continue;
        }
        // Applies to balls and barriers too, and comes before a hole's direction is stored in the
        // grid or used to turn its copy.
        if (row.HoleDir < 0 || row.HoleDir > 3) {
            eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID, " opens on side ",
                           row.HoleDir);
            continue;
        }
        if (!tmpl) {
            eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID, " has no template");
            continue;
        }
        // The ball's start cell never blocks it, so only holes and barriers take cells.
        if (entry.kind != BallHoleGrid::Entry::Empty && !mGrid->place(cell, entry)) {
            eng::log::warn(object().path(), ": BallHoleCfg row ", row.ID, " on taken cell (",
                           cell.x, ", ", cell.y, ")");
            continue;
        }
        eng::Object* copy = world().instantiate(*tmpl, &object());
        copy->setActive(true);
        copy->transform().setLocalPosition(CellPos(cell));
        if (entry.kind == BallHoleGrid::Entry::Hole) {
            // An unturned hole counts as open at the top, and a positive angle turns it to the
            // left: 90 for Left, -90 for Right.
            float z = 0;
            switch (entry.open) {
                case JHoleDir::Right:
                    z = -90;
                    break;
                case JHoleDir::Left:
                    z = 90;
                    break;
                case JHoleDir::Bottom:
                    z = 180;
                    break;
                case JHoleDir::Top:
                    break;
            }
            copy->transform().setRotation({0, 0, z});
        }
        // These fields are filled in before InitFunc, which reads the looks from mOwner's
        // children.
        item->mOwner = copy;
        item->posIndexArray = cell;
        item->holeDir = static_cast<JHoleDir>(row.HoleDir);
        if (row.ItemType == static_cast<int>(BallHoleType::Ball))
            mBall = static_cast<JBallItem*>(item.get());
        // The move hands over ownership but leaves the item where it is in memory, so mBall stays
        // valid.
        mItems.push_back(std::move(item));
        mItems.back()->InitFunc();
    }
    // Holes filled from the save stop the ball like any filled hole.
    for (auto& it : mItems)
        if (auto* h = dynamic_cast<JHoleItem*>(it.get()); h && h->mFillIndex >= 0)
            mGrid->at(h->posIndexArray)->filled = true;
    // Only the current cell and position change here; mInitIndex and mInitPos keep the row's
    // start, to which a reset or a holed ball returns.
    if (mBall) {
        const JBallHoleIndex& at = mData->ballHoleIndex;
        if (!(at.x == -1 && at.y == -1)) {
            mBall->posIndexArray = {at.x, at.y};
            mBall->mOwner.get()->transform().setLocalPosition(CellPos(mBall->posIndexArray));
        }
    }
}

void JBallHoleManager::MoveBallByDir(JHoleDir dir) {
    if (!mBall || mBall->isMoving || !mGrid) return;
    BallHoleGrid::Roll r = mGrid->roll(mBall->posIndexArray, dir);
    // Blocked on the very first step: nothing moves and nothing is saved.
    if (r.target == mBall->posIndexArray) return;
    eng::Object* ball = mBall->mOwner.get();
    if (!ball) return;
    eng::Vec3 d = CellPos(r.target) - ball->transform().localPosition();
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Set before the move starts and cleared in Arrive, so a button pressed meanwhile cannot start
    // a second roll from the old cell.
    mBall->isMoving = true;
    // Time follows distance, so long and short rolls look equally fast: 240 units at speed 600
    // take 0.4 seconds. The roll result is captured by value because it is needed after this call
    // has returned.
    mBall->mBallMove.get()->MoveTo(CellPos(r.target), dist / ballMoveSpeed,
                                   [this, r] { Arrive(r.target, r.hole); });
}

void JBallHoleManager::Arrive(BallHoleCell target, int holeItem) {
    JBallItem& b = *mBall;
    b.posIndexArray = target;
    b.isMoving = false;
    if (holeItem >= 0) {
        // The cast holds because roll gives an item number only for hole entries, and Build makes
        // a JHoleItem for each of those.
        auto& hole = static_cast<JHoleItem&>(*mItems[static_cast<size_t>(holeItem)]);
        // The ball goes back to its start for the next look, so the cell saved below is the start,
        // not the hole.
        b.posIndexArray = b.mInitIndex;
        b.mOwner.get()->transform().setLocalPosition(b.mInitPos);
        hole.Fill(b.mIndex);
        mGrid->at(hole.posIndexArray)->filled = true;
        // Counted up after the fill, which still needs the old number. For the first ball the hole
        // gets look 0, mIndex becomes 1, and the event sends 1 - 1 = 0.
        ++b.mIndex;
        if (b.mIndex >= static_cast<int>(b.mGos.size())) b.finished = b.isMoving = true;
        b.ShowLook();
        Save();
        // Sent last: the record row adds the hole to the list and may have the order judged, and a
        // handler may reset the tray, so the ball is not touched after this.
        Vantor::VTEventManager::SP().ExecuteEvent(
            "E_BallHoleAddtion", {Vantor::VTBox(b.mIndex - 1), Vantor::VTBox(hole.prefIndex)});
        return;
    }
    Save();
}

void JBallHoleManager::Save() {
    // Reads mBall, so it may only be called while there is a ball.
    mData->ballHoleIndex = {mBall->posIndexArray.x, mBall->posIndexArray.y};
    Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_SaveData, {});
}

void JBallHoleManager::ResetFunc() {
    // Back to a playable tray: the ball at its start with its first look and
    // every hole empty, so a wrong order never leaves the tray stuck.
    for (auto& it : mItems) it->ResetFunc();
    // Items are reset first. The type test matters because the ball's own cell may hold an entry
    // too, and only holes are to be emptied.
    if (mGrid)
        for (auto& it : mItems)
            if (auto* e = mGrid->at(it->posIndexArray);
                e && it->ballHoleType() == BallHoleType::Hole)
                e->filled = false;
    // Null until start has run, so an earlier reset has nothing to clear or save.
    if (mData) {
        mData->ballHoleAddtions.clear();
        mData->ballHoleIndex = {};
        Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_SaveData, {});
    }
}

bool JBallHoleManager::receiveMessage(std::string_view name, const std::any&) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

// Passes the four button messages on to their handlers. The comma calls the handler and then
// returns true; any other name is reported as not handled.
bool JBallHoleCtrl::receiveMessage(std::string_view name, const std::any&) {
    if (name == "OnTopBtnClick") return OnTopBtnClick(), true;
    if (name == "OnBottomBtnClick") return OnBottomBtnClick(), true;
    if (name == "OnLeftBtnClick") return OnLeftBtnClick(), true;
    if (name == "OnRightBtnClick") return OnRightBtnClick(), true;
    return false;
}

}  // namespace Tesk
