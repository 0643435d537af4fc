// The actions levels are built from without new code.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/core/drawable_traits.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_methods.h"
#include "engine/fsm/fsm_registry.h"

namespace eng {

// ---- methods and randomness ------------------------------------------------------

namespace {
// A function-local static is built on first use, so methods can be registered during static
// initialization of other files, in whatever order that runs. The transparent comparison lets a
// lookup use a string_view without building a string. A name holds a list because several
// component types may offer the same method.
std::map<std::string, std::vector<FsmMethods::Erased>, std::less<>>& methods() {
    static std::map<std::string, std::vector<FsmMethods::Erased>, std::less<>> m;
    return m;
}
std::mt19937& rng() {
    // Starts from a constant seed, so a run that never calls fsmSeedRandom still draws the same
    // sequence each time. All callers share this one generator: an extra draw anywhere shifts the
    // results after it.
    static std::mt19937 r(20261223u);
    return r;
}
}  // namespace

// Appends rather than replaces. The order of registration matters, because `call` stops at the
// first function that accepts a component.
void FsmMethods::addErased(std::string method, Erased fn) {
    methods()[std::move(method)].push_back(std::move(fn));
}
void FsmMethods::clear() {
    methods().clear();
}

// Counts components, not functions. Zero means either that the name is unknown or that no
// component here has a registered type.
int FsmMethods::call(Object& o, std::string_view method, const std::any& arg) {
    auto it = methods().find(method);
    if (it == methods().end()) return 0;
    // The components are collected before the first call, since a method may add or remove some
    // while it runs. Each reference is then checked just before use, which skips a component that
    // is gone by then.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(o.component(i));
    int called = 0;
    for (auto& t : targets)
        if (Component* c = t.get())
            for (auto& fn : it->second)
                if (fn(*c, arg)) {
                    // One call per component is enough. If a base class and its derived class both
                    // register "Open", a derived component passes both casts, and only the
                    // function registered first runs.
                    ++called;
                    break;
                }
    return called;
}

unsigned fsmRandom(unsigned bound) {
    // With a bound of 0 the upper limit below would wrap around to the largest unsigned value.
    // This returns before drawing, so the sequence isn't advanced either.
    if (bound == 0) return 0;
    return std::uniform_int_distribution<unsigned>(0, bound - 1)(rng());
}
void fsmSeedRandom(unsigned seed) {
    // Restarts the shared generator, so the draws that follow depend only on this seed and the
    // order of calls.
    rng().seed(seed);
}

namespace {

// ---- time ------------------------------------------------------------------------

float frameDelta(const FsmAction& a, bool real) {
    const Time& t = a.world().time();
    // Real time ignores the scaling of game time, so a delay that uses it keeps its length while
    // the game is slowed down.
    return real ? t.unscaledDelta : t.delta;
}

// Counts a delay down from entering its state, then fires once and finishes.
// Leaving the state first cancels it.
class DelayedAction : public FsmAction {
public:
    bool realTime = false;

