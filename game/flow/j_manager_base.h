// The base of every game manager the game root holds. Header-only, so the
// audio layer's game manager can derive from it without linking the game.
#pragma once

namespace Tesk {

class JGloamGame;

class JManagerBase {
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
