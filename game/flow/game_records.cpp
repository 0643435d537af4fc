/*
 * Binds the columns of the game's data tables to record structs. Each Columns function pairs a
 * column name with a member, so those strings have to match the tables. Two records need more than
 * a column list: bag items get a second pass over the JSON after the shared template has loaded
 * them, and answers choose their text by language code with a fallback.
 */
#include "game/flow/game_records.h"
#include "engine/core/json.h"

#include <set>

namespace Tesk {

BagItemVo BagItemVo::Clone() const {
    return *this;
}

// The base class fills m_ItemTable first; the second pass then copies TriggersColumn into
// Triggers, but only for rows that contain that key. For the others Triggers keeps the value it
// had after loading.
bool BagItemVoCfgMgr::Init(const eng::TextAsset* text) {
    if (!CCfg1KeyMgrTemplate::Init(text)) return false;
    const eng::Json rows = eng::Json::parse(text->text, nullptr, false);
    // Parsing runs with exceptions off, so unreadable text gives a discarded value, which is no
    // array. The table the base class loaded is then kept as it is.
    if (!rows.is_array()) return true;
    std::set<int> seen;
    for (auto& row : rows) {
        if (!row.is_object()) continue;
        auto id = row.find("ID");
        // A missing or non-integer ID cannot be matched to a record, so the row is skipped.
        if (id == row.end() || !id->is_number_integer()) continue;
        const int key = id->get<int>();
        // If two rows have ID 7 and only the second names Triggers, that row is skipped and the
        // record is left without the copy.
        if (!seen.insert(key).second) continue;  // the first row of a key is the one kept
        auto it = m_ItemTable.find(key);
        if (it == m_ItemTable.end()) continue;
        if (row.contains("Triggers")) it->second.Triggers = it->second.TriggersColumn;
    }
    return true;
}

// Tries the exact code, then "en", then gives an empty string: "fr" without an entry returns the
// English text.
std::string AnswerVo::GetLang(const std::string& code) const {
    if (auto it = LangTxt.find(code); it != LangTxt.end()) return it->second;
    if (auto it = LangTxt.find("en"); it != LangTxt.end()) return it->second;
    return {};
}

// "Triggers" is loaded into TriggersColumn, not into Triggers; BagItemVoCfgMgr::Init makes the
// copy afterwards.
void BagItemVo::Columns(Vantor::VTTabColumns<BagItemVo>& c) {
    c.Col("ID", &BagItemVo::ID)
        .Col("IconUrl", &BagItemVo::IconUrl)
        .Col("IsUse", &BagItemVo::IsUse)
        .Col("UseTarget", &BagItemVo::UseTarget)
        .Col("ShowUrl", &BagItemVo::ShowUrl)
        .Col("DialogID", &BagItemVo::DialogID)
        .Col("IsShowHCIcon", &BagItemVo::IsShowHCIcon)
        .Col("IsCanCombine", &BagItemVo::IsCanCombine)
        .Col("CombineItemID", &BagItemVo::CombineItemID)
        .Col("IsCanDecompose", &BagItemVo::IsCanDecompose)
        .Col("DecomposeItemID", &BagItemVo::DecomposeItemID)
        .Col("IsPile", &BagItemVo::IsPile)
        .Col("NumPile", &BagItemVo::NumPile)
        .Col("Sound", &BagItemVo::Sound)
        .Col("CustomPrefab", &BagItemVo::CustomPrefab)
        .Col("Triggers", &BagItemVo::TriggersColumn)
        .Col("LangTxt", &BagItemVo::LangTxt);
}
void BagItemCombineVo::Columns(Vantor::VTTabColumns<BagItemCombineVo>& c) {
    c.Col("ID", &BagItemCombineVo::ID)
        .Col("ItemID", &BagItemCombineVo::ItemID)
        .Col("Items", &BagItemCombineVo::Items)
        .Col("ItemNums", &BagItemCombineVo::ItemNums);
}
void LevelVo::Columns(Vantor::VTTabColumns<LevelVo>& c) {
    c.Col("ID", &LevelVo::ID)
        .Col("SceneUrl", &LevelVo::SceneUrl)
        .Col("AnswerID", &LevelVo::AnswerID)
        .Col("LangTxt", &LevelVo::LangTxt);
}
// The key column is lower-case "id" here, unlike the "ID" of LevelVo or DialogVo.
void AnswerVo::Columns(Vantor::VTTabColumns<AnswerVo>& c) {
    c.Col("id", &AnswerVo::id)
        .Col("TipImg", &AnswerVo::TipImg)
        .Col("NodeID", &AnswerVo::NodeID)
        .Col("GroupID", &AnswerVo::GroupID)
        .Col("SublineID", &AnswerVo::SublineID)
        .Col("LangTxt", &AnswerVo::LangTxt);
}
void DialogVo::Columns(Vantor::VTTabColumns<DialogVo>& c) {
    c.Col("ID", &DialogVo::ID)
        .Col("HeadIndex", &DialogVo::HeadIndex)
        .Col("HeadUrl", &DialogVo::HeadUrl)
        .Col("LangTxt", &DialogVo::LangTxt)
        .Col("LangName", &DialogVo::LangName);
}
void MTAnswervo::Columns(Vantor::VTTabColumns<MTAnswervo>& c) {
    c.Col("ID", &MTAnswervo::ID)
        .Col("InitPosArray", &MTAnswervo::InitPosArray)
        .Col("InitIntArray", &MTAnswervo::InitIntArray)
        .Col("AnswerIntArray", &MTAnswervo::AnswerIntArray)
        .Col("SplitIntArray", &MTAnswervo::SplitIntArray)
        .Col("AnswerTypeCount", &MTAnswervo::AnswerTypeCount)
        .Col("IsCheckATime", &MTAnswervo::IsCheckATime);
}
void BallHoleVo::Columns(Vantor::VTTabColumns<BallHoleVo>& c) {
    c.Col("ID", &BallHoleVo::ID)
        .Col("ItemType", &BallHoleVo::ItemType)
        .Col("InitPos", &BallHoleVo::InitPos)
        .Col("HoleDir", &BallHoleVo::HoleDir)
        .Col("ItemPrefIndex", &BallHoleVo::ItemPrefIndex);
}
void PopUpVo::Columns(Vantor::VTTabColumns<PopUpVo>& c) {
    c.Col("ID", &PopUpVo::ID)
        .Col("PopUpType", &PopUpVo::PopUpType)
        .Col("LangTxt", &PopUpVo::LangTxt);
}
// This table has no ID column.
void ChannerlPlatformVo::Columns(Vantor::VTTabColumns<ChannerlPlatformVo>& c) {
    c.Col("Name", &ChannerlPlatformVo::Name)
        .Col("ClassName", &ChannerlPlatformVo::ClassName)
        .Col("ChannelCfgPath", &ChannerlPlatformVo::ChannelCfgPath);
}
void ChannelInfoVo::Columns(Vantor::VTTabColumns<ChannelInfoVo>& c) {
    c.Col("ID", &ChannelInfoVo::ID)
        .Col("Type", &ChannelInfoVo::Type)
        .Col("Info", &ChannelInfoVo::Info)
        .Col("Others", &ChannelInfoVo::Others);
}
// Rows carry a LevelID in place of an ID of their own.
void TipVo::Columns(Vantor::VTTabColumns<TipVo>& c) {
    c.Col("LevelID", &TipVo::LevelID).Col("LangTxt", &TipVo::LangTxt);
}

}  // namespace Tesk
