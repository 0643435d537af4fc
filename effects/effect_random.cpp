#include "effects/effect_random.h"

#include <random>

namespace Tesk::EffectRandom {
namespace {
constexpr unsigned kSeed = 20270105u;
std::mt19937& gen() {
    static std::mt19937 g(kSeed);
    return g;
}
// Uniform in [0, 1), the same on every standard library (the distributions
// of <random> are not).
float unit() {
    return static_cast<float>(gen()() >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void Seed(unsigned seed) {
    gen().seed(seed);
}

float Range(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

int RangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(gen()() % static_cast<unsigned>(hi - lo));
}

eng::Vec3 InsideUnitSphere() {
    for (;;) {
        const eng::Vec3 p{unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

}  // namespace Tesk::EffectRandom
