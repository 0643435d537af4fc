/*
 * Carries a tap from an item to its manager through a callback. The manager collects accepted
 * items in awake and wires them in start, so each tap ends in OnItemChoose. A tap on an unwired
 * item first looks for a manager above it to adopt it, then reports as usual.
 */
#include "game/minigames/choice/j_choose_item.h"

#include <algorithm>

#include "engine/core/object.h"

namespace Tesk {

void JChooseItemBase::OnChoosed() {
    if (mChooseCallBack) mChooseCallBack(*this);
}

void JChooseItemBase::onPointerClick(eng::PointerEventData&) {
    Click();
}

void JChooseItemBase::Click() {
    if (isChoosed) return;
    // Adoption has to come before OnChoosed, or this first tap would find no callback and be lost.
    if (!mChooseCallBack)
        if (auto* m = object().getInParent<JChooseItemManager>()) m->Adopt(*this);
    OnChoosed();
}

void JChooseItemManager::awake() {
    for (auto* item : object().getAllInChildren<JChooseItemBase>())
        if (Accepts(*item)) mChooseItemAry.emplace_back(item);
}

void JChooseItemManager::start() {
    for (auto& ref : mChooseItemAry)
        if (auto* item = ref.get()) item->InitFunc([this](JChooseItemBase& i) { OnItemChoose(i); });
}

void JChooseItemManager::Adopt(JChooseItemBase& item) {
    if (!Accepts(item) || item.wired()) return;
    bool listed = std::any_of(mChooseItemAry.begin(), mChooseItemAry.end(),
                              [&](const eng::Ref<JChooseItemBase>& r) { return r.get() == &item; });
    if (!listed) {
        // Kept in hierarchy order, as the first collection was.
        mChooseItemAry.clear();
        // Only the list is rebuilt; items wired earlier keep their callbacks.
        for (auto* i : object().getAllInChildren<JChooseItemBase>(true))
            if (Accepts(*i)) mChooseItemAry.emplace_back(i);
    }
    item.InitFunc([this](JChooseItemBase& i) { OnItemChoose(i); });
}

void JChooseItemManager::ResetAll() {
    mWon = false;
    for (auto& ref : mChooseItemAry)
        if (auto* item = ref.get()) item->ResetFunc();
}

bool JChooseItemManager::receiveMessage(std::string_view name, const std::any&) {
    if (name != "ResetAll" && name != "ResetFunc") return false;
    ResetAll();
    return true;
}

void JChooseItemManager::Report(const std::string& state) {
    if (mWon) return;
    // The win is latched before the message goes out, so a Report made while it is handled is
    // dropped.
    if (state == "S_Win") mWon = true;
    object().sendMessage("SetState", state, false);
}

}  // namespace Tesk
