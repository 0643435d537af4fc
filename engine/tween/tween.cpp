/*
 * Turns elapsed time into loop positions and rendered values, for single tweens and for timelines
 * of them. advance() spends the delay and hands the rest to seek(), which picks the loop and the
 * time inside it, calls begin() once, renders and fires callbacks. A sequence renders by seeking
 * its children, so nested ones take the same path. Killing only sets killed_, which stops further
 * work on the tween; the handles then treat it as gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace eng {

// ---- Tween -----------------------------------------------------------------

Tween::~Tween() = default;

// Zero length is tested before looping forever, so an endless tween without length still finishes.
// Three loops of 0.5 s give 1.5; loops = 0 counts as one pass.
double Tween::fullDuration() const {
    if (loopDuration() <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(loopDuration()) * std::max(loops, 1);
}

// Without a length t is 1, the end of the pass. On odd yoyo loops time is mirrored before easing,
// so the way back retraces the same curve: a quarter into loop 1 eases 0.75.
float Tween::easedProgress(int loop, float local) const {
    const float d = loopDuration();
    float t = d > 0 ? local / d : 1.0f;
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    return applyEase(ease, t, overshoot);
}

void Tween::bindTo(const Trackable& owner) {
    bound_ = true;
    link_ = owner.lifeToken();
}

void Tween::advance(float dt) {
    if (killed_ || paused_ || complete_) return;
    if (!targetAlive()) {
        killed_ = true;
        return;
    }
    // Armed on the first advance, not at creation, so a delay set through the handle in between
    // still counts.
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay is played: 0.1 s left and a 0.25 s frame move the tween by
        // 0.15 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    seek(pos_ + dt);
}

void Tween::seek(double p) {
    if (killed_) return;
    if (!targetAlive()) {
        killed_ = true;
        return;
    }
    const double loopDur = loopDuration();
    const double full = fullDuration();
    p = std::clamp(p, 0.0, full);
    const int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
    if (!started_) {
        started_ = true;
        loopIndex_ = 0;
        begin();
        if (onStart) onStart();
        if (killed_) return;
    }
    int loop = 0;
    double local = 0;
    if (loopDur <= 0) {
        loop = std::min(lastLoop, std::max(loops, 1) - 1);
    } else if (p >= full) {
        // The end belongs to the last loop: with 3 loops of 0.5 s, p = 1.5 is loop 2 at 0.5, where
        // the division below would give loop 3 at 0.
        loop = lastLoop;
        local = loopDur;
    } else {
        loop = static_cast<int>(std::floor(p / loopDur));
        local = p - loop * loopDur;
    }
    // A long frame can cross several loops. Each one passed is shown at its end and gets its
    // onStepComplete, so going from loop 0 to loop 2 fires it twice.
    while (loopIndex_ < loop) {
        if (!renderIfAlive(loopIndex_, static_cast<float>(loopDur))) return;
        if (onStepComplete) onStepComplete();
        if (killed_) return;
        ++loopIndex_;
        beginLoop(loopIndex_);
    }
    if (loop < loopIndex_) {
        loopIndex_ = loop;
        beginLoop(loop);
    }
    pos_ = p;
    if (!renderIfAlive(loop, static_cast<float>(local))) return;
    if (onUpdate) onUpdate();
    const bool done = p >= full;
    if (done && !complete_) {
        // Set before the callbacks, so a seek to the end from within them does not fire completion
        // again.
        complete_ = true;
        if (onStepComplete) onStepComplete();
        if (onComplete && !killed_) onComplete();
    } else if (!done) {
        // Moving back off the end, as a yoyo sequence does to its children, lets the tween
        // complete again.
        complete_ = false;
    }
}

void Tween::rewind() {
    if (started_) renderIfAlive(0, 0);
}

bool Tween::renderIfAlive(int loop, float local) {
    // A callback may have destroyed the target since the last look.
    if (killed_) return false;
    if (!targetAlive()) {
        killed_ = true;
        return false;
    }
    render(loop, local);
    return !killed_;
}

// started_ stays true, so begin() and onStart do not run again: the start values read the first
// time are reused and a relative end is not added twice.
void Tween::restart(bool includeDelay) {
    if (killed_ || parent_) return;  // a child follows its sequence
    if (started_) rewind();
    pos_ = 0;
    loopIndex_ = 0;
    complete_ = false;
    paused_ = false;
    delayLeft_ = includeDelay ? delay : 0;
}

void Tween::complete() {
    if (killed_ || loops < 0) return;
    delayLeft_ = 0;
    seek(fullDuration());
}

void Tween::kill(bool completeFirst) {
    if (killed_) return;
    if (completeFirst) complete();
    // Completing runs callbacks that may have killed the tween already; this check keeps onKill to
    // one call.
    if (killed_) return;
    killed_ = true;
    if (onKill) onKill();
}

// ---- Sequence --------------------------------------------------------------

Sequence::~Sequence() = default;

// Takes the child out of the TweenSystem's list, so from then on the sequence moves it. A child
// refused by the checks stays where it was.
bool Sequence::place(float at, Tween& child) {
    if (&child == this || child.parent_ || child.started_ || child.killed_) {
        log::warn("Sequence: a tween can join one sequence only, before it has started");
        return false;
    }
    if (started_) {
        log::warn("Sequence: tweens are added before the sequence starts");
        return false;
    }
    World* w = tween::targetWorld();
    if (!w) return false;
    std::unique_ptr<Tween> owned = TweenSystem::of(*w).adopt(child);
    if (!owned) {
        log::warn("Sequence: the tween does not belong to this world's tween system");
        return false;
    }
    if (child.loops < 0) {
        log::warn("Sequence: a tween looping forever plays once inside a sequence");
        // Must come before the length below, which an endless child would make infinite.
        child.loops = 1;
    }
    child.parent_ = this;
    at = std::max(0.0f, at);
    // Delay and loops count as they are now; later changes do not lengthen the timeline. At 1 s,
    // with a 0.5 s delay and two loops of 2 s, the child ends at 5.5.
    length_ = std::max(length_, static_cast<float>(at + child.delay + child.fullDuration()));
    Entry e;
    e.at = at;
    e.tween = std::move(owned);
    // upper_bound puts an entry after those with the same time, which keeps them in the order they
    // were added.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](float a, const Entry& x) { return a < x.at; });
    entries_.insert(pos, std::move(e));
    return true;
}

bool Sequence::append(Tween& child) {
    const float at = length_;
    if (!place(at, child)) return false;
    // Joins leave this alone, so several in a row share the start of the last append().
    lastStart_ = at;
    return true;
}

bool Sequence::join(Tween& child) {
    return place(lastStart_, child);
}

bool Sequence::insert(float at, Tween& child) {
    return place(at, child);
}

void Sequence::prependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& e : entries_) e.at += seconds;
    length_ += seconds;
    // Moves along with the entries, so a later join() still lines up with the last append().
    lastStart_ += seconds;
}

void Sequence::insertCallback(float at, std::function<void()> fn) {
    if (started_) {
        log::warn("Sequence: callbacks are added before the sequence starts");
        return;
    }
    at = std::max(0.0f, at);
    length_ = std::max(length_, at);
    Entry e;
    e.at = at;
    e.callback = std::move(fn);
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](float a, const Entry& x) { return a < x.at; });
    entries_.insert(pos, std::move(e));
}

// Moves the timeline from cursor_ to t. Equal times take the forward branch, so callbacks at 0
// fire on the first render.
void Sequence::renderTimeline(float t) {
    if (t >= cursor_) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (killed_) return;
            Entry& e = entries_[i];
            if (!e.tween) {
                if (!e.fired && t >= e.at) {
                    e.fired = true;
                    if (e.callback) e.callback();
                }
                continue;
            }
            Tween& c = *e.tween;
            if (c.killed_) continue;
            const double local = static_cast<double>(t) - e.at - c.delay;
            // Left alone until reached, so begin() reads its start value after the entries before
            // it have been applied.
            if (local < 0 && !c.started_) continue;
            // A finished child stops writing, so it does not overwrite a later one on the same
            // property.
            if (c.complete_ && local >= c.fullDuration()) continue;
            c.seek(std::max(local, 0.0));
        }
    } else {
        // Last to first: where two children drive one property, the earlier one writes last and
        // its value stays.
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.tween) {
                if (t < e.at) e.fired = false;
                continue;
            }
            Tween& c = *e.tween;
            if (c.killed_ || !c.started_) continue;
            c.seek(std::max(static_cast<double>(t) - e.at - c.delay, 0.0));
        }
    }
    cursor_ = t;
}

// The sequence's own ease plays no part here. On the way back time counts from the end: length 2
// and local 0.5 render 1.5.
void Sequence::render(int loop, float local) {
    const bool back = loopType == LoopType::Yoyo && (loop & 1);
    renderTimeline(back ? length_ - local : local);
}

// Puts started children back without callbacks, last to first so the earliest start value wins. A
// nested sequence resets its own children through rewind().
void Sequence::resetTimeline() {
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        e.fired = false;
        if (!e.tween) continue;
        Tween& c = *e.tween;
        if (c.killed_ || !c.started_) continue;
        c.rewind();
        c.pos_ = 0;
        c.loopIndex_ = 0;
        c.complete_ = false;
    }
    cursor_ = 0;
}

void Sequence::beginLoop(int /*loop*/) {
    if (loopType == LoopType::Restart) {
        resetTimeline();
    } else {
        // Yoyo goes on from where the last loop ended, so children and cursor_ keep their state.
        for (auto& e : entries_) e.fired = false;
    }
}

