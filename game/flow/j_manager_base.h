// The base of every game manager the game root holds. Header-only, so the
// audio layer's game manager can derive from it without linking the game.
#pragma once

#include "engine/core/ref.h"

namespace Tesk {

class JGloamGame;

// Trackable: managers register on the bus under themselves, and a manager
// made again at a freed address must not inherit the old one's handlers.
class JManagerBase : public eng::Trackable {
public:
    explicit JManagerBase(JGloamGame* game) : mJGloamGame(game) {}
    virtual ~JManagerBase() = default;
    JManagerBase(const JManagerBase&) = delete;
    JManagerBase& operator=(const JManagerBase&) = delete;

    virtual void InitFunc() {}
    // The per-frame step; the root calls it for every manager.
    virtual void Update() {}

    JGloamGame* mJGloamGame = nullptr;
};

}  // namespace Tesk
