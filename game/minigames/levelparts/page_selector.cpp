#include "game/minigames/levelparts/page_selector.h"

#include "engine/core/object.h"
#include "game/minigames/named_calls.h"

namespace Tesk {

void Level_JlcStageCount::onEnable() {
    mIndex = 0;
    show();
}

void Level_JlcStageCount::show() {
    const int last = static_cast<int>(mGos.size()) - 1;
    for (size_t i = 0; i < mGos.size(); ++i)
        if (eng::Object* o = mGos[i].get()) o->setActive(static_cast<int>(i) == mIndex);
    if (eng::Object* l = leftObj.get()) l->setActive(mIndex != 0);
    if (eng::Object* r = rightObj.get()) r->setActive(mIndex < last);
}

void Level_JlcStageCount::AddCount() {
    // Stops at the last page: a tap that slipped through past the hidden
    // arrow must not show no page at all.
    if (mIndex < static_cast<int>(mGos.size()) - 1) ++mIndex;
    show();
}

void Level_JlcStageCount::ReduceCount() {
    --mIndex;
    if (mIndex < 0) mIndex = static_cast<int>(mGos.size()) - 1;
    if (mIndex < 0) mIndex = 0;
    show();
}

bool Level_JlcStageCount::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    return minigames::CallNamed(*this, name,
                                {{"AddCount", &Level_JlcStageCount::AddCount},
                                 {"ReduceCount", &Level_JlcStageCount::ReduceCount}});
}

}  // namespace Tesk
