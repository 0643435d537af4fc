/*
 * Keeps which grid points are covered and links blocks, hints and save slots. awake builds the
 * layout and collects the blocks; start lets the hints subscribe and then loads the saved blocks.
 * After that a block snaps its record with InitInfoPos, tests it with IsCanPlace, covers its
 * points with AddFunc and stores it with SaveBlock. Positions in records and in the layout are in
 * this object's local space, and mItemInfos only points at records that the blocks own.
 */
#include "game/minigames/blockplace/j_point_conver_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/blockplace/gride_auxiliary_manager.h"
#include "game/minigames/blockplace/j_point_conver_item.h"
#include "game/minigames/scene_instance.h"

namespace Tesk {

namespace {
constexpr size_t kSaveSlots = 3;
}  // namespace

JPointConverManager* JPointConverManager::Instance() {
    return minigames::SceneInstance<JPointConverManager>::Get();
}

eng::Vec2 JPointConverManager::ToLocal(eng::Vec3 world) const {
    const eng::Vec3 p = transform().inverseTransformPoint(world);
    return {p.x, p.y};
}

// z is forced to 0 after the transform, so placed blocks lie on the same plane as the dragged
// pointer position.
eng::Vec3 JPointConverManager::ToWorld(eng::Vec2 local) const {
    eng::Vec3 p = transform().transformPoint({local.x, local.y, 0});
    p.z = 0;
    return p;
}

void JPointConverManager::awake() {
    minigames::SceneInstance<JPointConverManager>::Take(*this);
    layout.manager = this;
    // Read once, so moving beginPos later does not shift the points. Without it the grid starts at
    // the local origin.
    const eng::Vec2 begin = beginPos ? ToLocal(beginPos->transform().position()) : eng::Vec2{};
    layout.Build(widthSize, heightSize, begin, offsetX, offsetY);
    for (auto* item : object().getAllInChildren<JPointConverItem>(true)) mItems.emplace_back(item);
}

void JPointConverManager::start() {
    // The hints must subscribe before LoadFromSave, or they would miss the layouts it sends and
    // keep their markers unset until the next placement.
    if (auto* hints = object().getInChildren<JIGrideAuxiliaryManager>(true)) hints->InitFunc();
    LoadFromSave();
}

void JPointConverManager::onDestroy() {
    layoutUpdateCallBack.clear();
    minigames::SceneInstance<JPointConverManager>::Leave(*this);
}

// Visits the points from the top-left anchor, columns upward and rows downward: a block 2 wide and
// 3 high at (1, 4) covers columns 1 and 2 in rows 4, 3 and 2.
template <class Fn>
void JPointConverManager::forPoints(const JPointConverItemInfo& r, Fn&& fn) const {
    for (int c = 0; c < r.width; ++c)
        for (int row = 0; row < r.height; ++row) fn(r.indexX + c, r.indexY - row);
}

bool JPointConverManager::IsCanPlace(const JPointConverItemInfo& record) const {
    // An empty size is refused here because forPoints would visit nothing and leave the result
    // true.
    bool ok = record.width > 0 && record.height > 0;
    forPoints(record, [&](int x, int y) {
        ENG_DEBUG(x, "    ", y);
        // All four sides: a block past the left or the top edge is as far
        // off the grid as one past the right or the bottom.
        if (!layout.Inside(x, y) || layout.pointConverLayout[x][y] != 0) ok = false;
    });
    return ok;
}

// Snaps to the nearest point by squared distance, with no limit: with columns at x = 0, 1 and 2, a
// drop at 2.6 or at 50 takes column 2, and IsCanPlace then judges whether the block fits there. On
// a tie the first point found stays, so the lower column, then the lower row. An empty grid leaves
// the record as it was.
void JPointConverManager::InitInfoPos(JPointConverItemInfo& record) const {
    float best = std::numeric_limits<float>::max();
    // Copied out because the loop overwrites posX and posY with each better point.
    const float tx = static_cast<float>(record.posX), ty = static_cast<float>(record.posY);
    for (int i = 0; i < layout.Width(); ++i)
        for (int j = 0; j < layout.Height(); ++j) {
            const eng::Vec2 p = layout.posConverLayout[i][j];
            const float dx = p.x - tx, dy = p.y - ty;
            const float d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                record.posX = p.x;
                record.posY = p.y;
                record.indexX = i;
                record.indexY = j;
            }
        }
}

