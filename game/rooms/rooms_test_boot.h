// Stands in for the game's start-up in the rooms test scenes: the root, the
// bag panel's controller and the drag manager, made once per process, and
// the bag shown for the scene.
#pragma once

#include "engine/core/component.h"

namespace Tesk {

class RoomsTestBoot : public eng::Component {
public:
    // What start-up makes for the rooms; safe to call more than once.
    static void EnsureStartUp();

protected:
    void awake() override;
    void start() override;
};

}  // namespace Tesk