// The base version would render at 0, which seeks children and so fires their callbacks.
void Sequence::rewind() {
    if (started_) resetTimeline();
}

// ---- handles ---------------------------------------------------------------

#define TWEEN_SET(expr)     \
    if (Tween* t = get()) { \
        expr;               \
    }                       \
    return *this

TweenHandle& TweenHandle::setEase(Ease e, float s) {
    TWEEN_SET((t->ease = e, t->overshoot = s));
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    TWEEN_SET(t->delay = std::max(0.0f, seconds));
}
TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    TWEEN_SET((t->loops = count, t->loopType = type));
}
TweenHandle& TweenHandle::setAutoKill(bool on) {
    TWEEN_SET(t->autoKill = on);
}
TweenHandle& TweenHandle::setUnscaled(bool on) {
    TWEEN_SET(t->unscaled = on);
}
TweenHandle& TweenHandle::setRelative(bool on) {
    TWEEN_SET(t->relative = on);
}
TweenHandle& TweenHandle::from(float v) {
    TWEEN_SET(t->setFrom(&v, 1));
}
TweenHandle& TweenHandle::from(Vec3 v) {
    TWEEN_SET(t->setFrom(&v.x, 3));
}
TweenHandle& TweenHandle::from(Color c) {
    TWEEN_SET(t->setFrom(&c.r, 4));
}
TweenHandle& TweenHandle::bindTo(const Trackable& owner) {
    TWEEN_SET(t->bindTo(owner));
}
TweenHandle& TweenHandle::onStart(std::function<void()> fn) {
    TWEEN_SET(t->onStart = std::move(fn));
}
TweenHandle& TweenHandle::onUpdate(std::function<void()> fn) {
    TWEEN_SET(t->onUpdate = std::move(fn));
}
TweenHandle& TweenHandle::onStepComplete(std::function<void()> fn) {
    TWEEN_SET(t->onStepComplete = std::move(fn));
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    TWEEN_SET(t->onComplete = std::move(fn));
}
TweenHandle& TweenHandle::onKill(std::function<void()> fn) {
    TWEEN_SET(t->onKill = std::move(fn));
}

