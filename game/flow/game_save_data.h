// The progress save "UserData.Tesk": what it holds and its JSON form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "game/flow/ordered_dic.h"
#include "game/flow/pm_save_data.h"

namespace Tesk {

enum class PieceDirType : int { Tap = 0, Bottom = 1, Left = 2, Right = 3 };

struct IPieceInfo {
    double posX = 0;
    double posY = 0;
    int indexX = 0;
    int indexY = 0;
    PieceDirType dir = PieceDirType::Tap;
    bool operator==(const IPieceInfo&) const = default;
};

struct AnswerData {
    int index = 1;
    std::vector<int> partIndexList;
    std::vector<int> sublineCompleteList;
    int groupID = 0;
    int subLineID = 0;
    std::vector<int> sublineIndexList;
    bool isSubline = false;
    bool operator==(const AnswerData&) const = default;
};

struct JPointConverItemInfo {
    int width = 0;
    int height = 0;
    double posX = 0;
    double posY = 0;
    int indexX = 0;
    int indexY = 0;
    bool operator==(const JPointConverItemInfo&) const = default;
};

struct JBallHoleIndex {
    int x = -1;
    int y = -1;
    bool operator==(const JBallHoleIndex&) const = default;
};

struct GameLevelAttrData {
    bool isUnLockOpenCL = false;
    bool isUnLockJksPM = false;
    int bsCount12 = 0;
    bool isAnswer5 = false;
    bool is1MaoSx = false;
    int ybCount5 = 0;
    std::vector<int> boliPos3{70, 10};
    bool isShengzi = false;
    bool isDianhuo13 = false;
    int tiaoLCount13 = 0;
    bool isUseRouMao11 = false;
    std::vector<std::optional<JPointConverItemInfo>> infos{std::nullopt, std::nullopt,
                                                           std::nullopt};
    int putCjCount = 0;
    std::vector<int> ballHoleAddtions;
    JBallHoleIndex ballHoleIndex;
    int dlpCount13 = 0;
    bool isFristEnter = true;
    int useCzCount = 0;
    int useYjCount = 0;
    bool isLockMw = false;
    bool isPassMg = false;
    bool is15Unlock1 = false;
    bool is15Unlock2 = false;
    bool isOpenJydm = false;
    bool isOpenJinggai = false;
    bool isGetDyz = false;
    int gouziCount = 0;

    // Sets the members that belong to `chapter` back; other indices do nothing.
    void ResetAttrData(int chapter);
    bool operator==(const GameLevelAttrData&) const = default;
};

struct ProjData {
    int partIndex = 0;
    int sceneLevelIndex = 0;
    OrderedDic<int> propDic;
    bool IsGuide = false;
    int GuideStep = -1;
    AnswerData answerData;
    bool IsLabelAnswer = false;
    OrderedDic<std::vector<int>> puzzleDic;
    std::optional<std::vector<std::vector<int>>> hntList;
    std::optional<OrderedDic<OrderedDic<IPieceInfo>>> boardDic;
    bool operator==(const ProjData&) const = default;
};

struct GameSaveData {
    std::vector<ProjData> datas;
    bool IsSound = false;
    int SoundVolume = 60;
    int CoinsCount = 0;
    bool IsGuidCoins = false;
    GameLevelAttrData gameLevelData;
    bool operator==(const GameSaveData&) const = default;
};

// What a save point adds to the progress save: its generation, and the
// machine states committed with it (README.md, "One save point"). Absent in
// saves of older builds.
struct SaveStamp {
    static constexpr const char* kGeneration = "saveGeneration";
    static constexpr const char* kMachines = "pmData";
    std::int64_t generation = -1;
    std::optional<std::vector<PMSaveData>> machines;
};

eng::Json ToJson(const GameSaveData& data);
// The progress save of one save point: the records, then its stamp.
eng::Json ToJson(const GameSaveData& data, std::int64_t generation,
                 const std::vector<PMSaveData>& machines);
// The save read back; nothing when the text is not a save (the reason in
// `why`). The stamp, when asked for, is filled from the same file.
std::optional<GameSaveData> GameSaveDataFromJson(const std::string& text, std::string& why,
                                                 SaveStamp* stamp = nullptr);
std::optional<GameSaveData> GameSaveDataFromJson(const eng::Json& j, std::string& why,
                                                 SaveStamp* stamp = nullptr);

}  // namespace Tesk
