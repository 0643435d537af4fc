/*
 * Advances the playing state of each layer, writes the sampled curves to the target objects and
 * sends the clip's events as messages. build makes layers from the controller and clip list, bind
 * resolves curves to objects and components, apply writes the pose, and fireEvents comes last. A
 * message can run code that changes the state or destroys the animator, so that is checked after
 * each one. AnimationSystem keeps plain pointers to enabled animators, which must leave it before
 * they die.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

namespace {

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void setComponent(Vec3& v, int c, float f) {
    (c == 0 ? v.x : c == 1 ? v.y : v.z) = f;
}

}  // namespace

Animator::~Animator() {
    if (system_) system_->remove(*this);
}

// play, update, evaluate and the layer queries call this first, so a changed field takes effect at
// the next call. Only pointers are compared: editing a controller in place does not rebuild the
// layers.
void Animator::build() {
    // Fields may change after awake (scripts set the controller or clips):
    // rebuild then, keeping what each layer was playing.
    if (built_ && controller == builtController_ && clips == builtClips_) return;
    // Saved by name, since current points into the states that clear destroys.
    std::vector<std::pair<std::string, double>> previous;
    for (auto& l : layers_) previous.emplace_back(l.current ? l.current->name : "", l.time);
    built_ = true;
    builtController_ = controller;
    builtClips_ = clips;
    layers_.clear();
    if (controller)
        for (auto& l : controller->layers) {
            Layer layer;
            layer.name = l.name;
            layer.states = l.states;
            layer.defaultState = l.defaultState;
            layers_.push_back(std::move(layer));
        }
    // Clips join the first layer under their file name. A state already there wins, so of "A/Open"
    // and "B/Open" only the first is added.
    if (!clips.empty()) {
        if (layers_.empty()) layers_.emplace_back().name = "Base Layer";
        for (auto& c : clips)
            if (c && !layers_.front().find(baseName(c->name)))
                layers_.front().states.push_back(AnimatorState{baseName(c->name), c, 1});
    }
    // current is set only once the states are complete, since adding one could move the vector and
    // leave the pointer dangling. A state found again by name keeps its time, and fresh stays
    // false so that events already passed do not repeat.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (i < previous.size() && !previous[i].first.empty())
            l.current = l.find(previous[i].first);
        if (l.current) {
            l.time = previous[i].second;
            continue;
        }
        if (!l.defaultState.empty()) l.current = l.find(l.defaultState);
        if (!l.current && !l.states.empty()) l.current = &l.states.front();
        l.time = 0;
        l.fresh = l.current != nullptr;
    }
}

void Animator::awake() {
    build();
}

void Animator::onEnable() {
    build();
    AnimationSystem::of(world()).add(*this);
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    build();
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        Layer& l = layers_[i];
        for (auto& s : l.states) {
            if (s.name != state) continue;
            const float len = s.clip ? s.clip->length : 0;
            // The marker is minus infinity, so it must be tested before max turns negative values
            // into 0. Otherwise 0.5 on a 2 s clip starts at 1 s.
            if (normalizedTime == kKeepTime) {
                if (l.current != &s) l.time = 0;
            } else {
                l.time = static_cast<double>(std::max(0.0f, normalizedTime)) * len;
            }
            l.current = &s;
            l.fresh = true;
            return true;
        }
    }
    log::warn("Animator on '", object().path(), "': no state '", state, "'",
              layer >= 0 ? " on layer " + std::to_string(layer) : std::string());
    return false;
}

// Resolves targets only when the clip changes, so the search and its warnings do not repeat each
// frame. A curve without a target is left out while the others play; a child added later is found
// only when the clip is bound again.
void Animator::bind(Layer& l) {
    const AnimationClip* clip = l.current && l.current->clip ? l.current->clip.get() : nullptr;
    if (clip == l.boundClip) return;
    l.boundClip = clip;
    l.bindings.clear();
    if (!clip) return;
    for (const AnimCurve& c : clip->curves) {
        Binding b;
        b.curve = &c;
        Object* target = c.path.empty() ? &object() : object().find(c.path);
        if (!target) {
            log::warn("Animator on '", object().path(), "': clip '", clip->name, "' animates '",
                      c.path, "', which is not there");
            continue;
        }
        b.target = target;
        if (c.property == AnimProperty::Color || c.property == AnimProperty::Sprite) {
            // The first component with the interface is taken. drawable guards the plain tintable
            // and swappable pointers into that component, so test it before using them.
            for (size_t i = 0; i < target->componentCount() && !b.drawable; ++i) {
                Component* comp = target->component(i);
                if (c.property == AnimProperty::Color)
                    b.tintable = dynamic_cast<Tintable*>(comp);
                else
                    b.swappable = dynamic_cast<SpriteSwappable*>(comp);
                if (b.tintable || b.swappable) b.drawable = comp;
            }
            if (!b.drawable) {
                log::warn("Animator on '", object().path(), "': clip '", clip->name,
                          "' animates the ",
                          c.property == AnimProperty::Color ? "colour" : "sprite", " of '",
                          target->path(), "', which has no sprite, image or text");
                continue;
            }
        }
        l.bindings.push_back(std::move(b));
    }
}

void Animator::apply(Layer& l) {
    bind(l);
    if (!l.boundClip) return;
    const AnimationClip& clip = *l.boundClip;
    float t = l.time;
    // In a looping 1 s clip, 2.5 s samples at 0.5. At whole multiples of the length the pose is
    // the one at 0, not the one at the end.
    if (clip.loop && clip.length > 0)
        t = std::fmod(t, clip.length);
    else
        t = std::min(t, clip.length);
    for (Binding& b : l.bindings) {
        Object* o = b.target.get();
        if (!o) continue;
        const AnimCurve& c = *b.curve;
        const float v = c.evaluate(t);
        Transform& tr = o->transform();
        switch (c.property) {
            case AnimProperty::Position: {
                // Only one axis is replaced, so the others keep what other curves or scripts gave
                // them.
                Vec3 p = tr.localPosition();
                setComponent(p, c.channel, v);
                tr.setLocalPosition(p);
                break;
            }
            case AnimProperty::Rotation: {
                Vec3 r = tr.localRotation();
                setComponent(r, c.channel, v);
                tr.setLocalRotation(r);
                break;
            }
            case AnimProperty::Scale: {
                Vec3 s = tr.localScale();
                setComponent(s, c.channel, v);
                tr.setLocalScale(s);
                break;
            }
            case AnimProperty::Color: {
                if (!b.drawable) break;
                Color col = b.tintable->tint();
                (&col.r)[c.channel] = v;
                b.tintable->setTint(col);
                break;
            }
            case AnimProperty::Active:
                o->setActive(v > 0.5f);
                break;
            case AnimProperty::Sprite: {
                const int idx = std::clamp(static_cast<int>(v + 0.5f), 0,
                                           static_cast<int>(c.strings.size()) - 1);
                if (!b.drawable || idx == b.lastSprite) break;
                // Remembered before the swap, so a missing sprite is warned about once, not every
                // frame.
                b.lastSprite = idx;
                if (!b.swappable->swapSprite(c.strings[idx]))
                    log::warn("Animator on '", object().path(), "': sprite '", c.strings[idx],
                              "' not found");
                break;
            }
        }
    }
}

// Fires the events after from, up to and including to. Leaving from out keeps an event on the
// border of two updates from firing twice; inclusive lets it in for a state just started.
bool Animator::fireEvents(size_t li, double from, double to, bool inclusive) {
    const AnimatorState* state = layers_[li].current;
    if (!state || !state->clip || state->clip->events.empty()) return true;
    const auto clip = state->clip;  // kept alive while messages run
    const double len = clip->length;
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    const auto hit = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const double e = clip->events[i].time;
        // With a 1 s loop, an event at 0.25 and a step from 0.9 to 2.3, k runs from floor(0.65) =
        // 0 to floor(2.05) = 2. hit drops 0.25 and keeps 1.25 and 2.25.
        if (clip->loop && len > 0) {
            // Every pass k >= 0 places the event at e + k * len.
            const long first = std::max(0L, static_cast<long>(std::floor((from - e) / len)));
            const long last = static_cast<long>(std::floor((to - e) / len));
            for (long k = first; k <= last && k - first < 1000; ++k)
                if (hit(e + k * len)) due.push_back({e + k * len, i});
        } else if (hit(e)) {
            due.push_back({e, i});
        }
    }
    // The list was filled event by event. Events at 0.2 and 0.8 in a 1 s loop, stepped from 0 to
    // 1.5, arrive as 0.2, 1.2, 0.8 and must fire as 0.2, 0.8, 1.2.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    const Ref<Animator> self(this);
    for (const Due& d : due) {
        const AnimEvent& ev = clip->events[d.index];
        object().sendMessage(ev.function, ev.argument, true);
        // self comes first, as layers_ dies with the animator. fresh catches a handler that played
        // the same state again, where the pointer is unchanged. The remaining events belong to the
        // old run and are dropped.
        if (!self || layers_[li].current != state || layers_[li].fresh) return false;
    }
    return true;
}

void Animator::update(float seconds, bool events) {
    build();
    const Ref<Animator> self(this);
    // Layers write in order without blending, so where two animate the same channel, the later one
    // wins.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (!l.current) continue;
        const double len = l.current->clip ? l.current->clip->length : 0;
        const bool loop = l.current->clip && l.current->clip->loop && len > 0;
        const double from = l.time;
        // A negative speed counts as 0: time stands still and never runs backwards.
        double to = from + std::max(0.0f, seconds * speed * l.current->speed);
        if (!loop) to = std::min(to, len);
        const bool inclusive = l.fresh;
        // fresh and time are stored before messages go out, because a handler that calls play sets
        // them anew and a later store would undo it. The pose comes first too, so handlers see the
        // object at the new time.
        l.fresh = false;
        l.time = to;
        apply(l);
        if (events && !fireEvents(i, from, to, inclusive)) {
            if (!self) return;
        }
    }
}

void Animator::evaluate() {
    build();
    for (auto& l : layers_) apply(l);
}

Animator::StateInfo Animator::currentState(int layer) const {
    const_cast<Animator*>(this)->build();
    StateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const Layer& l = layers_[layer];
    if (!l.current) return info;
    info.name = l.current->name;
    if (const auto& c = l.current->clip) {
        info.clipName = baseName(c->name);
        info.clipPath = c->name;
        info.length = c->length;
        info.loop = c->loop;
    }
    info.time = static_cast<float>(l.time);
    // Not wrapped for loops: 2.5 s into a 1 s clip gives 2.5. Without a length it is 1, as for a
    // finished clip.
    info.normalizedTime = info.length > 0 ? static_cast<float>(l.time / info.length) : 1;
    return info;
}

bool Animator::hasState(std::string_view state, int layer) const {
    const_cast<Animator*>(this)->build();
    for (size_t i = 0; i < layers_.size(); ++i)
        if ((layer < 0 || static_cast<size_t>(layer) == i))
            for (auto& s : layers_[i].states)
                if (s.name == state) return true;
    return false;
}

size_t Animator::layerCount() const {
    const_cast<Animator*>(this)->build();
    return layers_.size();
}

// Reads the fields, not the layers, so it also lists a clip that build left out because its name
// was taken.
std::vector<std::shared_ptr<AnimationClip>> Animator::clipList() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    auto addOnce = [&](const std::shared_ptr<AnimationClip>& c) {
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    if (controller)
        for (auto& l : controller->layers)
            for (auto& s : l.states) addOnce(s.clip);
    for (auto& c : clips) addOnce(c);
    return out;
}

// ---- system ----------------------------------------------------------------

AnimationSystem& AnimationSystem::of(World& world) {
    if (auto* s = world.system<AnimationSystem>()) return *s;
    return world.addSystem<AnimationSystem>();
}

void AnimationSystem::add(Animator& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    a.slot_ = animators_.size();
    animators_.push_back(&a);
}

// During a pass the slot is only emptied, since shifting entries would make the loop skip one;
// update compacts when it is done.
void AnimationSystem::remove(Animator& a) {
    if (a.system_ != this) return;
    if (a.slot_ < animators_.size() && animators_[a.slot_] == &a) animators_[a.slot_] = nullptr;
    a.system_ = nullptr;
    dirty_ = true;
    if (!iterating_) compact();
}

size_t AnimationSystem::count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                             [](Animator* a) { return a != nullptr; }));
}

// Keeps the order and renumbers slot_, by which remove finds an entry. Writing in place works
// because out never passes the read position.
void AnimationSystem::compact() {
    if (!dirty_) return;
    size_t out = 0;
    for (Animator* a : animators_)
        if (a) {
            a->slot_ = out;
            animators_[out++] = a;
        }
    animators_.resize(out);
    dirty_ = false;
}

void AnimationSystem::frame(Phase phase) {
    if (phase != Phase::Animation) return;
    if (World* w = World::current()) update(w->time().delta, w->time().unscaledDelta);
}

void AnimationSystem::update(float dt, float unscaledDt) {
    iterating_ = true;
    // Fixed before the loop, so animators added during the pass wait for the next one. Access by
    // index stays valid when add makes the vector reallocate.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->update(a->unscaledTime ? unscaledDt : dt);
    iterating_ = false;
    compact();
}

void registerAnimationTypes() {
    Types::add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("clips", &Animator::clips)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace eng
