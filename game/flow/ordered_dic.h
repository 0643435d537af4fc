// A small map that keeps insertion order, for save members whose order the
// file keeps (the bag is saved in bag order).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Tesk {

template <class V>
class OrderedDic {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(const std::string& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const std::string& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // Replaces the value of a present key in place; appends a new one.
    V& Set(const std::string& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    V& operator[](const std::string& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const OrderedDic&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Tesk
