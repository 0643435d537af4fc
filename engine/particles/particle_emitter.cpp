/*
 * Simulates particles on the CPU: an emitter spawns them by rate and by timed bursts, ages and
 * moves them, and drops them when their lifetime is over. ParticleRunner is a world system that
 * steps the registered emitters once per frame in the Animation phase. Emitters add themselves in
 * onEnable; onDisable only lowers a flag, and the runner removes the entry at the end of its next
 * pass. Playing, emitting and having particles are separate states, so particles live on after
 * emission ends.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/object.h"

namespace eng {

ParticleEmitter::~ParticleEmitter() = default;

// Steps the generator and returns a value from 0 up to, but not including, 1. A zero state is
// replaced first, because xorshift would never leave zero.
float ParticleEmitter::random01() {
    // xorshift32: the same seed gives the same particles on every run.
    std::uint32_t x = state_ ? state_ : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot produce 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Restarts the clock and the random sequence but keeps particles that are still alive. The played_
// mark stops onEnable from starting the emitter again after a disable.
void ParticleEmitter::play() {
    playing_ = emitting_ = played_ = true;
    time_ = 0;
    carry_ = 0;
    freshCycle_ = true;
    state_ = seed;
}

// Without clearing, the living particles run out their time, since simulate moves them whether or
// not the emitter is playing.
void ParticleEmitter::stop(bool clearThem) {
    playing_ = emitting_ = false;
    if (clearThem) particles_.clear();
}

void ParticleEmitter::spawn(const Vec3& origin, float baseAngle) {
    // At the limit the particle is dropped, not postponed, and no random numbers are drawn for it.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = origin;
    // spread is the full width of the cone in degrees: a base of 90 and a spread of 30 give angles
    // from 75 to 105.
    const float angle = (baseAngle + (random01() - 0.5f) * spread) * kDegToRad;
    // speedSpread goes both ways: a startSpeed of 5 with a speedSpread of 2 gives speeds from 3 to
    // 7.
    const float speed = startSpeed + (random01() * 2 - 1) * speedSpread;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    // The lower bound keeps the division by lifetime in simulate away from zero.
    p.lifetime = std::max(0.001f, lifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
    const Vec3 origin = transform().position();
    const float base = direction + transform().rotation().z;
    for (int i = 0; i < count; ++i) spawn(origin, base);
}

void ParticleEmitter::simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is out there.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already acts on this step's movement.
        p.velocity += Vec3{gravity.x, gravity.y, 0} * dt;
        p.position += p.velocity * dt;
        p.rotation += spin * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = lerp(startSize, endSize, t);
        p.color = lerp(startColor, endColor, t);
    }
    // Expired particles go before new ones are emitted, which frees room under maxParticles.
    // Particles born below keep age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float from = time_;
        float to = time_ + dt;
        const float cycle = std::max(duration, 0.0001f);
        // The start of a range counts only when inclusive is set; the end always counts. With
        // steps from 0 to 0.5 and from 0.5 to 1, a burst at 0.5 therefore fires in the first step
        // and not again in the second. A fresh cycle needs the inclusive start, or a burst at time
        // 0 would be missed.
        auto burstsIn = [&](float a, float b, bool inclusive) {
            for (const ParticleBurst& bu : bursts)
                if ((inclusive ? bu.time >= a : bu.time > a) && bu.time <= b) emit(bu.count);
        };
        // The fraction is carried over so that low rates still add up: a rate of 10 and steps of
        // 0.25 emit 2 particles and carry 0.5, then emit 3.
        carry_ += rate * dt;
        const int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        emit(n);
        // The step is split at the end of the cycle. With a duration of 1, a step from 0.9 to 1.2
        // first fires the bursts up to 1; a looping emitter then wraps to 0.2 and fires those from
        // 0 to 0.2, while one that does not loop stops emitting.
        if (to >= cycle) {
            burstsIn(from, cycle, freshCycle_);
            if (loop) {
                to = std::fmod(to, cycle);
                burstsIn(0, to, true);
            } else {
                emitting_ = false;
                to = cycle;
            }
        } else {
            burstsIn(from, to, freshCycle_);
        }
        freshCycle_ = false;
        time_ = to;
    }
    // An emitter that has finished emitting still counts as playing until its last particle is
    // gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

bool ParticleEmitter::receiveMessage(std::string_view name, const std::any& arg) {
    if (name == "PlayParticles") {
        play();
    } else if (name == "StopParticles") {
        stop();
    } else if (name == "EmitParticles") {
        // The pointer form of any_cast gives null instead of throwing when the argument is not an
        // int; the message then emits one particle.
        const int* n = std::any_cast<int>(&arg);
        emit(n ? *n : 1);
    } else {
        return false;
    }
    return true;
}

void ParticleEmitter::onEnable() {
    ParticleRunner::of(world()).add(*this);
    if (playOnAwake && !played_) play();
}

// The list is left untouched, so an emitter may be disabled while the runner is walking through
// it.
void ParticleEmitter::onDisable() {
    registered_ = false;
}

// ---- runner ----------------------------------------------------------------

ParticleRunner& ParticleRunner::of(World& world) {
    if (auto* s = world.system<ParticleRunner>()) return *s;
    return world.addSystem<ParticleRunner>();
}

void ParticleRunner::add(ParticleEmitter& e) {
    if (e.registered_) return;
    e.registered_ = true;
    // An emitter disabled and enabled again before the runner's next pass still has its entry; a
    // second one would simulate it twice per frame.
    for (auto& r : emitters_)
        if (r.get() == &e) return;  // still listed from before a disable
    emitters_.emplace_back(&e);
}

size_t ParticleRunner::count() const {
    return static_cast<size_t>(
        std::count_if(emitters_.begin(), emitters_.end(),
                      [](const Ref<ParticleEmitter>& r) { return r && r->registered_; }));
}

void ParticleRunner::collect(std::vector<const ParticleEmitter*>& out) const {
    for (auto& r : emitters_)
        if (const ParticleEmitter* e = r.get(); e && e->registered_) out.push_back(e);
}

void ParticleRunner::frame(Phase phase) {
    if (phase != Phase::Animation) return;
    World* w = World::current();
    if (!w) return;
    const float dt = w->time().delta;
    // The count is fixed before the loop, so an emitter added during it waits for the next frame.
    // Access by index stays valid if the vector grows.
    const size_t n = emitters_.size();
    for (size_t i = 0; i < n; ++i)
        if (ParticleEmitter* e = emitters_[i].get(); e && e->registered_) e->simulate(dt);
    // Drops destroyed emitters along with disabled ones; a disabled emitter is listed again by its
    // next onEnable.
    std::erase_if(emitters_, [](const Ref<ParticleEmitter>& r) { return !r || !r->registered_; });
}

void registerParticleTypes() {
    Types::add<ParticleEmitter>("ParticleEmitter")
        .field("duration", &ParticleEmitter::duration)
        .field("loop", &ParticleEmitter::loop)
        .field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("rate", &ParticleEmitter::rate)
        .field("bursts", &ParticleEmitter::bursts)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("startSpeed", &ParticleEmitter::startSpeed)
        .field("speedSpread", &ParticleEmitter::speedSpread)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("spin", &ParticleEmitter::spin)
        .field("gravity", &ParticleEmitter::gravity)
        .field("sprite", &ParticleEmitter::sprite)
        .field("sortingLayer", &ParticleEmitter::sortingLayer)
        .field("sortingOrder", &ParticleEmitter::sortingOrder)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("seed", &ParticleEmitter::seed);
}

}  // namespace eng
