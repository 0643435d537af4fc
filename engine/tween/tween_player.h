// A tween sequence written in a scene, for content that moves without code:
//
//   {"type": "TweenPlayer", "loops": -1, "loopType": 1, "steps": [
//     {"kind": "moveLocal", "to": [1, 0, 0], "duration": 0.5, "ease": "OutBack"},
//     {"kind": "scale", "to": [1.5, 1.5, 1], "duration": 0.3, "join": true},
//     {"kind": "interval", "duration": 0.2},
//     {"kind": "fade", "value": 0, "duration": 0.4, "target": "Glow"}]}
//
// Kinds: move, moveLocal, scale, rotate, rotateLocal (use `to`), fade (`value`),
// color (`color`), interval. `join` runs a step with the one before; `target`
// is a child path ("" for this object). It plays when it starts (or on the
// message "PlayTween") and restarts from the beginning on every play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"

namespace eng {

struct TweenStep {
    std::string kind;
    Vec3 to;
    float value = 0;
    Color color;
    float duration = 0.5f;
    float delay = 0;
    std::string ease = "OutQuad";
    bool join = false;
    std::string target;
    static void describe(Fields<TweenStep>& f) {
        f.field("kind", &TweenStep::kind)
            .field("to", &TweenStep::to)
            .field("value", &TweenStep::value)
            .field("color", &TweenStep::color)
            .field("duration", &TweenStep::duration)
            .field("delay", &TweenStep::delay)
            .field("ease", &TweenStep::ease)
            .field("join", &TweenStep::join)
            .field("target", &TweenStep::target);
    }
};

class TweenPlayer : public Component {
public:
    std::vector<TweenStep> steps;
    int loops = 1;
    int loopType = 0;  // 0 restart, 1 yoyo
    bool playOnStart = true;

    void play();
    void stop() { sequence_.kill(); }
    bool isPlaying() const { return sequence_.isPlaying(); }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;
    void onDestroy() override { sequence_.kill(); }

private:
    SequenceHandle sequence_;
};

void registerTweenTypes();

}  // namespace eng
