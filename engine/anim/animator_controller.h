// States by name on layers, each playing a clip, read from a JSON file:
//
//   {"layers": [{"name": "Base Layer", "default": "Closed",
//                "states": [{"name": "Closed", "clip": "Anim/Door/Closed"},
//                           {"name": "Open", "clip": "Anim/Door/Open", "speed": 1.5}]}]}
//
// Layers are evaluated in order; a later layer overrides what an earlier one set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/resources.h"

namespace eng {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // null when its file is missing
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    const AnimatorState* find(std::string_view state) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorLayer> layers;

    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<AnimatorController> loadResource(const ResourceFile& file);
};

}  // namespace eng
