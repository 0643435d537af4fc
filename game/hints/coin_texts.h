// The wording of the coin panels, in the device's language (language codes
// "zh-cn", "zh-hk", "jp", "ko"; anything else reads English).
#pragma once

#include <string>

#include "game/hints/j_coin_manager.h"

namespace Tesk::coin_texts {

std::string UseCoins(TipType type, int coins, const std::string& code);
std::string VideoForCoins(TipAdCoinsType kind, int coins, const std::string& code);
std::string VideoForHint(TipType type, const std::string& code);

}  // namespace Tesk::coin_texts
