/*
 * Runs a puzzle of two-state switches: a tap flips one switch and those directly chained to it,
 * then the manager compares all values with the answer. The manager's start() gives each switch
 * its start value and a callback, and that callback is also the lock, since an item without one
 * ignores taps. Winning clears the callbacks and sends "S_Win"; a "ResetFunc" message puts start
 * values and callbacks back.
 */
#include "game/minigames/switches/j_chain_drive.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/minigames/core/game_play_types.h"
#include "game/minigames/core/i_addtion.h"

namespace Tesk {

void JIChainDrive::ChainSelf() {
    mValue = mValue == 0 ? 1 : 0;
    UpdateAddition();
}

void JIChainDrive::ResetFunc(int value) {
    mValue = value;
    UpdateAddition();
}

void JIChainDrive::UpdateAddition() {
    if (auto* a = addtion.get()) a->ChangeFunc(minigame::CellArgs(-1, false, mValue));
}

void JIChainDrive::ChainOther() {
    // Neighbours get ChainSelf, not ChainOther, so a flip travels one link and a ring of switches
    // cannot recurse. A switch listed twice flips twice and ends unchanged.
    for (auto& c : chainAry)
        if (auto* s = c.get()) s->ChainSelf();
}

void JChainDriveItem::InitSelf(int value, std::function<void()> callback) {
    mValue = value;
    mCallback = std::move(callback);
    // The start look comes from the start value, whatever the scene shows.
    UpdateAddition();
}

void JChainDriveItem::onPointerClick(eng::PointerEventData&) {
    Click();
}

void JChainDriveItem::Click() {
    if (!mCallback) return;  // not started, refused, or the puzzle is won
    ChainSelf();
    ChainOther();
    // Judged after the chained flips, so a half-done move is never compared.
    if (mCallback) mCallback();
}

void JChainDriveManager::start() {
    mChainDriveAry.clear();
    // The order found here pairs switch i with initAry[i] and answerAry[i].
    for (auto* s : object().getAllInChildren<JIChainDrive>()) mChainDriveAry.emplace_back(s);
    const size_t n = mChainDriveAry.size();
    // Surplus values are ignored; too few leave every callback unset, so Click returns at once.
    if (initAry.size() < n || answerAry.size() < n) {
        eng::log::warn(object().path(), ": ", n, " switches but ", initAry.size(), " start and ",
                       answerAry.size(), " answer values; the switches stay still");
        mInert = true;
        return;
    }
    for (size_t i = 0; i < n; ++i)
        mChainDriveAry[i].get()->InitSelf(initAry[i], [this] { JudgeFunc(); });
}

void JChainDriveManager::JudgeFunc() {
    if (mInert || mWon) return;
    std::vector<int> values;
    // A lost switch counts as -1, which keeps later values lined up with answerAry.
    for (auto& s : mChainDriveAry) values.push_back(s.get() ? s.get()->Value() : -1);
    eng::log::info(object().path(), ": switches ", minigame::IntsText(values));
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != answerAry[i]) return;
    mWon = true;
    for (auto& s : mChainDriveAry)
        if (auto* item = dynamic_cast<JChainDriveItem*>(s.get())) item->mCallback = nullptr;
    object().sendMessage("SetState", std::string("S_Win"), false);
}

void JChainDriveManager::ResetFunc() {
    if (mInert) return;
    mWon = false;
    for (size_t i = 0; i < mChainDriveAry.size(); ++i)
        if (auto* s = mChainDriveAry[i].get()) {
            s->ResetFunc(initAry[i]);
            if (auto* item = dynamic_cast<JChainDriveItem*>(s))
                item->mCallback = [this] { JudgeFunc(); };
        }
}

bool JChainDriveManager::receiveMessage(std::string_view name, const std::any&) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

}  // namespace Tesk
