// A key-framed animation clip, read from a JSON file:
//
//   {"loop": false, "length": 1.0,
//    "curves": [
//      {"path": "", "property": "position.x", "interpolation": "smooth", "keys": [[0, 0],
//      [1, 2.5]]},
//      {"path": "Lid", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
//      {"path": "", "property": "color", "keys": [[0, "#FFFFFFFF"], [1, [1, 1, 1, 0]]]},
//      {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]},
//      {"path": "", "property": "sprite", "keys": [[0, "Sprites/door"], [0.5,
//      "Sprites/door_open"]]}],
//    "events": [{"time": 1.0, "function": "onVTAnimateComplete"},
//               {"time": 0.5, "function": "onVTEvent", "argument": "Opened"}]}
//
// Properties: position/rotation/scale (local; whole or ".x" ".y" ".z"),
// color (".r" ".g" ".b" ".a"; "alpha" is "color.a") through the target's
// Tintable, active (a child's active flag), sprite (a SpriteSwappable).
// Interpolation: "linear" (default), "constant", "smooth" (automatic
// tangents, flat at the ends; a key [t, v, in, out] gives its own).
// The length defaults to the last key or event.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/resources.h"

namespace eng {

enum class AnimProperty { Position, Rotation, Scale, Color, Active, Sprite };
enum class Interpolation { Linear, Constant, Smooth };

struct Keyframe {
    float time = 0;
    float value = 0;  // the sprite's index in `strings` for sprite curves
    float inTangent = 0, outTangent = 0;
};

struct AnimCurve {
    std::string path;  // "" is the animator's own object; "a/b" below it
    AnimProperty property = AnimProperty::Position;
    int channel = 0;  // x y z / r g b a
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;
    std::vector<std::string> strings;  // sprite paths

    float evaluate(float time) const;
};

struct AnimEvent {
    float time = 0;
    std::string function;  // a message name, sent to the object's components
    std::any argument;     // string, int, float, bool or empty
};

class AnimationClip {
public:
    std::string name;  // the resource path
    float length = 0;
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;  // sorted by time

    // Reads a clip; errors name `file` and the place, and the clip is null.
    static std::shared_ptr<AnimationClip> fromJson(const Json& j, const std::string& file,
                                                   const std::string& name);

    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<AnimationClip> loadResource(const ResourceFile& file);
};

}  // namespace eng