// Records are told apart by address, so the caller keeps the record alive and in place until
// RemoveFunc. A point holds a flag and not a count: if two blocks shared one, removing either
// would uncover it, hence the IsCanPlace test beforehand.
void JPointConverManager::AddFunc(const JPointConverItemInfo& record) {
    if (std::find(mItemInfos.begin(), mItemInfos.end(), &record) == mItemInfos.end())
        mItemInfos.push_back(&record);
    forPoints(record, [&](int x, int y) {
        if (!layout.Inside(x, y)) return;
        int& p = layout.pointConverLayout[x][y];
        if (p != 0)
            ENG_DEBUG("\u5f53\u524d\u91ca\u653e\u7684\u70b9\u5df2\u88ab\u8986\u76d6:", x, "  ", y);
        p = 1;
    });
    ENG_DEBUG("AddFunc");
    NotifyLayout();
}

// Needs the same indices and size the record was added with, or other points are cleared.
// Listeners are not told, so the hints keep their last counts while a block is being dragged,
// until the next AddFunc.
void JPointConverManager::RemoveFunc(const JPointConverItemInfo& record) {
    forPoints(record, [&](int x, int y) {
        if (!layout.Inside(x, y)) return;
        int& p = layout.pointConverLayout[x][y];
        if (p == 0)
            ENG_DEBUG("\u5f53\u524d\u91ca\u653e\u7684\u70b9\u672a\u88ab\u8986\u76d6:", x, "  ", y);
        p = 0;
    });
    mItemInfos.erase(std::remove(mItemInfos.begin(), mItemInfos.end(), &record), mItemInfos.end());
}

void JPointConverManager::NotifyLayout() {
    // A listener may add another; walk a copy.
    auto listeners = layoutUpdateCallBack;
    for (auto& cb : listeners)
        if (cb) cb(layout.pointConverLayout);
}

// Null when no game is running, in which case blocks can still be placed but nothing is loaded or
// kept.
std::vector<std::optional<JPointConverItemInfo>>* JPointConverManager::Slots() const {
    JGloamGame* g = JGloamGame::Instance();
    if (!g) return nullptr;
    auto& infos = g->GetGameLevelData().infos;
    // Grows a short list with empty slots and never shrinks a longer one, so an index below
    // kSaveSlots is in range for the callers.
    if (infos.size() < kSaveSlots) infos.resize(kSaveSlots);
    return &infos;
}

void JPointConverManager::SaveBlock(int saveIndex, const JPointConverItemInfo& record) const {
    auto* slots = Slots();
    if (!slots) return;
    if (saveIndex < 0 || static_cast<size_t>(saveIndex) >= kSaveSlots) {
        eng::log::warn(object().name(), ": block save slot ", saveIndex, " is outside the save's ",
                       kSaveSlots, " slots; the placement is not kept");
        return;
    }
    (*slots)[saveIndex] = record;
}

void JPointConverManager::LoadFromSave() {
    // Stays set through the last NotifyLayout, because the hints ask Loading() inside those calls
    // to tell a restored layout from one the player completed.
    loading_ = true;
    auto* slots = Slots();
    for (size_t k = 0; k < mItems.size(); ++k) {
        JPointConverItem* item = mItems[k].get();
        if (!item) continue;
        // Slots are read by position among the collected children, while SaveBlock writes by
        // saveIndex; the two must match or a block would take another's record. Blocks loaded
        // before the mismatch stay placed.
        if (item->saveIndex != static_cast<int>(k)) {
            ENG_DEBUG("\u5b58\u50a8\u548c\u8bfb\u53d6\u7684\u5e8f\u5217\u4e0d\u540c!");
            eng::log::warn(item->object().name(), ": save slot ", item->saveIndex,
                           " is not its place ", k, " among the blocks; loading stops");
            break;
        }
        if (k >= kSaveSlots) {
            eng::log::warn(object().name(), ": ", mItems.size(), " blocks but ", kSaveSlots,
                           " save slots; block ", k, " and later start unplaced");
            break;
        }
        if (slots) item->InitFuncSave((*slots)[k]);
    }
    // Needed when no slot held a block: no AddFunc has run then, and the hints still have to set
    // their markers for an empty grid.
    NotifyLayout();
    loading_ = false;
    ENG_DEBUG("LoadFromSave");
}

}  // namespace Tesk
