// What the pointer can hit on a canvas. The GUI library's graphics implement
// UiHitTarget and register while enabled; the input layer's UI ray caster
// asks the registered ones, top-most first, without knowing the renderer.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Object;

// Larger draws later (on top). Compared as a tuple.
struct UiHitOrder {
    int sortingLayer = 0;  // index in the project's sorting layers
    int canvasOrder = 0;   // the canvas's order in layer
    int depth = 0;         // position in the canvas's draw order
    auto operator<=>(const UiHitOrder&) const = default;
};

class UiHitTarget {
public:
    virtual ~UiHitTarget() = default;
    // Enabled, active in hierarchy and flagged as a ray-cast target.
    virtual bool acceptsHits() const = 0;
    virtual bool containsScreenPoint(Vec2 screenPixels) const = 0;
    virtual UiHitOrder hitOrder() const = 0;
    virtual Object& hitObject() = 0;
};

namespace ui_hits {
void add(UiHitTarget* target);
void remove(UiHitTarget* target);
const std::vector<UiHitTarget*>& all();
}  // namespace ui_hits

}  // namespace eng
