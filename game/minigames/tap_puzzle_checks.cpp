// Replay checks of the tap puzzles:
//   {"expect": "spriteIs", "path": "Room/Card0", "sprite": "Sprites/Props/x"}: the sprite
//     the object's renderer draws;
//   {"expect": "ballHole", "path": "Room/Tray/Grid", "cell": [2, 0], "holed": [1, 0]}: the
//     ball's cell and the holes filled so far, in order;
//   {"expect": "pointLines", "path": "Room/Board/Nodes", "lines": 3, "pairs": 1}: the lines
//     drawn and the pairs joined.
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/conditions.h"
#include "game/flow/game_save_data.h"
#include "game/minigames/ballhole/j_ball_hole_manager.h"
#include "game/minigames/pointline/j_point_line.h"
#include "game/minigames/pool/j_game_object_pools.h"
#include "game/minigames/tap_puzzle_types.h"

namespace Tesk {

namespace {

// Reports a missing or non-text path through error and returns an empty string; callers test
// error, not the result.
std::string pathArg(const eng::Json& a, std::string& error) {
    if (!a.contains("path") || !a["path"].is_string()) {
        error = "needs \"path\"";
        return {};
    }
    return a["path"].get<std::string>();
}

// A missing key gives an empty list and non-integers are skipped, so [2, "a", 0] reads as {2, 0}.
std::vector<int> ints(const eng::Json& a, const char* key) {
    std::vector<int> out;
    if (a.contains(key) && a[key].is_array())
        for (const auto& v : a[key])
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Formats a list for the result message: {1, 0} becomes "[1, 0]" and an empty list "[]".
std::string text(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s + "]";
}

}  // namespace

// Each entry names a factory that reads the arguments and returns a condition. The condition keeps
// copies of them, because the factory's locals are gone by the time it runs, and it looks the
// object up at each evaluation instead of holding a pointer.
void addTapPuzzleChecks() {
    namespace rc = eng::replay_conditions;
    rc::add("spriteIs", [](const eng::Json& a, std::string& error) -> eng::Condition {
        const std::string path = pathArg(a, error);
        if (!a.contains("sprite") || !a["sprite"].is_string()) error = "needs \"sprite\"";
        // With both arguments missing, the sprite message has replaced the path message; either
        // one stops the check from being built.
        if (!error.empty()) return {};
        const std::string want = a["sprite"].get<std::string>();
        return [path, want](eng::World& w) -> eng::ConditionResult {
            eng::Object* o = rc::findAny(w, path);
            auto* sr = o ? o->get<eng::render::SpriteRenderer>() : nullptr;
            if (!sr) return {false, "no sprite renderer at " + path};
            // A renderer without a sprite reads as "(none)", so a check can ask for exactly that.
            // The name must match in full.
            const std::string got = sr->sprite ? sr->sprite->name : "(none)";
            return {got == want, path + " draws " + got};
        };
    });
    rc::add("ballHole", [](const eng::Json& a, std::string& error) -> eng::Condition {
        const std::string path = pathArg(a, error);
        if (!error.empty()) return {};
        const std::vector<int> cell = ints(a, "cell"), holed = ints(a, "holed");
        // Tells an absent key from an empty list: "holed": [] demands that no hole is filled,
        // while leaving the key out skips the test.
        const bool checkHoled = a.contains("holed");
        return [path, cell, holed, checkHoled](eng::World& w) -> eng::ConditionResult {
            eng::Object* o = rc::findAny(w, path);
            auto* m = o ? o->get<JBallHoleManager>() : nullptr;
            // A tray whose ball or data is not set fails the check instead of being dereferenced.
            if (!m || !m->mBall || !m->mData) return {false, "no ball-and-holes tray at " + path};
            const BallHoleCell at = m->mBall->posIndexArray;
            const std::vector<int>& list = m->mData->ballHoleAddtions;
            bool ok = true;
            // The cell counts only when the ball has stopped on it. Unless exactly two integers
            // were read, the position is not tested.
            if (cell.size() == 2)
                ok = ok && at.x == cell[0] && at.y == cell[1] && !m->mBall->isMoving;
            // Order matters: holes filled as [1, 0] do not match an expected [0, 1].
            if (checkHoled) ok = ok && list == holed;
            return {ok, "the ball is at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                            ")" + (m->mBall->isMoving ? " rolling" : "") + ", holed " + text(list)};
        };
    });
    rc::add("pointLines", [](const eng::Json& a, std::string& error) -> eng::Condition {
        const std::string path = pathArg(a, error);
        if (!error.empty()) return {};
        // -1 stands for "not asked", so either count can be left out.
        const int lines = rc::intArg(a, "lines", -1, error),
                  pairs = rc::intArg(a, "pairs", -1, error);
        return [path, lines, pairs](eng::World& w) -> eng::ConditionResult {
            eng::Object* o = rc::findAny(w, path);
            auto* m = o ? o->get<JPointLineManager>() : nullptr;
            if (!m) return {false, "no point-and-line board at " + path};
            int shown = 0;
            // Entries whose object is gone or inactive are not counted as drawn lines.
            for (auto& l : m->mObjList)
                if (l && l->go.get() && l->go.get()->activeSelf()) ++shown;
            // With "lines": 3 and no "pairs", three active lines pass whatever mHeadCount is, but
            // a line still growing fails the check in any case.
            const bool ok = (lines < 0 || shown == lines) &&
                            (pairs < 0 || m->mHeadCount == pairs) && !m->Growing();
            return {ok, std::to_string(shown) + " lines, " + std::to_string(m->mHeadCount) +
                            " pairs" + (m->Growing() ? ", one growing" : "")};
        };
    });
}

}  // namespace Tesk
