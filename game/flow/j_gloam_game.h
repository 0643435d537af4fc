// The one game-wide component: it lives on the director's persistent object,
// builds the game's managers in a fixed order and owns the scene change, the
// chapter selection, the save on entering the background and the work after
// every scene load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/vt_box.h"
#include "framework/events/vt_singleton.h"
#include "game/flow/game_records.h"
#include "game/flow/game_save_data.h"
#include "game/flow/j_manager_base.h"
#include "game/flow/j_save_point.h"
#include "game/flow/pop_up_arg.h"

namespace Tesk {

class JConfigsManager;
class JSceneManager;
class JGameSaveDataManager;
class JPMSaveDataManager;
class JPmStateManager;
class JGotoSceneNameManager;

class JGloamGame : public Vantor::ComponentSingleton<JGloamGame> {
public:
    JGloamGame();
    ~JGloamGame() override;

    // Managers, each with a getter and a setter. The slots whose managers
    // other layers build (close-ups, walkthrough, audio, coins) are filled
    // through JGameHooks and stay empty without them.
    JConfigsManager* mJConfigsManager() const { return configs_.get(); }
    void mJConfigsManager(std::unique_ptr<JConfigsManager> m);
    JSceneManager* mSceneManager() const { return scene_.get(); }
    void mSceneManager(std::unique_ptr<JSceneManager> m);
    JGameSaveDataManager* mJGameSaveDataManager() const { return save_.get(); }
    // The running game's save manager; null before the game has started.
    static JGameSaveDataManager* CurrentSave();
    void mJGameSaveDataManager(std::unique_ptr<JGameSaveDataManager> m);
    JPMSaveDataManager* mJPMSaveManager() const { return pmSave_.get(); }
    void mJPMSaveManager(std::unique_ptr<JPMSaveDataManager> m);
    JPmStateManager* mJPmStateManager() const { return pmState_.get(); }
    void mJPmStateManager(std::unique_ptr<JPmStateManager> m);
    JManagerBase* mJPropsFeatureManager() const { return props_.get(); }
    void mJPropsFeatureManager(std::unique_ptr<JManagerBase> m) { props_ = std::move(m); }
    JManagerBase* mJPushAnswerManager() const { return answer_.get(); }
    void mJPushAnswerManager(std::unique_ptr<JManagerBase> m) { answer_ = std::move(m); }
    JGotoSceneNameManager* mJGotoSceneNameManager() const { return gotoName_.get(); }
    void mJGotoSceneNameManager(std::unique_ptr<JGotoSceneNameManager> m);
    JManagerBase* mJAudioManager() const { return audio_.get(); }
    void mJAudioManager(std::unique_ptr<JManagerBase> m) { audio_ = std::move(m); }
    JManagerBase* mJCoinManager() const { return coin_.get(); }
    void mJCoinManager(std::unique_ptr<JManagerBase> m) { coin_ = std::move(m); }

    // Where every save request goes; committed once per frame.
    JSavePoint* SavePoint() { return &savePoint_; }

    int partIndex = 0;

    void BanFunc(bool isBan);
    OrderedDic<int>& GetPropDic();
    std::vector<BagItemVo>& GetPropVoDic();
    GameLevelAttrData& GetGameLevelData();
    bool HasDJ(int id) const;
    void ResetProgress(int index);
    PopUpArg GetCoinPop(int count) const;

    // The four reactions; public so tests and tools can drive them.
    void ChangeSceneFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void SelectProjFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void ApplicationEnterBackgroundFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void OnLevelWasLoadedFunc();

    // The pop-up row of the coin notice.
    static constexpr int kCoinPopUpID = 1002;

protected:
    void OnSingletonAwake() override;
    void update() override;
    void lateUpdate() override;
    void onGui() override;
    void onDestroy() override;

private:
    void build();
    void teardown();

    std::unique_ptr<JConfigsManager> configs_;
    std::unique_ptr<JSceneManager> scene_;
    std::unique_ptr<JGameSaveDataManager> save_;
    std::unique_ptr<JPMSaveDataManager> pmSave_;
    std::unique_ptr<JPmStateManager> pmState_;
    std::unique_ptr<JManagerBase> props_;
    std::unique_ptr<JManagerBase> answer_;
    std::unique_ptr<JGotoSceneNameManager> gotoName_;
    std::unique_ptr<JManagerBase> audio_;
    std::unique_ptr<JManagerBase> coin_;
    JSavePoint savePoint_;
    int sceneLoadedId_ = 0;
    bool built_ = false;
};

}  // namespace Tesk
