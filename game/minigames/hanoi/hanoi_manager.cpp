/*
 * Runs a Tower of Hanoi. start builds discs and pillars, then takes the saved layout if
 * layoutFault accepts it, or stacks all discs on the starting pillar. A drag begins in
 * JHanoiDrop::onBeginDrag and carries its pillar's data; JHanioDropCom::DropJudge checks the
 * landing and JHanoiDrop::OnDrop moves the id from one pillar to the other. UpdateItem, which
 * places the disc objects, and JudgeFunc, which tests for the win and saves, are hooked into the
 * pillars as callbacks. Disc ids are indices into prefabArray and mGoArray, smaller ids are
 * smaller discs, and lists run from top to bottom.
 */
#include "game/minigames/hanoi/hanoi_manager.h"

#include <algorithm>
#include <sstream>

#include "audio/kl_audio_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/puzzle_space.h"
#include "game/minigames/scene_instance.h"
#include "game/rooms/rooms_common.h"

namespace Tesk {

namespace {
// Used only inside ENG_DEBUG, hence maybe_unused for builds where the macro drops its arguments.
[[maybe_unused]] std::string listText(const std::vector<int>& ids) {
    std::ostringstream s;
    for (size_t i = 0; i < ids.size(); ++i) s << (i ? "," : "") << ids[i];
    return s.str();
}
}  // namespace

// The drop components keep no reference to the manager; they ask here at each use and must handle
// null.
JHanoiManager* JHanoiManager::Instance() {
    return minigames::SceneInstance<JHanoiManager>::Get();
}

void JHanoiManager::awake() {
    minigames::SceneInstance<JHanoiManager>::Take(*this);
}

void JHanoiManager::onDestroy() {
    minigames::SceneInstance<JHanoiManager>::Leave(*this);
}

// Returns an empty string for a usable layout, otherwise a text naming the first fault. Passing
// means that each disc appears exactly once and each list rises from top to bottom. With three
// discs, {{2}, {}, {0, 1}} passes, while {{1, 0}, {2}, {}} is refused because disc 1 would lie on
// disc 0.
std::string JHanoiManager::layoutFault(const std::vector<std::vector<int>>& layout, int pillars,
                                       int discs) {
    if (static_cast<int>(layout.size()) != pillars)
        return std::to_string(layout.size()) + " pillars saved, " + std::to_string(pillars) +
               " in the puzzle";
    // The clamp keeps a negative count from turning into a huge size_t.
    std::vector<int> seen(static_cast<size_t>(std::max(discs, 0)), 0);
    for (size_t p = 0; p < layout.size(); ++p) {
        const auto& list = layout[p];
        for (size_t k = 0; k < list.size(); ++k) {
            const int id = list[k];
            // Must come before id is used as an index into seen.
            if (id < 0 || id >= discs)
                return "pillar " + std::to_string(p) + " holds unknown disc " + std::to_string(id);
            // The post-increment tests the old count: 0 at the first sight of a disc, 1 at the
            // second.
            if (seen[static_cast<size_t>(id)]++)
                return "disc " + std::to_string(id) + " saved twice";
            // Top first: each disc below must be larger than the one above.
            if (k > 0 && list[k - 1] > id)
                return "pillar " + std::to_string(p) + " has disc " + std::to_string(list[k - 1]) +
                       " on the smaller " + std::to_string(id);
        }
    }
    for (int id = 0; id < discs; ++id)
        if (!seen[static_cast<size_t>(id)]) return "disc " + std::to_string(id) + " missing";
    return {};
}

// Discs and pillars must both exist before a layout is applied, since filling the pillars looks up
// both. The early returns leave without setting usable_, which ResetFunc tests.
void JHanoiManager::start() {
    const int discs = static_cast<int>(prefabArray.size());
    if (static_cast<int>(pillarRootPos.size()) < mColumnCount || mColumnCount < 3) {
        // The goal is always the third pillar: without three there is no puzzle.
        eng::log::error("Tower of Hanoi ", object().path(), ": ", pillarRootPos.size(),
                        " pillar anchors, needs ", std::max(mColumnCount, 3),
                        "; the puzzle stays empty");
        return;
    }
    for (int i = 0; i < discs; ++i) {
        eng::Object* disc = nullptr;
        if (prefabArray[static_cast<size_t>(i)] && prefabArray[static_cast<size_t>(i)]->root) {
            const auto& tpl = *prefabArray[static_cast<size_t>(i)];
            disc = world().instantiate(*tpl.root, &object());
            if (disc) disc->setName(tpl.root->name());
        }
        if (!disc) {
            eng::log::error("Tower of Hanoi ", object().path(), ": disc template ", i,
                            " is missing; the puzzle stays empty");
            // All or nothing: the discs already made are destroyed, so no partial tower remains.
            for (auto& d : mGoArray)
                if (eng::Object* o = d.get()) world().destroy(*o);
            mGoArray.clear();
            return;
        }
        // The order of insertion matters: the position in mGoArray is the disc's id.
        mGoArray.emplace_back(disc);
    }
    for (int p = 0; p < mColumnCount; ++p) {
        // Shared, because the manager, the drop component and a running drag all refer to the same
        // pillar data; pillarIndexOf later recognises it by address.
        auto data = std::make_shared<JHanoiPillarData>();
        data->go = pillarRootPos[static_cast<size_t>(p)];
        data->hanoi = std::make_shared<JHanoiPillar>();
        data->hanoi->onPop = [this] { PlaySound(); };
        mHanoiList.push_back(data);
        if (eng::Object* go = data->go.get()) {
            auto* drop = go->get<JHanoiDrop>();
            if (!drop) drop = go->add<JHanoiDrop>();
            drop->InitFunc(data);
        }
    }
    usable_ = true;
    JGameSaveDataManager* s = JGloamGame::CurrentSave();
    if (s && s->GetHnt()) {
        const std::string fault = layoutFault(*s->GetHnt(), mColumnCount, discs);
        if (fault.empty()) {
            mIDList = *s->GetHnt();
            InitFunc();
            // The won flag is worked out from the refilled pillars, so a tower saved as solved
            // refuses further moves on return.
            won_ = isWinLayout();
            return;
        }
        eng::log::warn("Tower of Hanoi ", object().path(), ": saved layout refused (", fault,
                       "); starting from the first pillar");
    }
    ResetFunc();
}

// The callbacks are set before InitFunc so that they are in place while the pillar is filled.
// Pillars past the end of lists are emptied.
void JHanoiManager::fillPillars(const std::vector<std::vector<int>>& lists) {
    for (size_t p = 0; p < mHanoiList.size(); ++p) {
        JHanoiPillar& pillar = *mHanoiList[p]->hanoi;
        pillar.UpdateItemCallBack = [this](const std::vector<int>& ids, JHanoiPillar& pl) {
            UpdateItem(ids, pl);
        };
        pillar.JudgeCallBack = [this](int count, JHanoiPillar& pl) { JudgeFunc(count, pl); };
        pillar.InitFunc(p < lists.size() ? lists[p] : std::vector<int>{});
    }
}

void JHanoiManager::InitFunc() {
    fillPillars(mIDList);
}

// Ids are pushed in rising order, which puts the smallest disc on top: three discs with
// initColumnIndex 0 give {{0, 1, 2}, {}, {}}. There is no save call here; receiveMessage adds one.
void JHanoiManager::ResetFunc() {
    if (prefabArray.empty() || !usable_) return;
    mIDList.assign(mHanoiList.size(), {});
    // With three pillars, 5 becomes 2 and -1 becomes 0. usable_ guarantees at least three pillars,
    // so the upper bound cannot fall below the lower.
    const int start = std::clamp(initColumnIndex, 0, static_cast<int>(mHanoiList.size()) - 1);
    for (int i = 0; i < static_cast<int>(prefabArray.size()); ++i)
        mIDList[static_cast<size_t>(start)].push_back(i);
    fillPillars(mIDList);
    won_ = false;
}

void JHanoiManager::UpdateItem(const std::vector<int>& ids, JHanoiPillar& pillar) {
    ENG_DEBUG("Hanoi pillar: ", listText(ids));
    eng::Object* anchor = nullptr;
    for (size_t p = 0; p < mHanoiList.size(); ++p)
        if (mHanoiList[p]->hanoi.get() == &pillar && p < pillarRootPos.size())
            anchor = pillarRootPos[p].get();
    if (!anchor) {
        // "Finding the parent transform failed"
        ENG_DEBUG("\u7236\u8282\u70b9ransform\u5bfb\u627e\u5931\u8d25");
        return;
    }
    // Walks from the bottom disc up, because each one is made the last sibling: {0, 1, 2} attaches
    // 2, 1, 0. OrderChild then gives the largest disc the lowest step.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (eng::Object* disc = GetObjByIndex(*it)) {
            disc->setParent(anchor, false);
            disc->setAsLastSibling();
        }
    OrderChild(*anchor);
}

