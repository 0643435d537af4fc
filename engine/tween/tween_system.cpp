/*
 * Keeps the free tweens in a list and advances them once per animation phase. Finished, killed or
 * adopted tweens leave empty slots, which compact() closes only after the pass, so indices hold
 * while callbacks add or adopt tweens.
 */
#include "engine/tween/tween_system.h"

namespace eng {

TweenSystem& TweenSystem::of(World& world) {
    if (TweenSystem* s = world.system<TweenSystem>()) return *s;
    return world.addSystem<TweenSystem>();
}

void TweenSystem::frame(Phase phase) {
    if (phase != Phase::Animation) return;
    World* w = World::current();
    if (!w) return;
    update(w->time().delta, w->time().unscaledDelta);
}

void TweenSystem::update(float dt, float unscaledDt) {
    // Tweens made during the pass wait for the next one.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        if (!t) continue;
        if (!t->killed_) {
            t->advance(t->unscaled ? unscaledDt : dt);
            // Read after the callbacks: a restart() from onComplete clears complete_ and the tween
            // lives on.
            if (t->complete_ && t->autoKill && !t->killed_) {
                t->killed_ = true;
                if (t->onKill) t->onKill();
            }
        }
        // Destroyed here and not in kill(), so a tween can be killed from its own callback.
        if (t->killed_) {
            tweens_[i].reset();
            dirty_ = true;
        }
    }
    compact();
}

std::unique_ptr<Tween> TweenSystem::adopt(Tween& tween) {
    // The slot must hold this very tween; one already in a sequence or in another system fails
    // here.
    if (tween.slot_ >= tweens_.size() || tweens_[tween.slot_].get() != &tween) return nullptr;
    dirty_ = true;
    return std::move(tweens_[tween.slot_]);
}

size_t TweenSystem::count() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (t && !t->killed_) ++n;
    return n;
}

int TweenSystem::killBoundTo(const Trackable& owner, bool complete) {
    const std::weak_ptr<void> token = owner.lifeToken();
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->killed_ || !t->bound_) continue;
        // Neither token ordering before the other means both share one owner.
        if (t->link_.owner_before(token) || token.owner_before(t->link_)) continue;
        t->kill(complete);
        ++n;
    }
    return n;
}

void TweenSystem::killAll() {
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i]) tweens_[i]->kill();
}

void TweenSystem::compact() {
    if (!dirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]) continue;
        // Keeps slot_ true for adopt(): with slot 1 empty, the tween in slot 2 moves to 1.
        tweens_[i]->slot_ = out;
        if (out != i) tweens_[out] = std::move(tweens_[i]);
        ++out;
    }
    tweens_.resize(out);
    dirty_ = false;
}

}  // namespace eng
