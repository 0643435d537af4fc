// Tweens: a value driven from a start to an end over time, with delay, ease,
// loops and callbacks; sequences place tweens and callbacks on a timeline.
//
//   eng::tween::moveLocal(door, {2, 0, 0}, 0.4f).setEase(eng::Ease::OutBack);
//   auto seq = eng::tween::sequence();
//   seq.append(eng::tween::scale(box, 1.0f, 0.3f)).join(eng::tween::fade(box, 1, 0.3f))
//      .appendCallback([] { ... });
//
// Tweens belong to the world's TweenSystem; handles are weak and every call on
// a handle whose tween is gone does nothing. A tween made on an object (or
// bound with bindTo) is killed silently once that object or component dies.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace eng {

class Sequence;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

class Tween : public Trackable {
public:
    ~Tween() override;

    // Settings; change them before the tween starts.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kBackOvershoot;
    bool autoKill = true;   // gone once complete; otherwise it stays for restart
    bool unscaled = false;  // runs on unscaled time
    bool relative = false;  // the end value is added to the start value

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool isPlaying() const { return !paused_ && !complete_ && !killed_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    bool isKilled() const { return killed_; }
    bool hasStarted() const { return started_; }
    bool inSequence() const { return parent_ != nullptr; }
    double position() const { return pos_; }  // seconds played after the delay
    // One pass (sequences: their timeline); full: all loops (infinite when looping forever).
    virtual float loopDuration() const { return duration; }
    double fullDuration() const;

    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    // Back to the start values and playing again (the delay too, unless told not).
    void restart(bool includeDelay = true);
    // Jumps to the end (callbacks fire); a tween looping forever only stops.
    void complete();
    // Gone at the end of this tween pass; `complete` jumps to the end first.
    void kill(bool complete = false);

    // Ties the tween's life to an object or component.
    void bindTo(const Trackable& owner);
    bool targetAlive() const { return !bound_ || !link_.expired(); }

    // Start value ("from") for property tweens; ignored by others.
    virtual void setFrom(const float* /*values*/, int /*count*/) {}

    // Advances by a frame's time (delay first). Used by the system.
    void advance(float dt);
    // Sets the position after the delay, renders it and fires callbacks.
    void seek(double position);

protected:
    Tween() = default;
    // Called once, at the first render: read the start values.
    virtual void begin() {}
    // Shows one loop at `local` seconds into it.
    virtual void render(int loop, float local) = 0;
    // A new loop begins (sequences reset their timeline).
    virtual void beginLoop(int /*loop*/) {}
    // Puts everything back at position 0 without callbacks.
    virtual void rewind();
    float easedProgress(int loop, float local) const;
    bool renderIfAlive(int loop, float local);

private:
    friend class Sequence;
    friend class TweenSystem;

    bool bound_ = false;
    std::weak_ptr<void> link_;
    bool started_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool killed_ = false;
    float delayLeft_ = -1;  // < 0: not yet armed
    double pos_ = 0;
    int loopIndex_ = 0;
    Sequence* parent_ = nullptr;
    size_t slot_ = 0;  // index in the system's list
};

// A timeline of tweens and callbacks. Children belong to the sequence.
class Sequence final : public Tween {
public:
    Sequence() = default;
    ~Sequence() override;
    float loopDuration() const override { return length_; }

    // `child` must be a free tween that has not started.
    bool append(Tween& child);
    bool join(Tween& child);  // starts with the last appended or joined one
    bool insert(float at, Tween& child);
    void appendInterval(float seconds) { length_ += std::max(0.0f, seconds); }
    void prependInterval(float seconds);
    void appendCallback(std::function<void()> fn) { insertCallback(length_, std::move(fn)); }
    void insertCallback(float at, std::function<void()> fn);
    size_t childCount() const { return entries_.size(); }

protected:
    void render(int loop, float local) override;
    void beginLoop(int loop) override;
    void rewind() override;

private:
    struct Entry {
        float at = 0;
        std::unique_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool place(float at, Tween& child);
    void renderTimeline(float t);
    void resetTimeline();

    std::vector<Entry> entries_;  // sorted by `at`, stable
    float length_ = 0;
    float lastStart_ = 0;
    float cursor_ = 0;
};

// A weak handle with chainable settings.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* t) : ref_(t) {}

    Tween* get() const {
        Tween* t = ref_.get();
        return t && !t->isKilled() ? t : nullptr;
    }
    bool valid() const { return get() != nullptr; }
    explicit operator bool() const { return valid(); }

    TweenHandle& setEase(Ease e, float overshoot = kBackOvershoot);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& setAutoKill(bool on);
    TweenHandle& setUnscaled(bool on);
    TweenHandle& setRelative(bool on = true);
    TweenHandle& from(float v);
    TweenHandle& from(Vec3 v);
    TweenHandle& from(Color c);
    TweenHandle& bindTo(const Trackable& owner);
    TweenHandle& onStart(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void()> fn);
    TweenHandle& onStepComplete(std::function<void()> fn);
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& onKill(std::function<void()> fn);

    void pause();
    void play();
    void restart(bool includeDelay = true);
    void complete();
    void kill(bool complete = false);

    bool isPlaying() const { return valid() && get()->isPlaying(); }
    bool isComplete() const { return valid() && get()->isComplete(); }

protected:
    Ref<Tween> ref_;
};

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* s) : TweenHandle(s) {}
    Sequence* sequence() const { return static_cast<Sequence*>(get()); }

    SequenceHandle& append(const TweenHandle& t);
    SequenceHandle& join(const TweenHandle& t);
    SequenceHandle& insert(float at, const TweenHandle& t);
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& prependInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> fn);
    SequenceHandle& insertCallback(float at, std::function<void()> fn);
};

}  // namespace eng
