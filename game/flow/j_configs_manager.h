// All content tables, loaded for every chapter at start; queries answer from
// the chapter currently selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/vt_box.h"
#include "game/flow/game_records.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

class JConfigsManager : public JManagerBase {
public:
    static constexpr const char* kBagItemCfg = "Configs/BagItemCfg";
    static constexpr const char* kBagItemCombineCfg = "Configs/BagItemCombineCfg";
    static constexpr const char* kLevelCfg = "Configs/LevelCfg";
    static constexpr const char* kAnswerCfg = "Configs/AnswerCfg";
    static constexpr const char* kDialogCfg = "Configs/DialogCfg";
    static constexpr const char* kMTAnswerCfg = "Configs/MTAnswerCfg";
    static constexpr const char* kBallHoleCfg = "Configs/BallHoleCfg";
    static constexpr const char* kPopUpCfg = "Configs/PopUpCfg";
    static constexpr const char* kChannelPlatformCfg = "Configs/ChannelPlatformCfg";

    // The store channel whose entry tables are loaded per chapter; the
    // platform layer sets it before the root is made.
    static inline std::string sChannelName = "default";
    // The chapters' entry table of a channel, without the chapter index.
    static std::string ChannelCfgPath(const std::string& channel);

    explicit JConfigsManager(JGloamGame* game);
    void InitFunc() override;

    void SelectProjFunc(const Vantor::VTEventArgs& args);

    const BagItemCombineVoCfgMgr& GetBagItemCombineVoCfgMgr() const {
        return *mBagItemCombine[cur()];
    }
    const BagItemVoCfgMgr& GetBagItemVoCfgMgr() const { return *mBagItem[cur()]; }
    const LevelVoCfgMgr& GetLevelVoCfgMgr() const { return *mLevel[cur()]; }
    const AnswerVoCfgMgr& GetAnswerVoCfgMgr() const { return *mAnswer[cur()]; }
    const DialogVoCfgMgr& GetDialogVoCfgMgr() const { return *mDialog[cur()]; }
    const MTAnswervoCfgMgr& GetMTAnswervoCfgMgrs() const { return *mMTAnswer[cur()]; }
    const ChannelInfoVoCfgMgr& GetChannelInfoVoCfgMgr() const { return *mChannelInfo[cur()]; }
    const BallHoleVoCfgMgr& GetBallHoleVoMgr() const { return *mBallHole; }
    const PopUpVoCfgMgr& GetPopUpVoCfgMgr() const { return *mPopUp; }

    // A chapter's managers by index (the save reads another chapter's items).
    const BagItemVoCfgMgr* BagItemsOf(int chapter) const;
    const LevelVoCfgMgr* LevelsOf(int chapter) const;

    int mCurIndex = 0;

private:
    size_t cur() const { return static_cast<size_t>(mCurIndex); }

    std::vector<std::unique_ptr<BagItemCombineVoCfgMgr>> mBagItemCombine;
    std::vector<std::unique_ptr<BagItemVoCfgMgr>> mBagItem;
    std::vector<std::unique_ptr<LevelVoCfgMgr>> mLevel;
    std::vector<std::unique_ptr<AnswerVoCfgMgr>> mAnswer;
    std::vector<std::unique_ptr<DialogVoCfgMgr>> mDialog;
    std::vector<std::unique_ptr<MTAnswervoCfgMgr>> mMTAnswer;
    std::vector<std::unique_ptr<ChannelInfoVoCfgMgr>> mChannelInfo;
    std::unique_ptr<BallHoleVoCfgMgr> mBallHole;
    std::unique_ptr<PopUpVoCfgMgr> mPopUp;
};

}  // namespace Tesk
