/*
 * Turns each layout the grid sends into covered-point counts, passes every hint the count of its
 * line, and switches the machine to "S_Win" when all hints agree. InitFunc gathers the hints and
 * InitItems subscribes to the grid, so both must run before the grid sends its first layout. From
 * then on the grid's notifications drive everything through LayoutUpdateCallBack and VerifyCount.
 */
#include "game/minigames/blockplace/gride_auxiliary_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/minigames/blockplace/gride_auxiliary.h"
#include "game/minigames/blockplace/j_point_conver_manager.h"
#include "game/minigames/own_machine.h"
#include "game/minigames/scene_instance.h"

namespace Tesk {

JIGrideAuxiliaryManager* JIGrideAuxiliaryManager::Instance() {
    return minigames::SceneInstance<JIGrideAuxiliaryManager>::Get();
}

void JIGrideAuxiliaryManager::awake() {
    minigames::SceneInstance<JIGrideAuxiliaryManager>::Take(*this);
}

void JIGrideAuxiliaryManager::onDestroy() {
    minigames::SceneInstance<JIGrideAuxiliaryManager>::Leave(*this);
}

void JIGrideAuxiliaryManager::InitFunc() {
    if (initialised_) return;  // one listener on the grid, however often asked
    initialised_ = true;
    mGrideArray.clear();
    for (auto* h : object().getAllInChildren<JIGrideAuxiliary>(false)) mGrideArray.emplace_back(h);
    InitItems();
}

void JIGrideAuxiliaryManager::InitItems() {
    for (auto& r : mGrideArray)
        if (JIGrideAuxiliary* h = r.get()) h->InitFunc();
}

void JGrideAuxiliaryManager::InitItems() {
    JIGrideAuxiliaryManager::InitItems();
    for (auto& r : mGrideArray)
        if (JIGrideAuxiliary* h = r.get())
            h->verifyCountCallBack = [this](JIGrideAuxiliary& hint) { return VerifyCount(hint); };
    if (JPointConverManager* grid = JPointConverManager::Instance()) {
        // The listener stays in the grid's list after this manager is gone, so it holds a Ref and
        // checks it on each call instead of capturing the bare pointer.
        eng::Ref<JGrideAuxiliaryManager> self(this);
        grid->layoutUpdateCallBack.push_back([self](const std::vector<std::vector<int>>& l) {
            if (JGrideAuxiliaryManager* m = self.get()) m->LayoutUpdateCallBack(l);
        });
    }
}

// Recounts from zero each time. A block 2 wide and 1 high at column 1, row 3 adds one to
// lineArray[1] and lineArray[2] and two to rowArray[3].
void JGrideAuxiliaryManager::LayoutUpdateCallBack(const std::vector<std::vector<int>>& layout) {
    const size_t w = layout.size(), h = w ? layout[0].size() : 0;
    lineArray.assign(w, 0);
    rowArray.assign(h, 0);
    for (size_t i = 0; i < w; ++i)
        for (size_t j = 0; j < h && j < layout[i].size(); ++j)
            if (layout[i][j] != 0) {
                ++lineArray[i];
                ++rowArray[j];
            }
    bool all = true;
    for (auto& r : mGrideArray)
        if (JIGrideAuxiliary* hint = r.get())
            if (!(hint->verifyCountCallBack ? hint->verifyCountCallBack(*hint)
                                            : VerifyCount(*hint)))
                all = false;  // every hint still shows its count
    if (!all || reported_) return;
    // Set before the loading check, so a layout loaded complete uses up the one report: lifting a
    // block off it and putting it back does not switch the machine.
    reported_ = true;
    // A layout brought back complete from the save was won before: the
    // machine keeps that in its own saved state, and a second report would
    // play the win again on every visit.
    JPointConverManager* grid = JPointConverManager::Instance();
    if (grid && grid->Loading()) return;
    minigames::SwitchOwnMachine(object(), "S_Win");
}

// A hint whose index is off the grid gets a count of zero, which hides its markers and leaves it
// unsatisfied as long as it has any.
bool JGrideAuxiliaryManager::VerifyCount(JIGrideAuxiliary& hint) {
    const auto& counts = hint.isRow ? rowArray : lineArray;
    if (hint.index < 0 || static_cast<size_t>(hint.index) >= counts.size()) {
        eng::log::warn(hint.object().name(), ": ", hint.isRow ? "row " : "column ", hint.index,
                       " is outside the grid");
        return hint.UpdateFunc(0);
    }
    return hint.UpdateFunc(counts[hint.index]);
}

}  // namespace Tesk
