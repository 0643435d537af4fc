// Chained switches: a tap flips a switch and every switch chained to it;
// all switches at the answer wins.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class IAddtion;
class JChainDriveManager;

class JIChainDrive : public eng::Component {
public:
    eng::Ref<IAddtion> addtion;
    std::vector<eng::Ref<JIChainDrive>> chainAry;
    int mValue = 0;
    int Value() const { return mValue; }

    virtual void InitSelf(int value, std::function<void()> callback) = 0;
    virtual void ChainSelf();
    virtual void ResetFunc(int value);
    virtual void UpdateAddition();
    virtual void ChainOther();
};

class JChainDriveItem : public JIChainDrive, public eng::PointerClickHandler {
public:
    std::function<void()> mCallback;
    void InitSelf(int value, std::function<void()> callback) override;
    void onPointerClick(eng::PointerEventData& data) override;
    void Click();
};

class JChainDriveManager : public eng::Component {
public:
    std::vector<eng::Ref<JIChainDrive>> mChainDriveAry;
    std::vector<int> initAry;
    std::vector<int> answerAry;

    void JudgeFunc();
    void ResetFunc();
    // Refused at load (too few start or answer values): taps do nothing.
    bool Inert() const { return mInert; }
    bool Won() const { return mWon; }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;

private:
    bool mInert = false;
    bool mWon = false;
};

}  // namespace Tesk
