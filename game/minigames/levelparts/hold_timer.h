// Hold timers: a pointer held on the object. Level6_LangHandle plays the
// machine's "S_PlayAnim" while held, "S_StopAnim" once let go, and on release
// hands the whole seconds held to the object's components as "UpdateItem"
// (a mini-game cell there takes it as its input value).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class JLangHandle : public eng::Component,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler {
public:
    bool IsLongHandle = false;
    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;

protected:
    virtual void ResetHeld() {}
};

class JLangHandleTime1 : public JLangHandle {
public:
    float mLangHandleTime = 0;
    void update() override;

protected:
    void ResetHeld() override { mLangHandleTime = 0; }
};

class Level6_LangHandle : public JLangHandleTime1 {
public:
    eng::Ref<eng::Component> animator;  // its animation component (may be empty)
    bool mIsPlayAnim = false;
    void update() override;
    void onPointerUp(eng::PointerEventData& data) override;
};

}  // namespace Tesk
