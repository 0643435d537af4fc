// The state-machine component. An object may carry several, told apart by
// name. It initialises in awake (every action's wake), enters its start state
// in start, runs the active state's unfinished actions every frame, and moves
// between states on events.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/fsm/fsm_action.h"
#include "engine/fsm/fsm_definition.h"
#include "engine/fsm/fsm_variables.h"

namespace eng {

class Fsm : public Component {
public:
    static constexpr const char* kFinished = "FINISHED";
    static constexpr int kMaxTransitionsPerFrame = 1000;

    // Fields (JSON).
    std::string name = "FSM";
    bool restartOnEnable = true;
    FsmMachineRef machine;

    // For code and tests: the machine to run (before the component wakes).
    void setDefinition(std::shared_ptr<const FsmDefinition> def) { machine.def = std::move(def); }
    const FsmDefinition* definition() const { return machine.def.get(); }

    bool initialised() const { return initialised_; }
    bool running() const { return entered_ && !stopped_ && current_ >= 0; }
    bool stopped() const { return stopped_; }  // by the loop guard
    // Empty before the machine entered a state.
    const std::string& activeStateName() const;
    int activeState() const { return current_; }
    bool hasState(std::string_view state) const;
    bool hasSwitchedSinceStart() const { return switched_; }

    // Switches at once; before the machine started it replaces the state it
    // will start in. False (with a warning) for an unknown state.
    bool setState(std::string_view state);
    // The state a start or a restart enters.
    const std::string& startStateName() const;
    bool setStartState(std::string_view state);

    // Events. Ignored while the machine is not running.
    void sendEvent(const std::string& event);
    // To the machine of that name on `target` (the first machine for an empty
    // name); false when there is none.
    static bool sendEventTo(Object& target, std::string_view fsmName, const std::string& event);
    // To every running machine of the world's scenes, in hierarchy order.
    static void broadcastEvent(World& world, const std::string& event);
    static Fsm* find(const Object& o, std::string_view fsmName);

    // One listener, called with the new state's name on every change (not
    // when the machine first enters its start state).
    using Listener = std::function<void(const std::string&)>;
    void setStateChangeListener(Listener listener) { listener_ = std::move(listener); }

    // Sets a variable by name; a missing one, or one of another type, warns
    // "Could not find variable: NAME".
    template <class T>
    bool setVariable(std::string_view var, T value) {
        if (variables_.set(var, std::move(value))) return true;
        warnMissingVariable(var);
        return false;
    }
    // The machine of that name on `o`, or null with the warning
    // "Could not find FSM: NAME".
    static Fsm* findOrWarn(const Object& o, std::string_view fsmName);

    FsmVariables& variables() { return variables_; }
    const FsmVariables& variables() const { return variables_; }

    bool receiveMessage(std::string_view msg, const std::any& arg) override;
    void update() override;

    // Called by FsmAction::finish.
    void actionFinished();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct State {
        const FsmStateDef* def = nullptr;
        std::vector<std::unique_ptr<FsmAction>> actions;
    };
    void initialise();
    int lookupTransition(const std::string& event) const;
    void switchTo(int target, bool isStart);
    void enterCurrent();
    void exitCurrent();
    void checkFinished();
    bool guardAllows();
    std::string describe() const;
    static void warnMissingVariable(std::string_view var);

    std::vector<State> states_;
    FsmVariables variables_;
    Listener listener_;
    int current_ = -1;
    int startOverride_ = -1;
    int pending_ = -1;
    std::uint64_t serial_ = 0;  // changes with every switch
    std::int64_t guardFrame_ = -1;
    int guardCount_ = 0;
    int busy_ = 0;  // inside enter or update of the actions
    bool initialised_ = false;
    bool entered_ = false;  // started and entered a state
    bool stopped_ = false;
    bool switched_ = false;
    bool switching_ = false;
    bool exiting_ = false;
    bool finishedSent_ = false;
    bool wasDisabled_ = false;
};

// Registers the machine component and the standard actions.
void registerFsmTypes();
void registerFsmStandardActions();

}  // namespace eng