    void enter() override {
        // The delay is read once, here. A bound variable that changes later doesn't affect a
        // countdown already running.
        left_ = delaySeconds();
        // A delay of zero or less fires during enter itself, without waiting for an update.
        if (left_ <= 0) done();
    }
    void update() override {
        left_ -= frameDelta(*this, realTime);
        // Repeated subtraction can leave a rounding remainder. With 0.0000005 s left the delay
        // counts as over, instead of costing one more frame.
        if (left_ <= 1e-6f) done();
    }

protected:
    virtual float delaySeconds() = 0;
    virtual void fire() = 0;

private:
    // Finishes before firing, because the event that `fire` sends can set off other work; by then
    // this action is already marked as done.
    void done() {
        finish();
        fire();
    }
    float left_ = 0;
};

// Waits, then sends its event (if any) and finishes.
class Wait : public DelayedAction {
public:
    FsmParam<float> seconds{1.0f};
    std::string event;

protected:
    float delaySeconds() override { return seconds.get(*this); }
    void fire() override { sendEvent(event); }
};

// Sends an event to a target, at once or after a delay.
class SendEvent : public DelayedAction {
public:
    std::string event;
    FsmEventTarget target;
    FsmParam<float> delay{0.0f};

protected:
    float delaySeconds() override { return delay.get(*this); }
    // Resolved when the delay ends, not on entering, so the target is the one that holds at the
    // moment of sending.
    void fire() override { fsmSend(*this, target, event); }
};

class NextFrameEvent : public FsmAction {
public:
    std::string event;
    void enter() override { frame_ = world().time().frameCount; }
    void update() override {
        // An update in the same frame as enter must not count. Entered in frame 10, the action
        // ignores an update in frame 10 and sends its event in frame 11.
        if (world().time().frameCount <= frame_) return;
        finish();
        sendEvent(event);
    }

private:
    std::int64_t frame_ = 0;
};

// ---- variables -------------------------------------------------------------------

template <class T>
class SetVar : public FsmAction {
public:
    FsmVarRef<T> variable;
    FsmParam<T> value;
    bool everyFrame = false;
    void enter() override {
        apply();
        if (!everyFrame) finish();
    }
    // The value is read again on each update, so with everyFrame the variable keeps following a
    // bound source.
    void update() override { apply(); }

private:
    void apply() {
        if (!variable.set(*this, value.get(*this)))
            log::warn(owner().path(), ": ", where(),
                      ": Could not find variable: ", variable.variable());
    }
};

template <class T>
class AddVar : public FsmAction {
public:
    FsmVarRef<T> variable;
    FsmParam<T> add{T(1)};
    bool everyFrame = false;
    bool perSecond = false;  // with everyFrame: add × frame time
    void enter() override {
        apply(1);
        if (!everyFrame) finish();
    }
    void update() override { apply(perSecond ? frameDelta(*this, false) : 1); }

private:
    void apply(float scale) {
        T delta = add.get(*this);
        // Scaling applies to floats: adding 3 per second over a frame of 0.02 s changes the
        // variable by 0.06. The branch is resolved at compile time, so an int delta is never
        // multiplied by a float.
        if constexpr (std::is_same_v<T, float>) delta *= scale;
        variable.set(*this, variable.get(*this) + delta);
    }
};

template <class T>
class CompareNumbers : public FsmAction {
public:
    FsmParam<T> a, b;
    std::string equal, less, greater;
    float tolerance = 0;
    bool everyFrame = false;
    void enter() override {
        // Finished before the test, since the test sends an event. With everyFrame the action
        // stays active and sends the matching event on each update.
        if (!everyFrame) finish();
        test();
    }
    void update() override { test(); }

private:
    void test() {
        const T x = a.get(*this), y = b.get(*this);
        // The subtraction is done in double, where every int is exact. Comparing 2000000000 with
        // -2000000000 gives 4000000000, which would overflow an int.
        const double d = static_cast<double>(x) - static_cast<double>(y);
        // The tolerance is inclusive and is tested first, so near values count as equal before
        // less or greater is considered. With 10, 9.5 and a tolerance of 0.5 the result is
        // `equal`; with 0 only identical numbers are.
        if (std::abs(d) <= tolerance)
            sendEvent(equal);
        else if (d < 0)
            sendEvent(less);
        else
            sendEvent(greater);
    }
};

class CompareString : public FsmAction {
public:
    FsmParam<std::string> a, b;
    std::string equal, notEqual;
    bool everyFrame = false;
    void enter() override {
        if (!everyFrame) finish();
        test();
    }
    void update() override { test(); }

private:
    // An exact comparison, so upper and lower case differ. Both strings are read anew for each
    // test.
    void test() { sendEvent(a.get(*this) == b.get(*this) ? equal : notEqual); }
};

class BoolTest : public FsmAction {
public:
    FsmParam<bool> value;
    std::string isTrue, isFalse;
    bool everyFrame = false;
    void enter() override {
        if (!everyFrame) finish();
        test();
    }
    void update() override { test(); }

private:
    // Sends the event for the current value, not for a change of it: with everyFrame a value that
    // stays true sends isTrue on every update.
    void test() { sendEvent(value.get(*this) ? isTrue : isFalse); }
};

// ---- objects ---------------------------------------------------------------------

Object* needTarget(const FsmAction& a, const FsmTarget& t) {
    // Returns null after warning, so callers must check the result. The warning names the variable
    // if the target is bound to one, otherwise its path.
    Object* o = t.get(a);
    if (!o)
        log::warn(a.owner().path(), ": ", a.where(), ": target '", t.var_.empty() ? t.path : t.var_,
                  "' not found");
    return o;
}

class SetActive : public FsmAction {
public:
    FsmTarget target;
    FsmParam<bool> active{true};
    bool resetOnExit = false;
    void enter() override {
        Object* o = needTarget(*this, target);
        if (o) {
            // Remembers the object's own flag before changing it. That flag, not whether its
            // parents are active, is what setActive restores later.
            was_ = o->activeSelf();
            touched_ = o;
            o->setActive(active.get(*this));
        }
        finish();
    }
    void exit() override {
        // Uses the object found on entering instead of resolving the target again, so a variable
        // that now points elsewhere can't redirect the restore. Nothing happens if no target was
        // found or the object is gone.
        if (resetOnExit)
            if (Object* o = touched_.get()) o->setActive(was_);
        // Forgets the object after each visit. Otherwise a later enter that finds no target would
        // leave the old one here, and its exit would change that object again.
        touched_.reset();
    }

private:
    Ref<Object> touched_;
    bool was_ = true;
};

class SetPosition : public FsmAction {
public:
    FsmTarget target;
    FsmParam<Vec3> position;
    bool world = false;
    bool everyFrame = false;
    void enter() override {
        apply();
        if (!everyFrame) finish();
    }
    void update() override { apply(); }

private:
    void apply() {
        // The target and the position are both looked up on each call, so with everyFrame the
        // action can follow variables that change while the state runs.
        if (Object* o = needTarget(*this, target)) {
            if (world)
                o->transform().setPosition(position.get(*this));
            else
                o->transform().setLocalPosition(position.get(*this));
        }
    }
};

class SetScale : public FsmAction {
public:
    FsmTarget target;
    FsmParam<Vec3> scale{Vec3{1, 1, 1}};
    bool everyFrame = false;
    void enter() override {
        apply();
        if (!everyFrame) finish();
    }
    void update() override { apply(); }

private:
    void apply() {
        if (Object* o = needTarget(*this, target)) o->transform().setLocalScale(scale.get(*this));
    }
};

class SetRotation : public FsmAction {
public:
    FsmTarget target;
    FsmParam<float> degrees{0.0f};  // about z
    bool world = false;
    bool everyFrame = false;
    void enter() override {
        apply();
        if (!everyFrame) finish();
    }
    void update() override { apply(); }

private:
    void apply() {
        Object* o = needTarget(*this, target);
        if (!o) return;
        Transform& t = o->transform();
        // Starts from the current rotation so that x and y survive and only z is replaced. It must
        // be read in the same space it is written back to, or the other two angles would change.
        Vec3 r = world ? t.rotation() : t.localRotation();
        r.z = degrees.get(*this);
        if (world)
            t.setRotation(r);
        else
            t.setLocalRotation(r);
    }
};

// Per-frame interpolation from the value at enter to `to`, then `event`.
template <class V>
class TweenBase : public FsmAction {
public:
    FsmTarget target;
    FsmParam<V> to;
    FsmParam<float> duration{1.0f};
    std::string ease = "outQuad";  // or "linear"
    std::string event;

