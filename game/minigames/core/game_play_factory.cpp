/*
 * Turns a play type and its record into a rule object. CheckRecord gathers the problems it finds
 * and marks those that must prevent play; CreateGamePlay runs it first and constructs a rule only
 * when none is marked. The small predicates answer questions about a kind without needing a rule
 * object.
 */
#include "game/minigames/core/game_play_factory.h"

#include "game/minigames/core/game_ange.h"
#include "game/minigames/core/game_mm_an.h"
#include "game/minigames/core/game_mms.h"
#include "game/minigames/core/game_order_count.h"
#include "game/minigames/core/game_pin_tu.h"

namespace Tesk::minigame {

namespace {
bool isDial(PlayType t) {
    return t == PlayType::GameAnge || t == PlayType::GameAnge2 || t == PlayType::GameAnge3;
}
}  // namespace

// Relies on the enum running from 0 without gaps: 7 passes and 8 does not. A new type must also
// raise kPlayTypeCount, or CreateGamePlay rejects it.
bool IsPlayType(int value) {
    return value >= 0 && value < kPlayTypeCount;
}

const char* PlayTypeName(PlayType type) {
    switch (type) {
        case PlayType::GameAnge: return "GameAnge";
        case PlayType::GameMms: return "GameMms";
        case PlayType::GamePinTu: return "GamePinTu";
        case PlayType::GameOrderCount: return "GameOrderCount";
        case PlayType::GameMmAn: return "GameMmAn";
        case PlayType::GameAnge2: return "GameAnge2";
        case PlayType::GameOrderCount2: return "GameOrderCount2";
        case PlayType::GameAnge3: return "GameAnge3";
    }
    return "?";
}

// The context sets loseCallBack only for the kinds named here. For the others IGamePlay::LoseFunc
// finds no callback and does nothing.
bool HasLose(PlayType type) {
    return type == PlayType::GameAnge || type == PlayType::GameOrderCount ||
           type == PlayType::GameAnge2 || type == PlayType::GameOrderCount2 ||
           type == PlayType::GameAnge3;
}

bool CellsArePositions(PlayType type) {
    return isDial(type) || type == PlayType::GamePinTu;
}

std::vector<RecordProblem> CheckRecord(PlayType type, const MTAnswervo& vo) {
    std::vector<RecordProblem> out;
    auto add = [&](bool refused, std::string what) { out.push_back({refused, std::move(what)}); };
    const size_t stateLen = vo.InitIntArray.size();
    const size_t answerLen = vo.AnswerIntArray.size();
    if (isDial(type)) {
        if (vo.AnswerTypeCount <= 0)
            add(true, "AnswerTypeCount " + std::to_string(vo.AnswerTypeCount) +
                          ": a dial needs at least one value");
        // The count is tested again in the loop condition so that a refused count does not also
        // produce a message for each value. With a count of 4, a start value of 4 is noted as
        // outside 0..3, but the record is still playable.
        for (size_t i = 0; vo.AnswerTypeCount > 0 && i < stateLen; ++i)
            if (vo.InitIntArray[i] < 0 || vo.InitIntArray[i] >= vo.AnswerTypeCount)
                add(false, "InitIntArray[" + std::to_string(i) + "] " +
                               std::to_string(vo.InitIntArray[i]) + " is outside 0.." +
                               std::to_string(vo.AnswerTypeCount - 1));
    }
    if (type == PlayType::GameAnge3) {
        size_t sum = 0;
        bool bad = false;
        // A negative length sets `bad` and adds 0, which keeps it from wrapping the unsigned sum.
        // For six answer values [3, 3] fits, [3, 4] sums to 7 and is refused, and [3, -1] is
        // refused through `bad`.
        for (int len : vo.SplitIntArray) {
            if (len < 0) bad = true;
            sum += static_cast<size_t>(len < 0 ? 0 : len);
        }
        // The lengths must be known to fit before SplitAnswers cuts the answer by them. A piece of
        // the wrong size is only noted, because another piece may still match.
        if (bad || sum > answerLen)
            add(true, "SplitIntArray " + IntsText(vo.SplitIntArray) +
                          " does not fit inside the " + std::to_string(answerLen) +
                          " answer values");
        else
            for (const auto& a : GameAnge3::SplitAnswers(vo))
                if (!a.empty() && a.size() != stateLen)
                    add(false, "an answer of " + std::to_string(a.size()) +
                                   " values for a state of " + std::to_string(stateLen) +
                                   ": it can never match");
    } else if (type == PlayType::GameAnge || type == PlayType::GameAnge2) {
        if (answerLen != stateLen)
            add(false, "AnswerIntArray has " + std::to_string(answerLen) +
                           " values, InitIntArray " + std::to_string(stateLen) +
                           ": the dials can never match");
    } else if (type == PlayType::GamePinTu) {
        // Only a longer answer is refused. A shorter one is playable, since GamePinTu::JudgeFunc
        // compares just as many positions as the answer has.
        if (answerLen > stateLen)
            add(true, "AnswerIntArray has " + std::to_string(answerLen) +
                          " values, more than the " + std::to_string(stateLen) + " pictures");
    } else if (answerLen == 0) {
        add(false, std::string("an empty AnswerIntArray: the ") + PlayTypeName(type) +
                       " is solved by the first input or never");
    }
    return out;
}

std::unique_ptr<IGamePlay> CreateGamePlay(PlayType type, const MTAnswervo& vo, std::string& why) {
    // An enum cast from an int can hold a value with no name. It has to be stopped before
    // CheckRecord, whose last branch would treat it as one of the entry kinds.
    if (!IsPlayType(static_cast<int>(type))) {
        why = "unknown playType " + std::to_string(static_cast<int>(type));
        return nullptr;
    }
    // The first refused problem becomes the reason; problems that are merely noted do not stop the
    // rule from being built.
    for (const auto& p : CheckRecord(type, vo))
        if (p.refused) {
            why = p.what;
            return nullptr;
        }
    switch (type) {
        case PlayType::GameAnge: return std::make_unique<GameAnge>(vo);
        case PlayType::GameMms: return std::make_unique<GameMms>(vo);
        case PlayType::GamePinTu: return std::make_unique<GamePinTu>(vo);
        case PlayType::GameOrderCount: return std::make_unique<GameOrderCount>(vo);
        case PlayType::GameMmAn: return std::make_unique<GameMmAn>(vo);
        case PlayType::GameAnge2: return std::make_unique<GameAnge2>(vo);
        case PlayType::GameOrderCount2: return std::make_unique<GameOrderCount2>(vo);
        case PlayType::GameAnge3: return std::make_unique<GameAnge3>(vo);
    }
    // Each type from 0 to 7 returns above, so this line serves only a type added without a case.
    return nullptr;
}

}  // namespace Tesk::minigame
