// What a replay can expect. Conditions are made by name from the step's JSON
// arguments; game layers add their own (a machine's state, the bag, ...).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_fwd.h"

namespace eng {

class World;
class Object;

struct ConditionResult {
    bool ok = false;
    std::string detail;  // why it failed, for the report line
};

using Condition = std::function<ConditionResult(World&)>;
// Returns an empty Condition and fills `error` when the arguments are wrong.
using ConditionFactory = std::function<Condition(const Json& args, std::string& error)>;

namespace replay_conditions {
// Registers (or replaces) a condition. The built-in ones are there from the start:
//   objectActive {path, active = true}    objectExists {path, exists = true}
//   objectNear {path, position: [x, y] | near: "Other/Path", tolerance = 0.05}
//   activeScene {name}                    fsmState {path, fsm = first, state}
//   sceneLoads {scene, count} (since the replay began)    quitRequested {}
//   spriteShows {path, sprite} (the sprite renderer's picture, by resource path)
//   drawnWith {path, shader, keyword = ""} (a sprite's or mesh's material, or a
//     camera's post effect; the object active and the renderer enabled)
void add(std::string name, ConditionFactory factory);
const ConditionFactory* find(std::string_view name);
std::vector<std::string> names();

// An object by path in the active scene or the persistent set, active or not.
Object* findAny(World& world, std::string_view path);

// A condition's arguments. An absent key gives the fallback; a value of the
// wrong type (or a number no int holds) sets `error` and gives the fallback.
std::string textArg(const Json& args, const char* key, std::string& error, bool required = true);
bool flagArg(const Json& args, const char* key, bool fallback, std::string& error);
int intArg(const Json& args, const char* key, int fallback, std::string& error);
}  // namespace replay_conditions

}  // namespace eng
