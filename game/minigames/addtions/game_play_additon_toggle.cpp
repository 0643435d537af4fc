/*
 * Maps a number onto which objects of a list are active. ChangeFunc reads the number and passes it
 * to the virtual UpdateSelf, so the derived class replaces only the mapping and shares the
 * argument handling, range check and reset.
 */
#include "game/minigames/addtions/game_play_additon_toggle.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Tesk {

namespace {
// "切换物体显示index错误：" (wrong index for the objects to show).
constexpr const char* kBadIndex = "\u5207\u6362\u7269\u4f53\u663e\u793aindex\u9519\u8bef\uff1a";
}  // namespace

bool GamePlayAdditon_Toggle::InRange(int v, int limit) const {
    if (v >= 0 && v <= limit) return true;
    eng::log::warn(kBadIndex, v, " (", object().path(), ", ", objArray.size(), " objects)");
    return false;
}

void GamePlayAdditon_Toggle::ChangeFunc(const GamePlayArgs& args) {
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, 0)));
}

void GamePlayAdditon_Toggle::UpdateSelf(float value) {
    const int v = static_cast<int>(value);
    // Here v is a count, so the list size itself is allowed and 0 hides everything. For v = 2,
    // objects 0 and 1 are shown, or object 1 alone with isHideForegoing.
    if (InRange(v, static_cast<int>(objArray.size()))) {
        for (size_t i = 0; i < objArray.size(); ++i) {
            eng::Object* o = objArray[i].get();
            if (!o) continue;
            const int at = static_cast<int>(i);
            o->setActive(isHideForegoing ? at == v - 1 : at < v);
        }
    }
    // The judge waiting for the add-on still runs.
    CallBack();
}

void GamePlayAdditon_ToggleObj::UpdateSelf(float value) {
    const int v = static_cast<int>(value);
    // Here v is an index, so the limit is one less, and an empty list refuses every value.
    if (InRange(v, static_cast<int>(objArray.size()) - 1)) {
        for (size_t i = 0; i < objArray.size(); ++i) {
            eng::Object* o = objArray[i].get();
            if (!o) continue;
            // Without isHideForegoing earlier objects stay as they were: 0 followed by 2 leaves
            // both shown.
            if (static_cast<int>(i) == v)
                o->setActive(true);
            else if (isHideForegoing)
                o->setActive(false);
        }
    }
    CallBack();
}

void GamePlayAdditon_Toggle::ResetFunc() {
    for (auto& r : objArray)
        if (auto* o = r.get()) o->setActive(false);
}

}  // namespace Tesk