void JHanoiManager::OrderChild(eng::Object& anchor) {
    // Only the discs are laid out: an anchor may carry art of its own.
    int k = 0;
    for (size_t i = 0; i < anchor.childCount(); ++i) {
        eng::Object* c = anchor.child(i);
        const bool isDisc =
            std::any_of(mGoArray.begin(), mGoArray.end(),
                        [c](const eng::Ref<eng::Object>& d) { return d.get() == c; });
        if (!isDisc) continue;
        // k advances only for discs, so art between them leaves no gap: the third disc sits at 2 *
        // itemOffset.
        c->transform().setLocalPosition({0, itemOffset * static_cast<float>(k), 0});
        c->transform().setLocalScale({1, 1, 1});
        ++k;
    }
}

eng::Object* JHanoiManager::GetObjByIndex(int id) const {
    if (id < 0 || id >= static_cast<int>(mGoArray.size())) {
        // "... the object for it does not exist"
        ENG_DEBUG(id, "\u5bf9\u5e94\u7684\u5b9e\u4f8b\u5316\u7269\u4f53\u4e0d\u5b58\u5728");
        return nullptr;
    }
    return mGoArray[static_cast<size_t>(id)].get();
}

// The count alone is enough: a disc lies on one pillar at a time, so a full third pillar holds
// them all.
bool JHanoiManager::isWinLayout() const {
    return mHanoiList.size() > 2 &&
           mHanoiList[2]->hanoi->Count() == static_cast<int>(prefabArray.size());
}

