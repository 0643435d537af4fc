// Event names of the escape-game framework; each value is its own name.
#pragma once

namespace Tesk {

// Tags for the event bus, where sender and listener meet through the string, so the spelling
// inside the quotes has to stay the same on both sides.
struct KLEvent {
    static constexpr const char* GameTouchBan = "GameTouchBan";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* PickUpItem = "PickUpItem";
    static constexpr const char* BagAddItem = "BagAddItem";
    static constexpr const char* BagDragItem = "BagDragItem";
    // A lone argument is a step from the current stage; when there is a second argument, it is the
    // stage itself and the first is ignored.
    static constexpr const char* ChangeStage = "ChangeStage";
    static constexpr const char* LevelWin = "LevelWin";
    static constexpr const char* Achievement = "Achievement";
    static constexpr const char* ShowRectADS = "ShowRectADS";
    // Carries -1 for a single stage, 0 on the first, 1 in between and 2 on the last.
    static constexpr const char* KLUI_GameUI_UpdateStageBtn = "KLUI_GameUI_UpdateStageBtn";
    static constexpr const char* KLUI_GameUI_VisbleStageBtnBox = "KLUI_GameUI_VisbleStageBtnBox";
    static constexpr const char* KLUI_GameUI_AddChild = "KLUI_GameUI_AddChild";
    static constexpr const char* KLUI_GameUI_UpdateTipBtn = "KLUI_GameUI_UpdateTipBtn";
    static constexpr const char* UseItem = "UseItem";
    static constexpr const char* SelectItem = "SelectItem";
    static constexpr const char* ClearSelectItem = "ClearSelectItem";
    static constexpr const char* DeleteItem = "DeleteItem";
    static constexpr const char* GameUICloseBtn = "GameUICloseBtn";
};

// Game events the flow fires and handles.
struct JEvents {
    static constexpr const char* E_ChangeScene = "E_ChangeScene";
    static constexpr const char* E_SelectProj = "E_SelectProj";
    static constexpr const char* E_SaveData = "E_SaveData";
    static constexpr const char* E_ShowDialog = "E_ShowDialog";
    static constexpr const char* E_LoadSceneTip = "E_LoadSceneTip";
    // The running guide goes one step on (the player did what it asked).
    static constexpr const char* E_PushGuide = "E_PushGuide";
};

}  // namespace Tesk
