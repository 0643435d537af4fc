// Prop close-ups: selecting a bag item shows its name in a banner for two
// seconds and, when the item has one, opens its close-up over the scene.
// Close-ups are built once per item under one persistent root and reused.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fsm/fsm_action.h"
#include "engine/gui/text.h"
#include "engine/tween/tween.h"
#include "framework/events/vt_box.h"
#include "game/flow/game_records.h"
#include "game/flow/j_back_key.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

class JPropsFeatureManager;

class IPropsFeatureBase {
public:
    virtual ~IPropsFeatureBase() = default;
    virtual void SetOwner(eng::Object* owner) { mOwner = owner; }
    virtual void ShowSelf() = 0;
    virtual void ShowSelf_AfterHide() {}
    virtual void HideSelf() = 0;
    eng::Object* GetOwner() const { return mOwner.get(); }

    eng::Ref<eng::Object> mOwner;
};

class PropsName_Feature : public IPropsFeatureBase {
public:
    void ShowSelf() override;
    void HideSelf() override;
};

class PropsName : public IPropsFeatureBase {
public:
    float mTimer = 2;
    eng::RoutineId mHide = 0;
    eng::Ref<eng::gui::Text> mDJNameTxt;

    void SetOwner(eng::Object* owner) override;
    void ShowSelf() override;
    void ShowSelf_AfterHide() override;
    void HideSelf() override;
    void SetContent(const std::string& text);

private:
    void cancelHide();
};

class JPropsFeatureCom : public eng::Component, public JBackHandler {
public:
    eng::Ref<eng::Object> mMask;
    eng::Ref<eng::Object> mDJNameCanvas;
    eng::Ref<eng::Object> mFeatureRoot;
    eng::Ref<eng::Object> mClose;
    std::unique_ptr<PropsName> mDJName;
    JPropsFeatureManager* mManager = nullptr;

    void InitFunc(JPropsFeatureManager* manager);
    void ChangeNameContent(const BagItemVo& item);
    void ShowPropsFeature(IPropsFeatureBase* feature);
    void SetPrefbParent(eng::Object& object);
    void ClearShow();
    void OnMaskClick();
    void InitCamera();
    void RemoveAllChild();
    void UpdateStage(int stage);
    // Back closes an open close-up as its cross does.
    bool OnBackKey() override;

protected:
    void onDestroy() override;
};

class JPropsFeatureManager : public JManagerBase {
public:
    static constexpr const char* RootTemplate = "Prefabs/Feature/ms_dj_feature_root";
    static constexpr const char* FeatureFolder = "Prefabs/Feature/";

    explicit JPropsFeatureManager(JGloamGame* game);
    ~JPropsFeatureManager() override;

    eng::Ref<JPropsFeatureCom> mJPropsFeatureCom;
    bool mIsCheack = false;
    std::map<std::string, std::unique_ptr<PropsName_Feature>> mDJFeatureDic;
    PropsName_Feature* mCurrentFeature = nullptr;
    PropsName_Feature* mPreFeature = nullptr;

    void ShowDJFeature(const BagItemVo& item, bool show);
    void LoadFeature(const BagItemVo& item);
    void ClearShow();
    void HideCurrentItem();
    void UnSelectProps();
    bool IsShowFeature() const { return mCurrentFeature != nullptr; }
    void Update() override;
    void SetPropsCamera();
    void RemoveAllChild();

    // Fills the root's close-up slot and its two services.
    static void InstallHooks();
};

// Opens or closes a close-up's inner view: the mask fades and the content
// scales. Left through its event.
class JFeatureScaling : public eng::FsmAction {
public:
    bool isPlayForward = true;
    eng::FsmParam<std::string> Event;

    JFeatureScaling() = default;
    JFeatureScaling(const JFeatureScaling& o)
        : eng::FsmAction(o), isPlayForward(o.isPlayForward), Event(o.Event) {}
    void enter() override;
    void exit() override;

private:
    eng::Ref<eng::Object> mask_, content_;
    bool taken_ = false;
    std::shared_ptr<bool> alive_;
};

// Fires "DJEnable" / "DJDisable" as its object is enabled and disabled.
class SendEnableCom : public eng::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

// Moves its object's machine to "S_DJEnable" / "S_DJDisable" on those events.
class ResponseEnableCom : public eng::Component {
protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace Tesk
