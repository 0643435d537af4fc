// A stable sort that allocates nothing for the short lists a frame sorts
// (cameras, pointer hits); long lists go to std::stable_sort.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace eng {

template <class It, class Less>
void stableSortSmall(It first, It last, Less less) {
    if (std::distance(first, last) > 32) {
        std::stable_sort(first, last, less);
        return;
    }
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto v = std::move(*i);
        It j = i;
        for (; j != first && less(v, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(v);
    }
}

}  // namespace eng
