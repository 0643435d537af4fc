/*
 * Lays jigsaw tiles out on a grid and starts their drags. At start the manager numbers its child
 * tiles, takes an arrangement from the context's saved state or else from the record, checks it
 * and places the tiles. An arrangement lists, for each grid position, the number of the tile lying
 * there. The win state stays with the context; a tile asks for it through the manager before a
 * drag begins.
 */
#include "game/minigames/jigsaw/pintu_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/drivers/j_exchange_com.h"
#include "game/minigames/puzzle_space.h"
#include "game/rooms/drag.h"
#include "game/rooms/rooms_common.h"

namespace Tesk {

std::string PintuManager::arrangementFault(const std::vector<int>& a, int tiles) {
    if (static_cast<int>(a.size()) != tiles)
        return std::to_string(a.size()) + " places for " + std::to_string(tiles) + " tiles";
    std::vector<int> seen(static_cast<size_t>(tiles), 0);
    for (int v : a) {
        if (v < 0 || v >= tiles) return "no tile " + std::to_string(v);
        // The old count is tested, so the second sighting fails: {0, 0, 2} for three tiles gives
        // "tile 0 placed twice". With the size and range checked as well, passing means every tile
        // occurs exactly once.
        if (seen[static_cast<size_t>(v)]++) return "tile " + std::to_string(v) + " placed twice";
    }
    return {};
}

std::vector<int> PintuManager::startArrangement() const {
    const JGamePlayContext* c = context_.get();
    if (!c || !c->mMtVo) return {};
    return c->mMtVo->InitPosArray.empty() ? c->mMtVo->InitIntArray : c->mMtVo->InitPosArray;
}

void PintuManager::start() {
    for (size_t i = 0; i < object().childCount(); ++i)
        if (auto* item = object().child(i)->get<PintuItem>()) {
            item->mManager = this;
            // A tile's number is its rank among the tile children at this moment; InitItemPos
            // reorders the siblings later, but this array keeps the numbers.
            mPintuItemArray.emplace_back(item);
            if (!item->object().get<JExchangeCom>()) item->object().add<JExchangeCom>();
        }
    context_ = object().getInParent<JGamePlayContext>();
    JGamePlayContext* c = context_.get();
    // Started here because the inert flag and the saved state are read just below, whichever start
    // would have come first.
    if (c) c->EnsureStarted();
    const int tiles = lineNum * colNum;
    if (!c || c->IsInert() || static_cast<int>(mPintuItemArray.size()) != tiles) {
        eng::log::error("Jigsaw ", object().path(), ": ", mPintuItemArray.size(), " tiles for a ",
                        lineNum, " x ", colNum, " grid", c ? "" : " and no puzzle context",
                        "; the tiles stay as they stand");
        // An emptied tile list also turns later ResetFunc calls into no-ops.
        mPintuItemArray.clear();
        return;
    }
    const std::vector<int>* saved = c->SavedState();
    if (saved && !saved->empty()) {
        if (const std::string fault = arrangementFault(*saved, tiles); fault.empty()) {
            initIndexArray = *saved;
        } else {
            eng::log::warn("Jigsaw ", object().path(), ": saved arrangement refused (", fault,
                           "); the tiles start from the record");
            c->ResetFunc();
        }
    }
    if (initIndexArray.empty()) initIndexArray = startArrangement();
    if (const std::string fault = arrangementFault(initIndexArray, tiles); !fault.empty()) {
        eng::log::error("Jigsaw ", object().path(), ": record ", mtIndex, " start arrangement (",
                        fault, "); the tiles stay as they stand");
        mPintuItemArray.clear();
        return;
    }
    InitPosInfo();
    InitItemPos();
}

eng::Vec2 PintuManager::JudgeOffsetPos(int column, int row) const {
    return {column >= cutLineNumArr ? offsetX : 0.f, row >= cutColNumArr ? -offsetY : 0.f};
}

void PintuManager::InitPosInfo() {
    // On a 3 x 3 grid of unit cells with no gaps the corner is (-1, 1), which puts the middle tile
    // at (0, 0). Half of each gap moves the corner outward here, and JudgeOffsetPos adds the whole
    // gap past the cut: offsetX 0.5 with the cut at column 1 gives columns at -1.25, 0.25 and
    // 1.25.
    const eng::Vec2 corner{
        -(cellWide * static_cast<float>(lineNum / 2) + offsetX / 2),
        (std::ceil(static_cast<float>(colNum) / 2.f) - 1) * cellHigh + offsetY / 2};
    mPosArray.assign(static_cast<size_t>(lineNum),
                     std::vector<eng::Vec2>(static_cast<size_t>(colNum)));
    for (int c = 0; c < lineNum; ++c)
        for (int r = 0; r < colNum; ++r)
            mPosArray[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                corner +
                eng::Vec2{cellWide * static_cast<float>(c), -cellHigh * static_cast<float>(r)} +
                JudgeOffsetPos(c, r);
}

void PintuManager::InitItemPos() {
    int base = 0;
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) base = sr->sortingOrder;
    // Laid out position by position, so sibling order ends as position order.
    for (int r = 0; r < colNum; ++r)
        for (int c = 0; c < lineNum; ++c) {
            // Positions run row by row: column 2 of row 1 on a grid 3 wide is position 5. The
            // array value at 5 is the number of the tile placed there.
            const int p = c + r * lineNum;
            PintuItem* item = mPintuItemArray[static_cast<size_t>(initIndexArray[p])].get();
            if (item) item->Init(p, mPosArray[c][r], base + 1 + p);
        }
}

void PintuManager::ResetFunc() {
    if (mPintuItemArray.empty()) return;
    // Goes back to the record and ignores any saved arrangement; a record that fails the check
    // leaves the tiles where they are.
    initIndexArray = startArrangement();
    if (!arrangementFault(initIndexArray, lineNum * colNum).empty()) return;
    InitItemPos();
}

bool PintuManager::IsWon() const {
    const JGamePlayContext* c = context_.get();
    return c && c->IsWon();
}

bool PintuManager::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

// ---- a tile ----

void PintuItem::Init(int position, eng::Vec2 pos, int sortingOrder) {
    mInitPos = pos;
    mInitIndex = position;
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sr->sortingOrder = sortingOrder;
    ResetInfo();
}

void PintuItem::ResetInfo() {
    object().setSiblingIndex(mInitIndex);
    const float z = transform().localPosition().z;
    transform().setLocalPosition({mInitPos.x, mInitPos.y, z});
}

void PintuItem::onBeginDrag(eng::PointerEventData& data) {
    PintuManager* m = mManager.get();
    if (!m || m->IsWon()) return;
    if (!minigames::isPrimaryPointer(data.pointerId, static_cast<int>(data.button))) return;
    const BagItemVo* row = rooms::itemRow(ItemID);
    if (!row) return;
    // A tile is dragged as it is drawn: the nine tiles of a picture share
    // one item row, whose icon stands in only for a tile without a sprite.
    auto* own = object().get<eng::render::SpriteRenderer>();
    StartObjectDrag(object(), ItemID, data, [own, row](eng::render::SpriteRenderer& sr) {
        sr.sprite = own && own->sprite ? own->sprite : ItemIcons::GetSprite(row->IconUrl);
        // Adding 100 lifts the dragged picture over the tiles, whose orders run from base + 1 to
        // base + 9 on a 3 x 3 grid.
        sr.sortingOrder = (own ? own->sortingOrder : sr.sortingOrder) + 100;
    });
}

}  // namespace Tesk
