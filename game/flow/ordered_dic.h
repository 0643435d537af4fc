// A small map that keeps insertion order, for save members whose order the
// file keeps (the bag is saved in bag order). Look-ups go through a hash
// index, so filling it with n keys costs O(n), not O(n²).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tesk {

template <class V>
class OrderedDic {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Has(const std::string& key) const { return index_.count(key) > 0; }
    // Replaces the value of a present key in place; appends a new one.
    V& Set(const std::string& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return append(key, std::move(value));
    }
    V& operator[](const std::string& key) {
        if (V* v = Find(key)) return *v;
        return append(key, V{});
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Values may be changed through the iterators; keys may not.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const OrderedDic& o) const { return entries_ == o.entries_; }

private:
    V& append(const std::string& key, V value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Tesk
