// The choose-item base: items that report a tap to the manager above them.
// Point and line and the choice puzzles are built on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class JChooseItemBase : public eng::Component, public eng::PointerClickHandler {
public:
    using ChooseCallBack = std::function<void(JChooseItemBase&)>;

    ChooseCallBack mChooseCallBack;
    bool isChoosed = false;

    bool IsChoosed() const { return isChoosed; }
    bool wired() const { return static_cast<bool>(mChooseCallBack); }

    virtual void InitFunc(ChooseCallBack callback) { mChooseCallBack = std::move(callback); }
    virtual void OnChoosed();
    virtual void UnChoose() = 0;
    virtual void ResetFunc() = 0;

    void onPointerClick(eng::PointerEventData& data) override;
    // The tap itself, for callers without pointer data.
    void Click();
};

class JChooseItemManager : public eng::Component {
public:
    eng::Ref<JChooseItemBase> mChooseItem;
    std::vector<eng::Ref<JChooseItemBase>> mChooseItemAry;

    virtual void OnItemChoose(JChooseItemBase& item) = 0;
    virtual void ResetAll();

    // An item that was inactive when the manager collected its items joins
    // on its first tap instead of staying deaf.
    void Adopt(JChooseItemBase& item);

    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void start() override;
    // Switches the machine on this object; a win is reported once and ends
    // the puzzle's input until ResetAll.
    void Report(const std::string& state);
    bool mWon = false;
    // The manager's own kind of item; others under it are not its items.
    virtual bool Accepts(const JChooseItemBase& /*item*/) const { return true; }
};

}  // namespace Tesk
