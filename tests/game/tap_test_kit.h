// What the tap puzzle tests share: a stand-in for a puzzle's machine, a row
// of the ball tray's table and a hidden template with its looks.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"

namespace taptest {

// Stands in for the puzzle's machine: records the states asked for.
class StateSpy : public eng::Component {
public:
    std::vector<std::string> states;
    // Whether the spy answers the message (the components beside it hear
    // the name either way).
    bool answers = true;
    bool receiveMessage(std::string_view name, const std::any& arg) override {
        if (name != "SetState") return false;
        states.push_back(std::any_cast<std::string>(arg));
        return answers;
    }
};

inline Tesk::BallHoleVo ballHoleRow(int id, Tesk::BallHoleType t, int x, int y,
                                    Tesk::JHoleDir d = Tesk::JHoleDir::Top, int tmpl = 0) {
    Tesk::BallHoleVo v;
    v.ID = id;
    v.ItemType = static_cast<int>(t);
    v.InitPos = {x, y};
    v.HoleDir = static_cast<int>(d);
    v.ItemPrefIndex = tmpl;
    return v;
}

// A hidden template object with `looks` children named after it (name0, ...).
inline eng::Object* looksTemplate(eng::World& world, const std::string& name, int looks) {
    eng::Object& t = world.createObject(name);
    for (int i = 0; i < looks; ++i) world.createObject(name + std::to_string(i), &t);
    t.setActive(false);
    return &t;
}

}  // namespace taptest
