// Owns the world's free tweens and runs them in the animation phase.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenSystem final : public System {
public:
    // The world's system, added on first use.
    static TweenSystem& of(World& world);

    void frame(Phase phase) override;
    // One pass over every tween: `dt` game seconds, `unscaledDt` unscaled.
    void update(float dt, float unscaledDt);

    // Takes a new tween; it starts playing at the next pass.
    template <class T>
    T& add(std::unique_ptr<T> tween) {
        T& ref = *tween;
        ref.slot_ = tweens_.size();
        tweens_.push_back(std::move(tween));
        return ref;
    }
    // Hands a free tween over to a sequence.
    std::unique_ptr<Tween> adopt(Tween& tween);

    size_t count() const;  // free tweens, killed ones excepted
    // Kills every free tween bound to `owner`; returns how many.
    int killBoundTo(const Trackable& owner, bool complete = false);
    void killAll();

private:
    void compact();
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool dirty_ = false;
};

}  // namespace eng