    void enter() override {
        Object* o = needTarget(*this, target);
        // The target, length and end value are fixed on entering; a bound variable that changes
        // later doesn't bend a running tween.
        object_ = o;
        elapsed_ = 0;
        length_ = duration.get(*this);
        end_ = to.get(*this);
        // The start value has to be read before the first step, which already writes to the
        // object.
        if (o) from_ = read(*o);
        // Writes the start value at once. If the duration is zero or less, this call jumps to the
        // end value and finishes within enter.
        step(0);
    }
    void update() override { step(frameDelta(*this, false)); }

protected:
    virtual V read(Object& o) = 0;
    virtual void write(Object& o, const V& v) = 0;

private:
    void step(float dt) {
        Object* o = object_.get();
        // A target that was never found, or that vanished halfway, still ends the tween and sends
        // the event, so a machine waiting for it doesn't get stuck.
        if (!o) {
            finish();
            return sendEvent(event);
        }
        elapsed_ += dt;
        // A length of zero or less counts as complete, which also avoids dividing by zero. The
        // clamp keeps a long frame from overshooting.
        float t = length_ <= 0 ? 1 : std::clamp(elapsed_ / length_, 0.0f, 1.0f);
        // Any name other than "linear" gives the ease-out curve, fast at first and slow at the
        // end: halfway through, t = 0.5 gives 0.5 * 1.5 = 0.75.
        const float k = ease == "linear" ? t : t * (2 - t);
        // The last step writes the end value itself, so interpolation rounding can't leave the
        // object slightly off.
        write(*o, t >= 1 ? end_ : lerp(from_, end_, k));
        if (t >= 1) {
            finish();
            sendEvent(event);
        }
    }
    Ref<Object> object_;
    V from_{}, end_{};
    float elapsed_ = 0, length_ = 0;
};

class TweenMove : public TweenBase<Vec3> {
public:
    bool world = false;

protected:
    Vec3 read(Object& o) override {
        // Must choose the same space as `write`; mixing them would make a child of a moved parent
        // jump at the first step.
        return world ? o.transform().position() : o.transform().localPosition();
    }
    void write(Object& o, const Vec3& v) override {
        if (world)
            o.transform().setPosition(v);
        else
            o.transform().setLocalPosition(v);
    }
};

class TweenScale : public TweenBase<Vec3> {
protected:
    Vec3 read(Object& o) override { return o.transform().localScale(); }
    void write(Object& o, const Vec3& v) override { o.transform().setLocalScale(v); }
};

// Alpha of every tintable component on the target.
class TweenFade : public TweenBase<float> {
protected:
    // The first tintable component supplies the start value for all of them. If the first has
    // alpha 0.2 and another 0.8, both start from 0.2.
    float read(Object& o) override {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* t = dynamic_cast<Tintable*>(o.component(i))) return t->tint().a;
        // Without a tintable component there is nothing to fade, but the tween still runs its time
        // and sends its event.
        return 1;
    }
    void write(Object& o, const float& a) override {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* t = dynamic_cast<Tintable*>(o.component(i))) {
                // Changes alpha only; each component keeps its own red, green and blue.
                Color c = t->tint();
                c.a = a;
                t->setTint(c);
            }
    }
};

