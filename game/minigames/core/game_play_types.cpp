/*
 * Packs cell input into boxed argument lists and reads it back by position. The readers try one
 * stored type after another and give the fallback, or null for a list, when the element is absent
 * or of another type, so a rule need not check who sent the arguments.
 */
#include "game/minigames/core/game_play_types.h"

#include <string>

namespace Tesk::minigame {

GamePlayArgs CellArgs(int index, bool isUp, int value) {
    return GamePlayArgs{index, isUp, value};
}

int ArgInt(const GamePlayArgs& args, size_t i, int fallback) {
    const Vantor::VTBox* b = args.At(i);
    if (!b) return fallback;
    if (const int* v = b->TryGet<int>()) return *v;
    // Fractions are cut toward zero: 2.9 gives 2 and -0.5 gives 0.
    if (const float* v = b->TryGet<float>()) return static_cast<int>(*v);
    if (const double* v = b->TryGet<double>()) return static_cast<int>(*v);
    if (const bool* v = b->TryGet<bool>()) return *v ? 1 : 0;
    return fallback;
}

// Unlike ArgInt this reads no floats, so 1.0 gives the fallback.
bool ArgBool(const GamePlayArgs& args, size_t i, bool fallback) {
    const Vantor::VTBox* b = args.At(i);
    if (!b) return fallback;
    if (const bool* v = b->TryGet<bool>()) return *v;
    if (const int* v = b->TryGet<int>()) return *v != 0;
    return fallback;
}

const std::vector<int>* ArgInts(const GamePlayArgs& args, size_t i) {
    const Vantor::VTBox* b = args.At(i);
    return b ? b->TryGet<std::vector<int>>() : nullptr;
}

Vantor::VTBox BoxInts(std::vector<int> values) {
    return Vantor::VTBox::Of(std::move(values));
}

std::string IntsText(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

}  // namespace Tesk::minigame
