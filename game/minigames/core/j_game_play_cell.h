// An input cell of a table-driven puzzle: a tap (or a driver) hands its value
// to the context found above it, then shows the change through its add-on
// and asks for the judge, before or after the add-on has shown it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class IGamePlayAddtion;
class JGamePlayContext;

class JIGamePlayCell : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Ref<IGamePlayAddtion> gamePlayAddtion;
    // The cell's position in the puzzle state (dials, pictures) or the value
    // it enters (pads, rows, press-all).
    int index = 0;

    virtual void Init(const GamePlayArgs& /*args*/) {}
    virtual void ResetFunc(int index) = 0;
    virtual void UpdateItem(int value) = 0;
    void onPointerClick(eng::PointerEventData& /*data*/) override {}
};

class JGamePlayCell : public JIGamePlayCell {
public:
    eng::Ref<JGamePlayContext> mContext;
    bool isUp = false;
    bool isResponseClick = true;
    // The add-on shows the change before the judge runs.
    bool isBefore = true;

    // Called by the context when it starts, with the cell's start value.
    void InitFunc(JGamePlayContext& context, int value);
    void ResetFunc(int index) override;
    // One input with this value: to the context, the add-on and the judge.
    void UpdateItem(int value) override;
    Vantor::VTBox GetValueByIndex(int index) const;
    void onPointerClick(eng::PointerEventData& data) override;
    // "UpdateItem" (int): the message a scene control or a driver sends.
    bool receiveMessage(std::string_view name, const std::any& arg) override;

    // The context above the cell (found once).
    JGamePlayContext* Context();
};

}  // namespace Tesk
