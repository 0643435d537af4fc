// How a scene object is sorted when drawn, for the physics ray caster's
// order (highest first). Sprite renderers implement it.
#pragma once

namespace eng {

class HitSorting {
public:
    virtual ~HitSorting() = default;
    virtual int hitSortingLayer() const = 0;  // index in the project's sorting layers
    virtual int hitSortingOrder() const = 0;  // order in layer
};

}  // namespace eng