// The won_ test lets S_Win go out once per solve, until ResetFunc clears the flag. The layout is
// saved on each call, win or not.
void JHanoiManager::JudgeFunc(int count, JHanoiPillar& pillar) {
    if (!won_ && mHanoiList.size() > 2 && mHanoiList[2]->hanoi.get() == &pillar &&
        count == static_cast<int>(prefabArray.size())) {
        won_ = true;
        minigames::reportState(object(), "S_Win");
        ENG_DEBUG("\u6210\u529f!");  // "Success!"
    }
    save();
}

// mIDList is rebuilt from the pillars, which hold the current order during play.
void JHanoiManager::save() {
    mIDList.clear();
    for (auto& d : mHanoiList) mIDList.push_back(d->hanoi->GetIDArray());
    ENG_DEBUG("\u66f4\u65b0\u4fdd\u5b58");  // "Saving the update"
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->SetHnt(mIDList);
}

void JHanoiManager::PlaySound() {
    if (audioName.empty()) return;
    auto* ctrl = object().get<KLAudioCtrl>();
    if (!ctrl) ctrl = object().add<KLAudioCtrl>();
    ctrl->PlaySFX(audioName);
}

// Compares addresses and never reads through data, so DropJudge can pass in whatever a drag
// carries and get -1 if it is not one of these pillars.
int JHanoiManager::pillarIndexOf(const void* data) const {
    for (size_t p = 0; p < mHanoiList.size(); ++p)
        if (mHanoiList[p].get() == data) return static_cast<int>(p);
    return -1;
}

bool JHanoiManager::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "ResetFunc") return false;
    // A reset the level asks for is kept: otherwise the old layout came back
    // with the next visit.
    ResetFunc();
    if (usable_) save();
    return true;
}

