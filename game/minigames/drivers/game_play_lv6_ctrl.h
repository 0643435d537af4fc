// Enters a sequence of dial readings: the dial beside it shows each reading
// in the next label, OK hands it to the cell (and so to the puzzle), and a
// full row of labels is cleared for the next try.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class JGamePlayCell;
class JGamePlayContext;

class GamePLayLv6_Ctrl : public eng::Component {
public:
    int index = 0;
    std::vector<eng::Ref<eng::Object>> textArray;
    eng::Ref<JGamePlayCell> mCell;
    eng::Ref<JGamePlayContext> mJGamePlayContext;

    void UpdateTxt(int reading);
    // Bound to the OK control ("ClickOKFunc" message).
    void ClickOKFunc();
    int Pending() const { return mPending; }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;

private:
    // Labels and index; with `resetPuzzle` the puzzle too.
    void Clear(bool resetPuzzle);
    eng::Routine ClearNextFrame();
    int mPending = -1;
};

}  // namespace Tesk
