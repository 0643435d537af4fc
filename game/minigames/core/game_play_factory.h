// Builds the rule object of a play type from its record, after checking that
// the record can be played: the same checks serve the game (which refuses a
// broken record) and the content checker (which names every problem).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/game_records.h"
#include "game/minigames/core/game_play_types.h"

namespace Tesk {

class IGamePlay;

namespace minigame {

struct RecordProblem {
    // A refused record would divide by zero or read past its answer: the
    // game leaves the puzzle inert. Other problems leave it unsolvable.
    bool refused = false;
    std::string what;
};

bool IsPlayType(int value);
const char* PlayTypeName(PlayType type);
// Whether the kind judges a lose at all (the context wires the callback).
bool HasLose(PlayType type);
// Whether cells of this kind are positions in the state (dials, pictures)
// rather than the values they enter (pads, rows, press-all).
bool CellsArePositions(PlayType type);

std::vector<RecordProblem> CheckRecord(PlayType type, const MTAnswervo& vo);
// The rule for the record, or null with the reason when the type is unknown
// or the record is refused.
std::unique_ptr<IGamePlay> CreateGamePlay(PlayType type, const MTAnswervo& vo, std::string& why);

}  // namespace minigame
}  // namespace Tesk
