// Arbitrary bytes as a table text, through every kind of table manager.
// Nothing may crash or trip a sanitizer; a failed load leaves the table empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/tables/vt_cfg_templates.h"

using namespace Vantor;

namespace {

struct RowVo : ITabItemWith2Key<int, std::string> {
    int ID = 0;
    std::string Name;
    bool Flag = false;
    std::vector<int> Items;
    std::vector<std::string> Targets;
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    std::string GetKey2() const override { return Name; }
    static void Columns(VTTabColumns<RowVo>& c) {
        c.Col("ID", &RowVo::ID)
            .Col("Name", &RowVo::Name)
            .Col("Flag", &RowVo::Flag)
            .Col("Items", &RowVo::Items)
            .Col("Targets", &RowVo::Targets)
            .Col("LangTxt", &RowVo::LangTxt);
    }
};

class KeyMgr : public CCfg1KeyMgrTemplate<KeyMgr, int, RowVo> {};
class GroupMgr : public CCfg1GroupMgrTemplate<GroupMgr, int, RowVo> {};
class PairMgr : public CCfg2KeyMgrTemplate<PairMgr, int, std::string, RowVo> {};
class ListMgr : public CCfgListMgrTemplate<ListMgr, RowVo> {};

template <class M>
void load(const std::string& text) {
    M mgr;
    const bool ok = mgr.InitFromText(text, "Configs/Fuzz");
    (void)ok;
    // A second load of a filled table must refuse and keep it.
    const size_t before = mgr.ItemTable().size();
    if (before > 0 && mgr.InitFromText(text, "Configs/Fuzz")) std::abort();
    if (mgr.ItemTable().size() != before) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    load<KeyMgr>(text);
    load<GroupMgr>(text);
    load<PairMgr>(text);
    load<ListMgr>(text);
    return 0;
}
