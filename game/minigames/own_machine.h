// How the puzzles of this folder report back: they switch the state machine
// on their own scene object to a named state.
#pragma once

#include <string_view>

namespace eng {
class Object;
}

namespace Tesk::minigames {

// Switches the first machine on `o` to `state`. Without a machine, or when
// the machine has no such state, nothing happens (a warning names both when
// `requireReceiver` is set). Returns whether the machine switched.
bool SwitchOwnMachine(eng::Object& o, std::string_view state, bool requireReceiver = false);

// The state the first machine on `o` is in, or empty.
std::string_view OwnMachineState(const eng::Object& o);

}  // namespace Tesk::minigames