// ---- the pillar's drop target and drag source ----

bool JHanioDropCom::DropJudge(DragDataInfo& info) {
    JHanoiManager* m = JHanoiManager::Instance();
    auto* drop = object().get<JHanoiDrop>();
    if (!m || !drop || !drop->mJHanoiPillarData || m->won()) return false;
    const int from = m->pillarIndexOf(info.otherData.get());
    if (from < 0) return false;
    // The cast is valid only because pillarIndexOf has just matched the pointer.
    auto* source = static_cast<JHanoiPillarData*>(info.otherData.get());
    if (source->go.get() == &object()) return false;
    // Only the disc still on top of where it came from can move.
    eng::Object* disc = info.objectData.get();
    // A negative id makes GetObjByIndex return null, which a non-null disc cannot equal.
    return disc && disc == m->GetObjByIndex(source->hanoi->GetHanoiItem());
}

void JHanioDropCom::OnDrop(DragDataInfo& info) {
    if (dropCallBack) dropCallBack(info);
}

// May run again: the data and drop callback are replaced, while hooked_ stops a second listener,
// which would start two drags for one gesture.
void JHanoiDrop::InitFunc(std::shared_ptr<JHanoiPillarData> data) {
    mJHanoiPillarData = std::move(data);
    auto* dropCom = object().get<JHanioDropCom>();
    if (!dropCom) dropCom = object().add<JHanioDropCom>();
    dropCom->dropCallBack = [this](DragDataInfo& info) { OnDrop(info); };
    if (hooked_) return;
    hooked_ = true;
    JTriggerListener::ListenBeginDrag(object(), alive_,
                                      [this](eng::PointerEventData& d) { onBeginDrag(d); });
}

void JHanoiDrop::onDestroy() {
    // The listener's lambda captures this; giving up alive_, which was passed along with it, marks
    // the component as gone.
    alive_.reset();
}

void JHanoiDrop::onBeginDrag(eng::PointerEventData& data) {
    JHanoiManager* m = JHanoiManager::Instance();
    if (!m || m->won() || !mJHanoiPillarData) return;
    if (!minigames::isPrimaryPointer(data.pointerId, static_cast<int>(data.button))) return;
    // Only the top disc can be lifted, wherever on the pillar the drag began; a negative id means
    // there is none.
    const int top = mJHanoiPillarData->hanoi->GetHanoiItem();
    if (top < 0) return;
    eng::Object* disc = m->GetObjByIndex(top);
    if (!disc) return;
    StartObjectDrag(
        *disc, top, data,
        [disc](eng::render::SpriteRenderer& sr) {
            sr.sprite = ItemIcons::GetSprite(disc->name());
            // A disc that is not in the item atlas is dragged as it is drawn.
            if (!sr.sprite)
                if (auto* own = disc->get<eng::render::SpriteRenderer>()) {
                    sr.sprite = own->sprite;
                    sr.sortingOrder = own->sortingOrder;
                }
            // Applied to either picture: a disc drawn with its own order 5 is dragged at 105.
            sr.sortingOrder += 100;
        },
        mJHanoiPillarData);
}

void JHanoiDrop::OnDrop(DragDataInfo& info) {
    JHanoiManager* m = JHanoiManager::Instance();
    eng::Object* disc = info.objectData.get();
    if (!m || !disc || !mJHanoiPillarData) return;
    // Done before the push is tried, so the disc is active again even if the pillar refuses it.
    disc->setActive(true);
    auto* source = static_cast<JHanoiPillarData*>(info.otherData.get());
    const int id = source->hanoi->GetHanoiItem();
    // Pop only after an accepted push, so a refused disc stays on its old pillar. The judging
    // comes last because it leads to a save of all pillars: between push and pop the disc would be
    // on two of them, and layoutFault would refuse that layout on the next visit.
    if (mJHanoiPillarData->hanoi->PushHanoiItem(id)) {
        source->hanoi->PopHanoiItem();
        mJHanoiPillarData->hanoi->JudgeFunc();
    }
}

}  // namespace Tesk