// ---- messages, methods, destroy, random, log ---------------------------------------

class SendMessage : public FsmAction {
public:
    FsmTarget target;
    std::string message;
    FsmAnyParam argument;
    bool requireReceiver = false;
    bool children = false;  // also every active object below the target
    void enter() override {
        if (Object* o = needTarget(*this, target)) {
            // Evaluated once, so every receiver of a broadcast gets the same argument.
            const std::any arg = argument.getAny(*this);
            if (children)
                o->broadcastMessage(message, arg, requireReceiver);
            else
                o->sendMessage(message, arg, requireReceiver);
        }
        // Finishes without a target too, so a missing object doesn't hold up the state.
        finish();
    }
};

class CallMethod : public FsmAction {
public:
    FsmTarget target;
    std::string method;
    FsmAnyParam argument;
    void enter() override {
        if (Object* o = needTarget(*this, target))
            if (FsmMethods::call(*o, method, argument.getAny(*this)) == 0)
                log::warn(owner().path(), ": ", where(), ": no component on ", o->path(),
                          " has the method '", method, "'");
        finish();
    }
};

// The reference is taken by value because the coroutine outlives its caller's locals. After the
// wait it is checked again: the object may have been destroyed in the meantime, or no longer
// belong to a world.
Routine destroyLater(Ref<Object> target, double seconds) {
    co_await waitSeconds(seconds);
    if (Object* o = target.get())
        if (World* w = o->world()) w->destroy(*o);
}

class Destroy : public FsmAction {
public:
    FsmTarget target;
    FsmParam<float> delay{0.0f};
    void enter() override {
        Object* o = needTarget(*this, target);
        const float d = delay.get(*this);
        // Finishes before anything is destroyed, since the target may be the very object that
        // carries this machine. The delay has been read by then.
        finish();
        if (!o) return;
        // A delayed destroy outlives the state; it runs on the machine.
        if (d <= 0)
            world().destroy(*o);
        else
            machine().startRoutine(destroyLater(Ref<Object>(o), d));
    }
};

