// A pop-up notice: its text and its style.
#pragma once

#include <string>

namespace Tesk {

enum class JPopUpType : int { Normal = 0, CenterPanel = 1 };

struct PopUpArg {
    std::string str;
    JPopUpType type = JPopUpType::Normal;
};

}  // namespace Tesk
