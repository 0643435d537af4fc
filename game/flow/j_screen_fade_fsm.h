// Scene-change and fade actions of the level machines, and the fade a scene
// object runs on its own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/fsm/fsm_action.h"
#include "game/flow/j_scene_fade.h"

namespace Tesk {

class JLoadScene : public eng::FsmAction {
public:
    int SceneID = 0;
    void enter() override;
};

// Loads a scene that is not a level (the chapter selection, the title) by its
// name, through the director like every other load.
class JLoadSceneByName : public eng::FsmAction {
public:
    std::string SceneName;
    void enter() override;
};

class JLoadScene_Dialog : public eng::FsmAction {
public:
    int SceneID = 0;
    int DialogID = 0;
    void enter() override;
};

class JScreenFadeCom : public eng::Component {
public:
    // The first call makes the fade and keeps these callbacks; later calls
    // only restart it.
    void StartFade(std::function<void()> mid, std::function<void()> end);
    JSceneFade* Fade() const { return m_fade.get(); }

protected:
    void update() override;
    void onGui() override;

private:
    std::unique_ptr<JSceneFade> m_fade;
};

class JScreenFadeFSM : public eng::FsmAction {
public:
    std::string Event;
    void enter() override;
};

void registerScreenFadeTypes();

}  // namespace Tesk
