// The platform layer's start-up: fills the game's platform hooks, gives the
// channel start-up step to Launch and registers the layer's types. Called
// by tesk/register_types.cpp before the director boots.
#pragma once

namespace Tesk {

void registerPlatformTypes();

}  // namespace Tesk
