/*
 * Restores and reads a state whose length stays fixed.
 */
#include "game/minigames/core/game_fixed_state.h"

#include <algorithm>

namespace Tesk {

void GameFixedState::AssignmentFunc(const std::vector<int>& state) {
    // A shorter saved state replaces only the leading positions; a longer one is cut.
    const size_t n = std::min(state.size(), mState.size());
    std::copy_n(state.begin(), n, mState.begin());
}

Vantor::VTBox GameFixedState::GetValueByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mState.size()) return -1;
    return mState[static_cast<size_t>(index)];
}

}  // namespace Tesk