class RandomEvent : public FsmAction {
public:
    std::vector<std::string> events;
    std::vector<float> weights;  // one per event; equal when absent
    bool noRepeat = false;
    void enter() override {
        finish();
        if (events.empty()) return;
        int pick = choose();
        // Redraws while the pick equals the previous one, at most 16 times. The limit matters when
        // weights such as 1 and 0 allow a single event: the loop then gives up and repeats it.
        // With only one event no redraw is tried.
        if (noRepeat && events.size() > 1)
            for (int tries = 0; pick == last_ && tries < 16; ++tries) pick = choose();
        // Kept between visits to the state, as enter doesn't reset it. It starts at -1, which no
        // pick equals, so the first choice is never redrawn.
        last_ = pick;
        sendEvent(events[pick]);
    }

private:
    int choose() const {
        // Weights count only if there is exactly one for each event; with any other number all
        // events are equally likely.
        if (weights.size() != events.size())
            return static_cast<int>(fsmRandom(static_cast<unsigned>(events.size())));
        float total = 0;
        // Negative weights count as zero, here and in the loop below. Both must treat them alike,
        // or the running sum wouldn't reach the total.
        for (float w : weights) total += std::max(0.0f, w);
        // With no positive weight there is nothing to scale by, so the first event is taken.
        if (total <= 0) return 0;
        const float r =
            static_cast<float>(fsmRandom(1u << 24)) / static_cast<float>(1u << 24) * total;
        float acc = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            // Walks the running sum until it passes r. Weights 1 and 3 total 4; a draw of 0.5
            // gives r = 2, which is not below 1 but is below 4, so index 1 is chosen.
            acc += std::max(0.0f, weights[i]);
            if (r < acc) return static_cast<int>(i);
        }
        // Reached only if rounding makes r as large as the final sum; the last event is then
        // taken.
        return static_cast<int>(weights.size()) - 1;
    }
    int last_ = -1;
};

class Log : public FsmAction {
public:
    FsmParam<std::string> text;
    FsmAnyParam value;
    // Any other word logs as info.
    std::string level = "info";  // "info", "warning" or "error"
    void enter() override {
        std::string line = owner().path() + " [" + machine().name + ": " +
                           machine().activeStateName() + "] " + text.get(*this);
        // The space is added only between two parts: text "score" with a value printed as 5 gives
        // "score 5", while a value alone gets no extra space.
        if (!value.empty())
            line += (text.get(*this).empty() ? "" : " ") + fsmToText(value.get(*this));
        if (level == "error")
            log::error(line);
        else if (level == "warning")
            log::warn(line);
        else
            log::info(line);
        finish();
    }
};

}  // namespace

