// Registers the rooms' components and state-machine actions and fills the
// root's close-up slot.
#pragma once

namespace Tesk {
void registerRoomsTypes();
}
