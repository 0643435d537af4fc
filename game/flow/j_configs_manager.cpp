/*
 * Loads the configuration tables of all chapters when it is constructed and hands them out by
 * chapter index. InitFunc fills one list per kind of table, each in chapter order, so the same
 * index fits them all. After loading a chapter's items and recipes, it refuses recipes that would
 * form a loop.
 */
#include "game/flow/j_configs_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/flow/kl_config.h"
#include "game/flow/recipe_loops.h"

namespace Tesk {

namespace {
std::shared_ptr<eng::TextAsset> loadText(const std::string& path) {
    eng::World* w = eng::World::current();
    return w ? w->resources().load<eng::TextAsset>(path) : nullptr;
}

// A fresh manager loaded from `path` (left empty, with the failure logged,
// when the resource is missing or malformed).
template <class M>
std::unique_ptr<M> loaded(const std::string& path) {
    auto m = std::make_unique<M>();
    // The text is held only until the end of this statement, so Init has to finish with the
    // pointer during the call. It is null when there is no current world.
    m->Init(loadText(path).get());
    return m;
}

// Recipes on a loop would combine for ever once an item of the loop enters the bag.
void refuseRecipeLoops(const BagItemVoCfgMgr& items, BagItemCombineVoCfgMgr& recipes,
                       const std::string& path) {
    std::vector<RecipeStep> steps;
    // An item adds a step from itself to its product only if it is marked combinable and its
    // recipe exists.
    for (const auto& [id, item] : items.ItemTable())
        if (item.IsCanCombine)
            if (const BagItemCombineVo* r = recipes.GetConfig(item.CombineItemID))
                steps.push_back({id, r->ID, r->ItemID});
    for (const auto& loop : RecipeLoops(steps)) {
        eng::log::error(path, ": recipes combine for ever (", DescribeRecipeLoop(loop),
                        "); the recipes of this loop are refused");
        // Every recipe of the loop is refused: if item 1 makes 2 and item 2 makes 1, both go.
        // Recipes outside a loop stay.
        for (const RecipeStep& s : loop) recipes.Refuse(s.recipe);
    }
}
}  // namespace

JConfigsManager::JConfigsManager(JGloamGame* game) : JManagerBase(game) {
    mCurIndex = KLConfig::Get().mDefaultProjIndex;
    InitFunc();
}

void JConfigsManager::InitFunc() {
    const int count = KLConfig::Get().mProjCount;
    // The lists are emptied first, so a second call replaces the tables instead of appending to
    // them. Pointers handed out by BagItemsOf and LevelsOf do not survive that.
    mBagItemCombine.clear();
    mBagItem.clear();
    mLevel.clear();
    mAnswer.clear();
    mDialog.clear();
    mMTAnswer.clear();
    mChannelInfo.clear();

    // The store channel picks the chapters' entry tables; the files carry the index.
    const std::string channelCfg = ChannelCfgPath(sChannelName);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        mBagItemCombine.push_back(loaded<BagItemCombineVoCfgMgr>(kBagItemCombineCfg + n));
        mBagItem.push_back(loaded<BagItemVoCfgMgr>(kBagItemCfg + n));
        // Has to follow both push_back calls above, because back() must be this chapter's items
        // and recipes.
        refuseRecipeLoops(*mBagItem.back(), *mBagItemCombine.back(), kBagItemCombineCfg + n);
        mLevel.push_back(loaded<LevelVoCfgMgr>(kLevelCfg + n));
        mAnswer.push_back(loaded<AnswerVoCfgMgr>(kAnswerCfg + n));
        mDialog.push_back(loaded<DialogVoCfgMgr>(kDialogCfg + n));
        mMTAnswer.push_back(loaded<MTAnswervoCfgMgr>(kMTAnswerCfg + n));
        mChannelInfo.push_back(loaded<ChannelInfoVoCfgMgr>(channelCfg + n));
    }
    mBallHole = loaded<BallHoleVoCfgMgr>(kBallHoleCfg);
    mPopUp = loaded<PopUpVoCfgMgr>(kPopUpCfg);
}

// Returns a prefix without the chapter index: for "taptap", chapter 2 loads
// Configs/ChannelTapTapCfg2. An unknown channel gets the default tables.
std::string JConfigsManager::ChannelCfgPath(const std::string& channel) {
    if (channel == "appstore") return "Configs/ChannelAppStoreCfg";
    if (channel == "googleplay") return "Configs/ChannelGooglePlayCfg";
    if (channel == "taptap") return "Configs/ChannelTapTapCfg";
    if (channel == "oppo" || channel == "meizu" || channel == "vivo")
        return "Configs/ChannelOppoCfg";
    if (channel == "review") return "Configs/ChannelReviewNoAdsCfg";
    return "Configs/ChannelDefualtCfg";
}

void JConfigsManager::SelectProjFunc(const Vantor::VTEventArgs& args) {
    const int index = args.GetInt(0, -1);
    // An index outside the range leaves the current chapter as it was; with three chapters, 0 to 2
    // are accepted.
    if (index >= 0 && index < KLConfig::Get().mProjCount) mCurIndex = index;
}

const BagItemVoCfgMgr* JConfigsManager::BagItemsOf(int chapter) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. The manager keeps
    // ownership of the table it returns.
    if (chapter < 0 || static_cast<size_t>(chapter) >= mBagItem.size()) return nullptr;
    return mBagItem[static_cast<size_t>(chapter)].get();
}

const LevelVoCfgMgr* JConfigsManager::LevelsOf(int chapter) const {
    if (chapter < 0 || static_cast<size_t>(chapter) >= mLevel.size()) return nullptr;
    return mLevel[static_cast<size_t>(chapter)].get();
}

}  // namespace Tesk
