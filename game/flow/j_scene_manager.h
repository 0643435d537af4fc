// Drives the scene fade for the root.
#pragma once

#include <functional>

#include "game/flow/j_manager_base.h"
#include "game/flow/j_scene_fade.h"

namespace Tesk {

class JSceneManager : public JManagerBase {
public:
    explicit JSceneManager(JGloamGame* game) : JManagerBase(game) { mSceneFade.ResetFunc(); }

    void Update() override;
    void OnGUI() const { mSceneFade.OnGUI(); }
    void StartSceneFade(std::function<void()> callBack);
    bool IsFadeScene() const { return mSceneFade.IsFadeScene(); }

    JSceneFade mSceneFade;
};

// Where a scene-name tip sits beside its object.
enum class SceneNameDir : int {
    RightTop = 0,
    LeftTop = 1,
    RightBottom = 2,
    LeftBottom = 3,
    Top = 4,
    Bottom = 5,
    Left = 6,
    Right = 7
};

// The label that offers another room: shown on request, hidden by the next
// finished touch.
class JGotoSceneNameManager : public JManagerBase {
public:
    explicit JGotoSceneNameManager(JGloamGame* game);
    ~JGotoSceneNameManager() override;

    void Update() override;
    void UnSelectSceneTip();

    bool isShowTip = false;

private:
    void LoadSceneTipFunc(bool shown);
};

}  // namespace Tesk
