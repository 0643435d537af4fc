// Making tweens. Object targets use their transform (world or local); colour
// and fade use the first Tintable component (sprites, images, texts); text
// reveal uses the first TextHolder. Every tween made on an object dies with it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/drawable_traits.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace eng {
class World;
}

namespace eng::tween {

TweenHandle move(Object& o, Vec3 to, float duration);
TweenHandle moveLocal(Object& o, Vec3 to, float duration);
TweenHandle scale(Object& o, Vec3 to, float duration);
TweenHandle scale(Object& o, float to, float duration);
TweenHandle rotate(Object& o, Vec3 eulerDeg, float duration);
TweenHandle rotateLocal(Object& o, Vec3 eulerDeg, float duration);
TweenHandle color(Object& o, Color to, float duration);
TweenHandle fade(Object& o, float alpha, float duration);
TweenHandle color(Tintable& target, Color to, float duration);
TweenHandle fade(Tintable& target, float alpha, float duration);
// A float through its getter and setter; bind it to what the setter touches.
TweenHandle to(std::function<float()> getter, std::function<void(float)> setter, float to,
               float duration);
// The text grows from empty to `text`; rich-text tags (<b>, </color>, <size=40>, ...)
// appear whole at once, letters are counted as characters, not bytes.
TweenHandle text(Object& o, std::string text, float duration);
TweenHandle text(TextHolder& target, std::string text, float duration);
SequenceHandle sequence();

// Kills the free tweens bound to an object or component.
int kill(const Trackable& owner, bool complete = false);

// The world tweens go to (the current one unless set; tests and tools).
World* targetWorld();

}  // namespace eng::tween

namespace eng::tween::detail {
// Text cut points: prefix byte length for 0..n shown characters.
std::vector<size_t> revealCuts(const std::string& text);
}  // namespace eng::tween::detail
