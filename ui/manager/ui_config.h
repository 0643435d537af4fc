// The game's panel identifiers and its panel table.
#pragma once

#include <map>

#include "ui/manager/vt_ui.h"

namespace Vantor {

struct KLUIConfig {
    static constexpr int GameUI = 1;
    static constexpr int BagPanel = 2;
    static constexpr int GameWinPanel = 3;
    static constexpr int GameLosePanel = 4;
    static constexpr int BagItemPanel = 5;
    static constexpr int AnswerPanel = 6;
    static constexpr int SetUpPanel = 7;
    static constexpr int TipPanel = 8;
    static constexpr int GuidePanel = 9;
    static constexpr int DialogPanel = 10;
    static constexpr int TipADPanel = 11;
    static constexpr int PopUpPanel = 12;
    static constexpr int TipUseCoinsPanel = 14;
    static constexpr int TipADCoinsPanel = 15;
    static constexpr int JGuidePanel = 16;
};

class UIConfig {
public:
    static inline std::map<int, VTUIVo> m_UIMaps;
    // Builds the table once; a second call changes nothing.
    static void Init();
    // The record of a panel; an unknown identifier logs an error and gives null.
    static const VTUIVo* GetVTUIVo(int uiid);
};

}  // namespace Vantor
