// Every layer's component, action and launch types, registered once before
// any content loads. The game and the content tools share it, so a scene
// loads the same in both.
#pragma once

namespace tesk {
void registerAllTypes();
}
