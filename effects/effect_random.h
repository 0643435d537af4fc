// The random source of the motion components (flight spreads, shakes). One
// seeded generator, so a replay sees the same offsets on every run.
#pragma once

#include "engine/core/math.h"

namespace Tesk::EffectRandom {

void Seed(unsigned seed);
// In [lo, hi].
float Range(float lo, float hi);
// An integer in [lo, hi).
int RangeInt(int lo, int hi);
// A point inside the unit sphere.
eng::Vec3 InsideUnitSphere();

}  // namespace Tesk::EffectRandom
