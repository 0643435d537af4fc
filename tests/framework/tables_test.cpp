// The generic table managers and the table reader.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/tables/vt_cfg_templates.h"
#include "testkit/testkit.h"

using namespace Vantor;

namespace {

// One table row. A member that is missing from the JSON leaves its field at the default given
// here, which is why tests can load rows with only an ID.
struct ItemVo : ITabItemWith1Key<int> {
    int ID = 0;
    std::string Name;
    bool Stack = false;
    std::vector<int> ItemNums;
    std::vector<std::string> UseTarget;
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    // Ties each JSON member name to a field, whose type decides which JSON values are accepted.
    // Members not listed here are ignored.
    static void Columns(VTTabColumns<ItemVo>& c) {
        c.Col("ID", &ItemVo::ID)
            .Col("Name", &ItemVo::Name)
            .Col("Stack", &ItemVo::Stack)
            .Col("ItemNums", &ItemVo::ItemNums)
            .Col("UseTarget", &ItemVo::UseTarget)
            .Col("LangTxt", &ItemVo::LangTxt);
    }
};

struct NamedVo : ITabItemWith1Key<std::string> {
    std::string Name;
    int Value = 0;
    // Returns the key by value, so it does not depend on the row staying where it is.
    std::string GetKey1() const override { return Name; }
    static void Columns(VTTabColumns<NamedVo>& c) {
        c.Col("Name", &NamedVo::Name).Col("Value", &NamedVo::Value);
    }
};

// The pair (A, B) is the key; either number alone may repeat.
struct PairVo : ITabItemWith2Key<int, int> {
    int A = 0, B = 0;
    std::string Tag;
    int GetKey1() const override { return A; }
    int GetKey2() const override { return B; }
    static void Columns(VTTabColumns<PairVo>& c) {
        c.Col("A", &PairVo::A).Col("B", &PairVo::B).Col("Tag", &PairVo::Tag);
    }
};

// Each manager passes itself as the first template argument, and its class name appears in the log
// messages checked below. ItemVo serves three kinds: unique key, group and plain list.
class ItemMgr : public CCfg1KeyMgrTemplate<ItemMgr, int, ItemVo> {};
class NamedMgr : public CCfg1KeyMgrTemplate<NamedMgr, std::string, NamedVo> {};
class GroupMgr : public CCfg1GroupMgrTemplate<GroupMgr, int, ItemVo> {};
class PairMgr : public CCfg2KeyMgrTemplate<PairMgr, int, int, PairVo> {};
class ListMgr : public CCfgListMgrTemplate<ListMgr, ItemVo> {};

// Turns a missing group into an empty list, so tests check for a null group separately.
std::vector<std::string> names(const std::vector<ItemVo>* group) {
    std::vector<std::string> out;
    if (group)
        for (auto& r : *group) out.push_back(r.Name);
    return out;
}

}  // namespace

TEST(Tables, ReadsEveryColumnTypeByName) {
    ItemMgr mgr;
    // Row member "Extra" has no column and must not make the load fail. The second argument is the
    // resource name used in messages.
    ASSERT_TRUE(mgr.InitFromText(R"([{"ID": 4, "Name": "key", "Stack": true, "ItemNums": [1, 2],
        "UseTarget": ["Door", "Box"], "LangTxt": {"en": "Key", "zh-cn": "钥匙"}, "Extra": 1}])",
                                 "Configs/BagItem0"));
    const ItemVo* row = mgr.GetConfig(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name, "key");
    EXPECT_TRUE(row->Stack);
    EXPECT_EQ(row->ItemNums, (std::vector<int>{1, 2}));
    EXPECT_EQ(row->UseTarget, (std::vector<std::string>{"Door", "Box"}));
    EXPECT_EQ(row->LangTxt.at("zh-cn"), "钥匙");
    // The operator gives the same pointer as GetConfig, not a copy of the row.
    EXPECT_EQ(mgr[4], row);
}

