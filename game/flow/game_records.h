// The rows of the game's content tables. Member names are the column names of
// the JSON rows, spelled as the tables spell them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/tables/vt_cfg_templates.h"
#include "framework/tables/vt_tab_columns.h"

namespace Tesk {

// Language code → text.
using LangMap = std::map<std::string, std::string>;

struct BagItemVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    std::string IconUrl;
    bool IsUse = false;
    std::vector<std::string> UseTarget;
    std::string ShowUrl;
    int DialogID = 0;
    bool IsShowHCIcon = false;
    bool IsCanCombine = false;
    int CombineItemID = 0;
    bool IsCanDecompose = false;
    int DecomposeItemID = 0;
    bool IsPile = false;
    int NumPile = 0;
    std::string Sound;
    std::string CustomPrefab;
    std::optional<std::vector<std::string>> Triggers;
    LangMap LangTxt;
    // The "Triggers" column as read; the manager makes Triggers of it for the
    // rows that carry the member.
    std::vector<std::string> TriggersColumn;

    int GetKey1() const override { return ID; }
    // A live bag entry: fresh target and trigger lists (an absent UseTarget
    // reads as empty, an absent Triggers stays absent).
    BagItemVo Clone() const;
    static void Columns(Vantor::VTTabColumns<BagItemVo>& c);
};

struct BagItemCombineVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    int ItemID = 0;
    std::vector<int> Items;
    std::vector<int> ItemNums;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<BagItemCombineVo>& c);
};

struct LevelVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    std::string SceneUrl;
    int AnswerID = 0;
    LangMap LangTxt;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<LevelVo>& c);
};

struct AnswerVo : Vantor::ITabItemWith1Key<int> {
    int id = 0;
    std::string TipImg;
    int NodeID = 0;
    int GroupID = 0;
    int SublineID = 0;
    LangMap LangTxt;
    int GetKey1() const override { return NodeID; }
    // The text of `code`, else the English one, else "".
    std::string GetLang(const std::string& code) const;
    static void Columns(Vantor::VTTabColumns<AnswerVo>& c);
};

struct DialogVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    std::string HeadIndex;
    std::string HeadUrl;
    LangMap LangTxt;
    LangMap LangName;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<DialogVo>& c);
};

struct MTAnswervo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    std::vector<int> InitPosArray;
    std::vector<int> InitIntArray;
    std::vector<int> AnswerIntArray;
    std::vector<int> SplitIntArray;
    int AnswerTypeCount = 0;
    bool IsCheckATime = false;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<MTAnswervo>& c);
};

struct BallHoleVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    int ItemType = 0;
    std::vector<int> InitPos;
    int HoleDir = 0;
    int ItemPrefIndex = 0;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<BallHoleVo>& c);
};

struct PopUpVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    int PopUpType = 0;
    LangMap LangTxt;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<PopUpVo>& c);
};

struct ChannerlPlatformVo : Vantor::ITabItemWith1Key<std::string> {
    std::string Name;
    std::string ClassName;
    std::string ChannelCfgPath;
    std::string GetKey1() const override { return Name; }
    static void Columns(Vantor::VTTabColumns<ChannerlPlatformVo>& c);
};

struct ChannelInfoVo : Vantor::ITabItemWith1Key<int> {
    int ID = 0;
    int Type = -1;
    std::string Info;
    std::map<std::string, std::string> Others;
    int GetKey1() const override { return ID; }
    static void Columns(Vantor::VTTabColumns<ChannelInfoVo>& c);
};

// Defined for the tip texts; no feature loads it.
struct TipVo : Vantor::ITabItemWith1Key<int> {
    int LevelID = 0;
    LangMap LangTxt;
    int GetKey1() const override { return LevelID; }
    static void Columns(Vantor::VTTabColumns<TipVo>& c);
};

// The managers. Each chapter has its own instance of the per-chapter ones.
class BagItemVoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<BagItemVoCfgMgr, int, BagItemVo> {
public:
    using CCfg1KeyMgrTemplate::Init;
    // Loads the rows, then tells rows without a "Triggers" member from rows
    // with an empty one.
    bool Init(const eng::TextAsset* text) override;
};
class BagItemCombineVoCfgMgr
    : public Vantor::CCfg1KeyMgrTemplate<BagItemCombineVoCfgMgr, int, BagItemCombineVo> {
public:
    // Drops the recipe `id` (a recipe the game must not run).
    void Refuse(int id) { m_ItemTable.erase(id); }
};
class LevelVoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<LevelVoCfgMgr, int, LevelVo> {};
class AnswerVoCfgMgr : public Vantor::CCfg1GroupMgrTemplate<AnswerVoCfgMgr, int, AnswerVo> {};
class DialogVoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<DialogVoCfgMgr, int, DialogVo> {};
class MTAnswervoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<MTAnswervoCfgMgr, int, MTAnswervo> {};
class BallHoleVoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<BallHoleVoCfgMgr, int, BallHoleVo> {};
class PopUpVoCfgMgr : public Vantor::CCfg1KeyMgrTemplate<PopUpVoCfgMgr, int, PopUpVo> {};
class ChannerlPlatformVoCfgMgr
    : public Vantor::CCfg1KeyMgrTemplate<ChannerlPlatformVoCfgMgr, std::string,
                                         ChannerlPlatformVo> {};
class ChannelInfoVoCfgMgr
    : public Vantor::CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int, ChannelInfoVo> {};

}  // namespace Tesk
