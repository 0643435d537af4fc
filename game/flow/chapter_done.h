// A chapter played to its end keeps saved level id 8, the way the ending records
// it. Each level table's row 8 reopens the chapter's last room, so a finished
// chapter's card still opens, and the chapter screen shows a seal on it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/fsm/fsm_action.h"

namespace Tesk {

inline constexpr int kChapterDoneLevel = 8;

// True when chapter `chapter` (index) was played to its end in this save.
bool IsChapterDone(int chapter);

// Records the current chapter as finished (saved); for chapters whose end is a
// room of their own rather than the ending scene.
class JChapterDone : public eng::FsmAction {
public:
    void enter() override;
};

// On a chapter card: shows the child `seal` while chapter `chapter` is finished.
class JChapterDoneMark : public eng::Component {
public:
    int chapter = 0;
    std::string seal = "Seal";

protected:
    void onEnable() override;
};

void registerChapterDoneTypes();

}  // namespace Tesk