TEST(Tables, KeyedFirstRowWinsAndIteratesInKeyOrder) {
    ItemMgr mgr;
    testkit::LogCapture log;
    // A repeated key is logged but does not fail the load: the third row is skipped and the result
    // is still true.
    ASSERT_TRUE(mgr.InitFromText(
        R"([{"ID": 3, "Name": "first"}, {"ID": 1, "Name": "one"}, {"ID": 3, "Name": "second"}])",
        "Configs/T"));
    EXPECT_EQ(mgr.ItemTable().size(), 2u);
    EXPECT_EQ(mgr.GetConfig(3)->Name, "first");
    std::vector<int> keys;
    // The file order is 3, 1, 3, so getting 1, 3 shows that the table sorts by key.
    for (auto& [k, v] : mgr.ItemTable()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:ItemMgr, multi key:3, line:3"));
    EXPECT_EQ(mgr.GetConfig(99), nullptr);
    EXPECT_FALSE(mgr.Has(99));
    EXPECT_TRUE(mgr.Has(1));
}

TEST(Tables, InitGuards) {
    ItemMgr mgr;
    testkit::LogCapture log;
    // The cast gives the null pointer the asset type. It must be refused with a message, not
    // dereferenced.
    EXPECT_FALSE(mgr.Init(static_cast<const eng::TextAsset*>(nullptr)));
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:ItemMgr, text is null"));

    // An empty table loads and may be loaded again.
    EXPECT_TRUE(mgr.InitFromText("[]"));
    EXPECT_TRUE(mgr.ItemTable().empty());
    ASSERT_TRUE(mgr.InitFromText(R"([{"ID": 1, "Name": "a"}])"));
    // A loaded one refuses and stays as it was.
    EXPECT_FALSE(mgr.InitFromText(R"([{"ID": 2, "Name": "b"}])"));
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:ItemMgr, already inited"));
    EXPECT_EQ(mgr.ItemTable().size(), 1u);
    EXPECT_TRUE(mgr.Has(1));
}

// A failure of the JSON reader leaves the table empty and says where.
struct BadTable {
    const char* name;
    const char* text;
    // Part of the expected log line, so a case may leave out the row number.
    const char* message;
};
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

class TablesBadInput : public ::testing::TestWithParam<BadTable> {};

TEST_P(TablesBadInput, FailsNamingResourceRowAndMember) {
    const BadTable& c = GetParam();
    ItemMgr mgr;
    testkit::LogCapture log;
    EXPECT_FALSE(mgr.InitFromText(c.text, "Configs/BagItem0"));
    // Some cases have a good first row. It must not stay behind, or the reload at the end would be
    // refused as already inited.
    EXPECT_TRUE(mgr.ItemTable().empty());
    // On failure this prints the last captured line, or nothing if no line was logged.
    EXPECT_TRUE(log.contains(c.message)) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(log.contains("[ERROR] Failed to init TabManager:ItemMgr, Configs/BagItem0"));
    // Still loadable with good text afterwards.
    EXPECT_TRUE(mgr.InitFromText(R"([{"ID": 1}])"));
}

// Rows are counted from 1, so the 5 in RowNotObject is row 2. Array elements are counted from 0,
// so the "x" in MixedArray is [1]. TooBig uses 2 to the power of 32, which no 32-bit integer can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TablesBadInput,
    ::testing::Values(
        BadTable{"NotJson", R"([{"ID": 1,)", "not valid JSON"},
        BadTable{"NotAnArray", R"({"ID": 1})", "the table must be a JSON array, got an object"},
        BadTable{"RowNotObject", R"([{"ID": 1}, 5])", "row 2: a row must be an object"},
        BadTable{"StringForInt", R"([{"ID": 1}, {"ID": "2"}])",
                 "row 2, member \"ID\": expected an integer, got a string"},
        BadTable{"Fraction", R"([{"ID": 1.5}])", "row 1, member \"ID\": expected a 32-bit integer"},
        BadTable{"TooBig", R"([{"ID": 4294967296}])", "member \"ID\": expected a 32-bit integer"},
        BadTable{"NumberForBool", R"([{"ID": 1, "Stack": 1}])",
                 "member \"Stack\": expected true or false, got a number"},
        BadTable{"MixedArray", R"([{"ID": 1, "ItemNums": [1, "x"]}])",
                 "member \"ItemNums\": expected [1]: an integer, got a string"},
        BadTable{"MapOfNumbers", R"([{"ID": 1, "LangTxt": {"en": 3}}])",
                 "member \"LangTxt\": expected .en: a string, got a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tables, StringKeys) {
    NamedMgr mgr;
    ASSERT_TRUE(
        mgr.InitFromText(R"([{"Name": "huawei", "Value": 2}, {"Name": "oppo", "Value": 3}])"));
    ASSERT_NE(mgr["oppo"], nullptr);
    EXPECT_EQ(mgr["oppo"]->Value, 3);
    EXPECT_EQ(mgr["vivo"], nullptr);
}

TEST(Tables, GroupsKeepFileOrder) {
    GroupMgr mgr;
    ASSERT_TRUE(mgr.InitFromText(
        R"([{"ID": 2, "Name": "a"}, {"ID": 1, "Name": "b"}, {"ID": 2, "Name": "c"}])"));
    // The two rows with ID 2 are not next to each other in the file, yet they land in one group in
    // the order read.
    EXPECT_EQ(names(mgr.GetGroup(2)), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(names(mgr[1]), (std::vector<std::string>{"b"}));
    EXPECT_EQ(mgr.GetGroup(3), nullptr);
}

TEST(Tables, TwoKeysStopAtARepeatedPair) {
    PairMgr mgr;
    testkit::LogCapture log;
    // Unlike the one-key manager, this one stops and returns false at the repeat. The rows before
    // it stay usable, and the fourth is never added, so group 2 does not exist.
    EXPECT_FALSE(mgr.InitFromText(R"([{"A": 1, "B": 1, "Tag": "x"}, {"A": 1, "B": 2, "Tag": "y"},
        {"A": 1, "B": 1, "Tag": "dup"}, {"A": 2, "B": 1, "Tag": "never"}])"));
    EXPECT_TRUE(
        log.contains("[ERROR] Failed to init TabManager:PairMgr, multi key1:1, key2:1, line:3"));
    EXPECT_EQ(mgr(1, 1)->Tag, "x");
    EXPECT_EQ(mgr.GetConfig(1, 2)->Tag, "y");
    EXPECT_EQ(mgr.GetGroup(2), nullptr);
    EXPECT_EQ(mgr[1]->size(), 2u);
    EXPECT_TRUE(mgr.Has(1, 2));
    EXPECT_FALSE(mgr.Has(1, 3));
    // An unknown first key gives null too, just like an unknown second key.
    EXPECT_EQ(mgr(3, 1), nullptr);
}

TEST(Tables, ListsKeepEveryRow) {
    ListMgr mgr;
    // No key is looked at here, so both rows with ID 5 stay and are reached by position from 0.
    ASSERT_TRUE(mgr.InitFromText(R"([{"ID": 5, "Name": "a"}, {"ID": 5, "Name": "b"}])"));
    EXPECT_EQ(mgr.Count(), 2u);
    EXPECT_EQ(mgr[1].Name, "b");
    testkit::LogCapture log;
    // Indexing returns a row rather than a pointer, so a bad index cannot give null; the caller
    // gets an empty row and has to check Count first.
    EXPECT_EQ(mgr[2].Name, "");  // invalid index: logged, an empty row
    EXPECT_TRUE(log.contains("row index 2 is outside 0..1"));
}

TEST(Tables, ManagersHaveAProcessWideInstance) {
    EXPECT_EQ(&ItemMgr::SP(), &ItemMgr::SP());
    // The other tests load managers of their own, so the shared one is still empty whatever order
    // the tests run in.
    EXPECT_TRUE(ItemMgr::SP().ItemTable().empty());
}

TEST(Tables, LoadsFromATextResource) {
    // Declared before the resources, so the folder is still there for as long as they are.
    testkit::TempDir content;
    content.write("Configs/Items.json", R"([{"ID": 9, "Name": "coin"}])");
    eng::Resources resources(content.path());
    ItemMgr mgr;
    // The resource is named relative to the content folder and without its .json ending.
    ASSERT_TRUE(mgr.Init(resources.load<eng::TextAsset>("Configs/Items")));
    EXPECT_EQ(mgr.GetConfig(9)->Name, "coin");
}