// The names given here are what machine files use for action types and parameter keys, so renaming
// one breaks existing files. Machines can use these types only after this has run.
void registerFsmStandardActions() {
    FsmActions::add<Wait>("Wait")
        .param("seconds", &Wait::seconds)
        .param("event", &Wait::event)
        .param("realTime", &Wait::realTime);
    FsmActions::add<SendEvent>("SendEvent")
        .required("event", &SendEvent::event)
        .param("target", &SendEvent::target)
        .param("delay", &SendEvent::delay)
        .param("realTime", &SendEvent::realTime);
    FsmActions::add<NextFrameEvent>("NextFrameEvent").required("event", &NextFrameEvent::event);

    // The tag is passed only for its type, and its value is never used: 0 selects int, 0.0f float,
    // false bool and std::string() a string.
    auto setVar = [](auto tag, const char* name) {
        using T = decltype(tag);
        FsmActions::add<SetVar<T>>(name)
            .required("variable", &SetVar<T>::variable)
            .required("value", &SetVar<T>::value)
            .param("everyFrame", &SetVar<T>::everyFrame);
    };
    setVar(0, "SetInt");
    setVar(0.0f, "SetFloat");
    setVar(false, "SetBool");
    setVar(std::string(), "SetString");
    auto addVar = [](auto tag, const char* name) {
        using T = decltype(tag);
        FsmActions::add<AddVar<T>>(name)
            .required("variable", &AddVar<T>::variable)
            .param("add", &AddVar<T>::add)
            .param("everyFrame", &AddVar<T>::everyFrame)
            .param("perSecond", &AddVar<T>::perSecond);
    };
    addVar(0, "AddInt");
    addVar(0.0f, "AddFloat");
    auto compare = [](auto tag, const char* name) {
        using T = decltype(tag);
        using A = CompareNumbers<T>;
        FsmActions::add<A>(name)
            .required("a", &A::a)
            .required("b", &A::b)
            .param("equal", &A::equal)
            .param("less", &A::less)
            .param("greater", &A::greater)
            .param("tolerance", &A::tolerance)
            .param("everyFrame", &A::everyFrame);
    };
    compare(0, "CompareInt");
    compare(0.0f, "CompareFloat");
    FsmActions::add<CompareString>("CompareString")
        .required("a", &CompareString::a)
        .required("b", &CompareString::b)
        .param("equal", &CompareString::equal)
        .param("notEqual", &CompareString::notEqual)
        .param("everyFrame", &CompareString::everyFrame);
    FsmActions::add<BoolTest>("BoolTest")
        .required("value", &BoolTest::value)
        .param("isTrue", &BoolTest::isTrue)
        .param("isFalse", &BoolTest::isFalse)
        .param("everyFrame", &BoolTest::everyFrame);

    FsmActions::add<SetActive>("SetActive")
        .param("target", &SetActive::target)
        .param("active", &SetActive::active)
        .param("resetOnExit", &SetActive::resetOnExit);
    FsmActions::add<SetPosition>("SetPosition")
        .param("target", &SetPosition::target)
        .required("position", &SetPosition::position)
        .param("world", &SetPosition::world)
        .param("everyFrame", &SetPosition::everyFrame);
    FsmActions::add<SetScale>("SetScale")
        .param("target", &SetScale::target)
        .required("scale", &SetScale::scale)
        .param("everyFrame", &SetScale::everyFrame);
    FsmActions::add<SetRotation>("SetRotation")
        .param("target", &SetRotation::target)
        .required("degrees", &SetRotation::degrees)
        .param("world", &SetRotation::world)
        .param("everyFrame", &SetRotation::everyFrame);
    // The tag is a null pointer that carries the type without building an action; it is never
    // dereferenced. The builder is returned so that TweenMove can add its own "world" parameter to
    // the shared ones.
    auto tween = [](auto* tag, const char* name) {
        using A = std::remove_pointer_t<decltype(tag)>;
        return FsmActions::add<A>(name)
            .param("target", &A::target)
            .required("to", &A::to)
            .param("duration", &A::duration)
            .param("ease", &A::ease)
            .param("event", &A::event);
    };
    tween(static_cast<TweenMove*>(nullptr), "TweenMove").param("world", &TweenMove::world);
    tween(static_cast<TweenScale*>(nullptr), "TweenScale");
    tween(static_cast<TweenFade*>(nullptr), "TweenFade");

    FsmActions::add<SendMessage>("SendMessage")
        .param("target", &SendMessage::target)
        .required("message", &SendMessage::message)
        .param("argument", &SendMessage::argument)
        .param("requireReceiver", &SendMessage::requireReceiver)
        .param("children", &SendMessage::children);
    FsmActions::add<CallMethod>("CallMethod")
        .param("target", &CallMethod::target)
        .required("method", &CallMethod::method)
        .param("argument", &CallMethod::argument);
    FsmActions::add<Destroy>("Destroy")
        .param("target", &Destroy::target)
        .param("delay", &Destroy::delay);
    // Only the events are required. Without weights the list stays empty, its size differs from
    // that of the events, and the choice is uniform.
    FsmActions::add<RandomEvent>("RandomEvent")
        .required("events", &RandomEvent::events)
        .param("weights", &RandomEvent::weights)
        .param("noRepeat", &RandomEvent::noRepeat);
    FsmActions::add<Log>("Log")
        .param("text", &Log::text)
        .param("value", &Log::value)
        .param("level", &Log::level);
}

}  // namespace eng