#undef TWEEN_SET

void TweenHandle::pause() {
    if (Tween* t = get()) t->pause();
}
void TweenHandle::play() {
    if (Tween* t = get()) t->play();
}
void TweenHandle::restart(bool includeDelay) {
    if (Tween* t = get()) t->restart(includeDelay);
}
void TweenHandle::complete() {
    if (Tween* t = get()) t->complete();
}
void TweenHandle::kill(bool completeFirst) {
    if (Tween* t = get()) t->kill(completeFirst);
}

// An empty handle, such as a fade on an object with nothing to tint, is skipped and the chain
// continues.
SequenceHandle& SequenceHandle::append(const TweenHandle& t) {
    if (Sequence* s = sequence(); s && t.get()) s->append(*t.get());
    return *this;
}
SequenceHandle& SequenceHandle::join(const TweenHandle& t) {
    if (Sequence* s = sequence(); s && t.get()) s->join(*t.get());
    return *this;
}
SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& t) {
    if (Sequence* s = sequence(); s && t.get()) s->insert(at, *t.get());
    return *this;
}
SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (Sequence* s = sequence()) s->appendInterval(seconds);
    return *this;
}
SequenceHandle& SequenceHandle::prependInterval(float seconds) {
    if (Sequence* s = sequence()) s->prependInterval(seconds);
    return *this;
}
SequenceHandle& SequenceHandle::appendCallback(std::function<void()> fn) {
    if (Sequence* s = sequence()) s->appendCallback(std::move(fn));
    return *this;
}
SequenceHandle& SequenceHandle::insertCallback(float at, std::function<void()> fn) {
    if (Sequence* s = sequence()) s->insertCallback(at, std::move(fn));
    return *this;
}

}  // namespace eng
