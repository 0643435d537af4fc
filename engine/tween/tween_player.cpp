/*
 * Builds a tween sequence from the steps written in a scene and plays it on start, on the
 * "PlayTween" message or on a direct call. The first play turns each step into a tween and places
 * it on the sequence; later plays restart that sequence while it is still valid. A step with a
 * missing target or unknown kind is logged and left out, and the others still run.
 */
#include "engine/tween/tween_player.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace eng {

void TweenPlayer::start() {
    if (playOnStart) play();
}

bool TweenPlayer::receiveMessage(std::string_view name, const std::any&) {
    if (name != "PlayTween") return false;
    play();
    return true;
}

void TweenPlayer::play() {
    // Changes to steps, loops or loopType have no effect on this path; they are read again only
    // after the sequence was killed, for example by stop().
    if (sequence_.valid()) {
        sequence_.restart();
        return;
    }
    sequence_ = tween::sequence();
    for (size_t i = 0; i < steps.size(); ++i) {
        const TweenStep& s = steps[i];
        const std::string where =
            object().path() + ": TweenPlayer.steps[" + std::to_string(i) + "]";
        Object* target = s.target.empty() ? &object() : object().find(s.target);
        if (!target) {
            log::warn(where, ": no child '", s.target, "'");
            continue;
        }
        // Handled before the tween settings, so an interval ignores its ease, delay and join.
        if (s.kind == "interval") {
            sequence_.appendInterval(s.duration);
            continue;
        }
        TweenHandle t;
        if (s.kind == "move")
            t = tween::move(*target, s.to, s.duration);
        else if (s.kind == "moveLocal")
            t = tween::moveLocal(*target, s.to, s.duration);
        else if (s.kind == "scale")
            t = tween::scale(*target, s.to, s.duration);
        else if (s.kind == "rotate")
            t = tween::rotate(*target, s.to, s.duration);
        else if (s.kind == "rotateLocal")
            t = tween::rotateLocal(*target, s.to, s.duration);
        else if (s.kind == "fade")
            t = tween::fade(*target, s.value, s.duration);
        else if (s.kind == "color")
            t = tween::color(*target, s.color, s.duration);
        else {
            log::warn(where, ": unknown kind '", s.kind,
                      "' (move, moveLocal, scale, rotate, rotateLocal, fade, color, interval)");
            continue;
        }
        if (auto e = easeByName(s.ease))
            t.setEase(*e);
        else
            log::warn(where, ": unknown ease '", s.ease, "'; OutQuad it is");
        t.setDelay(s.delay);
        // With A appended and B joined, B starts together with A; a following appended step comes
        // after them.
        if (s.join)
            sequence_.join(t);
        else
            sequence_.append(t);
    }
    // Loops apply to the whole timeline, not to single steps. Without setAutoKill(false) the
    // sequence would be gone once complete, and the next play would have to rebuild it.
    sequence_.setLoops(loops, loopType == 1 ? LoopType::Yoyo : LoopType::Restart)
        .setAutoKill(false)
        .bindTo(object());
}

void registerTweenTypes() {
    Types::add<TweenPlayer>("TweenPlayer")
        .field("steps", &TweenPlayer::steps)
        .field("loops", &TweenPlayer::loops)
        .field("loopType", &TweenPlayer::loopType)
        .field("playOnStart", &TweenPlayer::playOnStart);
}

}  // namespace eng
