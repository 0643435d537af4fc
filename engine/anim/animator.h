// Plays animation clips on an object: states by name on layers (from a
// controller file and/or a plain clip list, which become states of layer 0
// named after their files), a speed (0 pauses), events that send a named
// message with an optional argument to the object's components.
//
// The animation system advances enabled animators once a frame in the
// animation phase; `update` advances by hand (also while disabled) and
// `evaluate` applies the pose of the current times now. Disabling an
// animator keeps its states and times, so enabling it again resumes.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/drawable_traits.h"
#include "engine/core/world.h"

namespace eng {

class AnimationSystem;

class Animator : public Component {
public:
    // Play from the state's current time when it is already playing, else from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<AnimatorController> controller;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    float speed = 1;
    bool unscaledTime = false;

    ~Animator() override;

    // `layer` -1: the first layer that has the state. False (with a warning)
    // when there is no such state. The pose follows at the next update or
    // evaluate; events from `normalizedTime` on fire at the next update.
    bool play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Advances every layer by `seconds` (times the speeds), applies the pose
    // and, when asked, fires the events passed on the way.
    void update(float seconds, bool fireEvents = true);
    using Component::update;  // the per-frame hook, still reachable beside the stepped one
    // Applies the pose at the current times; no time passes, no events fire.
    void evaluate();

    struct StateInfo {
        std::string name;          // empty when the layer plays nothing
        std::string clipName;      // the clip's file name without folders ("Open")
        std::string clipPath;      // its resource path ("Anim/Door/Open")
        float time = 0;            // seconds into the state (grows past the length when looping)
        float normalizedTime = 0;  // time / length; stays at 1 once a clip without loop ends
        float length = 0;
        bool loop = false;
    };
    StateInfo currentState(int layer = 0) const;
    bool hasState(std::string_view state, int layer = -1) const;
    size_t layerCount() const;
    // Every clip of the controller's states and the clip list, once each, in order.
    std::vector<std::shared_ptr<AnimationClip>> clipList() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;
    struct Binding {
        const AnimCurve* curve = nullptr;
        Ref<Object> target;
        Ref<Component> drawable;  // for colour and sprite curves
        Tintable* tintable = nullptr;
        SpriteSwappable* swappable = nullptr;
        int lastSprite = -1;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<AnimatorState> states;
        const AnimatorState* current = nullptr;
        double time = 0;     // double: a loop may run for hours
        bool fresh = false;  // just played: an event at the start time fires too
        const AnimationClip* boundClip = nullptr;
        std::vector<Binding> bindings;
        const AnimatorState* find(std::string_view state) const {
            for (auto& s : states)
                if (s.name == state) return &s;
            return nullptr;
        }
    };

    void build();
    void bind(Layer& layer);
    void apply(Layer& layer);
    // False when the animator died or the layer changed state during an event.
    bool fireEvents(size_t layerIndex, double from, double to, bool inclusive);

    std::vector<Layer> layers_;
    bool built_ = false;
    std::shared_ptr<AnimatorController> builtController_;
    std::vector<std::shared_ptr<AnimationClip>> builtClips_;
    AnimationSystem* system_ = nullptr;
    size_t slot_ = 0;
};

class AnimationSystem final : public System {
public:
    static AnimationSystem& of(World& world);
    void frame(Phase phase) override;
    void add(Animator& a);
    void remove(Animator& a);
    size_t count() const;
    // One pass over the enabled animators (what the frame does).
    void update(float dt, float unscaledDt);

private:
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool dirty_ = false;
    void compact();
};

void registerAnimationTypes();

}  // namespace eng
