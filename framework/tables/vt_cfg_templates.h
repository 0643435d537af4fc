// The four generic table managers. Each concrete manager derives from one of
// them with itself as TManager, so it also has a process-wide instance:
//
//   class LevelCfgMgr : public CCfg1KeyMgrTemplate<LevelCfgMgr, int, LevelVo> {};
//   LevelCfgMgr::SP().Init(resources.load<eng::TextAsset>("Configs/LevelCfg0").get());
//   const LevelVo* level = LevelCfgMgr::SP().GetConfig(3);   // null when absent
//
// A manager is loaded once; after a successful load it is read-only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/vt_singleton.h"
#include "framework/tables/vt_tab_item.h"
#include "framework/tables/vt_tab_reader.h"

namespace Vantor {

namespace tabread {
// The guard every manager's Init starts with; false when loading must stop.
inline bool initGuard(const eng::TextAsset* text, bool hasEntries, const std::string& manager) {
    if (!text) {
        eng::log::error(kErrorPrefix, manager, ", text is null");
        return false;
    }
    if (hasEntries) {
        eng::log::error(kErrorPrefix, manager, ", already inited: ", text->name);
        return false;
    }
    return true;
}
}  // namespace tabread

template <class TManager, class TItem>
class VTCfgMgrBase : public VTSingleton<TManager>, public IConfigManager {
public:
    using IConfigManager::Init;
    bool Init(const std::shared_ptr<eng::TextAsset>& text) { return Init(text.get()); }
    // A table given as text (tools, tests); `name` is used in messages.
    bool InitFromText(std::string text, std::string name = "table") {
        eng::TextAsset asset{std::move(name), std::move(text)};
        return Init(&asset);
    }

protected:
    static std::string managerName() { return tabread::managerName(typeid(TManager)); }
    bool readRows(const eng::TextAsset& text, std::vector<TItem>& rows) const {
        return VTReadTableRows(text.text, text.name, managerName(), rows);
    }
    // The start every Init shares: refuses a missing text or a second Init,
    // empties the table and reads the rows.
    template <class TTable>
    bool readFresh(const eng::TextAsset* text, TTable& table, std::vector<TItem>& rows) const {
        if (!tabread::initGuard(text, !table.empty(), managerName())) return false;
        table.clear();
        return readRows(*text, rows);
    }
};

template <class TManager, class TKey, class TItem>
class CCfg1KeyMgrTemplate : public VTCfgMgrBase<TManager, TItem> {
public:
    using Table = std::map<TKey, TItem>;
    using VTCfgMgrBase<TManager, TItem>::Init;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const eng::TextAsset* text) override {
        const std::string name = this->managerName();
        std::vector<TItem> rows;
        if (!this->readFresh(text, m_ItemTable, rows)) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            TKey key = rows[i].GetKey1();
            if (m_ItemTable.count(key)) {
                // The first row with a key wins; loading goes on.
                eng::log::error(tabread::kErrorPrefix, name, ", multi key:", tabread::keyText(key),
                                ", line:", i + 1, " (", text->name, ")");
                continue;
            }
            m_ItemTable.emplace(std::move(key), std::move(rows[i]));
        }
        return true;
    }

    virtual const TItem* GetConfig(const TKey& key) const {
        auto it = m_ItemTable.find(key);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    bool Has(const TKey& key) const { return m_ItemTable.count(key) != 0; }
    const TItem* operator[](const TKey& key) const { return GetConfig(key); }

protected:
    Table m_ItemTable;
};

template <class TManager, class TKey1, class TItem>
class CCfg1GroupMgrTemplate : public VTCfgMgrBase<TManager, TItem> {
public:
    using Group = std::vector<TItem>;
    using Table = std::map<TKey1, Group>;
    using VTCfgMgrBase<TManager, TItem>::Init;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const eng::TextAsset* text) override {
        std::vector<TItem> rows;
        if (!this->readFresh(text, m_ItemTable, rows)) return false;
        for (TItem& row : rows) {
            TKey1 key = row.GetKey1();
            if (!GetGroup(key)) m_ItemTable.emplace(key, Group{});
            m_ItemTable[key].push_back(std::move(row));
        }
        return true;
    }

    virtual const Group* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }

protected:
    Table m_ItemTable;
};

template <class TManager, class TKey1, class TKey2, class TItem>
class CCfg2KeyMgrTemplate : public VTCfgMgrBase<TManager, TItem> {
public:
    using Inner = std::map<TKey2, TItem>;
    using Table = std::map<TKey1, Inner>;
    using VTCfgMgrBase<TManager, TItem>::Init;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const eng::TextAsset* text) override {
        const std::string name = this->managerName();
        std::vector<TItem> rows;
        if (!this->readFresh(text, m_ItemTable, rows)) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            TKey1 key1 = rows[i].GetKey1();
            TKey2 key2 = rows[i].GetKey2();
            auto it = m_ItemTable.find(key1);
            if (it != m_ItemTable.end() && it->second.count(key2)) {
                // The rows before stay loaded; the rest is not read.
                eng::log::error(
                    tabread::kErrorPrefix, name, ", multi key1:", tabread::keyText(key1),
                    ", key2:", tabread::keyText(key2), ", line:", i + 1, " (", text->name, ")");
                return false;
            }
            m_ItemTable[key1].emplace(std::move(key2), std::move(rows[i]));
        }
        return true;
    }

    virtual const TItem* GetConfig(const TKey1& key1, const TKey2& key2) const {
        const Inner* inner = GetGroup(key1);
        if (!inner) return nullptr;
        auto it = inner->find(key2);
        return it == inner->end() ? nullptr : &it->second;
    }
    virtual const Inner* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    bool Has(const TKey1& key1, const TKey2& key2) const {
        return GetConfig(key1, key2) != nullptr;
    }
    const Inner* operator[](const TKey1& key1) const { return GetGroup(key1); }
    // The two-key indexer (C++ has no two-argument operator[] before C++23).
    const TItem* operator()(const TKey1& key1, const TKey2& key2) const {
        return GetConfig(key1, key2);
    }

protected:
    Table m_ItemTable;
};

template <class TManager, class TItem>
class CCfgListMgrTemplate : public VTCfgMgrBase<TManager, TItem> {
public:
    using Table = std::vector<TItem>;
    using VTCfgMgrBase<TManager, TItem>::Init;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(const eng::TextAsset* text) override {
        return this->readFresh(text, m_ItemTable, m_ItemTable);
    }

    // The index must be valid; an invalid one is logged and gives an empty row.
    const TItem& operator[](int index) const {
        if (index < 0 || static_cast<size_t>(index) >= m_ItemTable.size()) {
            eng::log::error(this->managerName(), ": row index ", index, " is outside 0..",
                            static_cast<long>(m_ItemTable.size()) - 1);
            static const TItem empty{};
            return empty;
        }
        return m_ItemTable[static_cast<size_t>(index)];
    }
    size_t Count() const { return m_ItemTable.size(); }

protected:
    Table m_ItemTable;
};

}  // namespace Vantor
