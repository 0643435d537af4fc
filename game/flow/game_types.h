// Registers the game's component and state-machine action types by name.
#pragma once

namespace Tesk {
void registerGameTypes();
}
