// A simple particle emitter. It simulates its particles in world space and
// exposes them (position, size, colour, rotation) with its sprite and sorting
// for the renderer to draw; it draws nothing itself.
//
// Emission: `rate` particles a second plus `bursts` at given times of each
// `duration`-long cycle; cycles repeat while `loop`. Each particle leaves at
// `startSpeed` (± `speedSpread`) in `direction` degrees (0 = +x, 90 = up,
// turned with the emitter) ± half of `spread`, lives `lifetime` seconds and
// goes from startSize/startColor to endSize/endColor over its life.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace eng {

struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void describe(Fields<ParticleBurst>& f) {
        f.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color color;
};

class ParticleEmitter : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;
    float startSpeed = 2;
    float speedSpread = 0;
    float direction = 90;
    float spread = 30;
    float startSize = 0.2f, endSize = 0;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    float spin = 0;  // degrees a second
    Vec2 gravity;
    std::string sprite;  // a sprite path for the renderer
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    int maxParticles = 1000;
    std::uint32_t seed = 1;

    ~ParticleEmitter() override;

    void play();  // starts a new cycle from 0
    // Stops emitting; the particles out there live on unless `clear`.
    void stop(bool clear = false);
    // Playing from play() until stop(), or until a run without loop ended and
    // its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return !particles_.empty(); }
    void emit(int count);
    void clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float cycleTime() const { return time_; }

    // "PlayParticles", "StopParticles", "EmitParticles" (an int count), for
    // animation events and messages.
    bool receiveMessage(std::string_view name, const std::any& arg) override;

    // Advances by `dt` seconds (the frame does this for enabled emitters).
    void simulate(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ParticleRunner;
    float random01();
    void spawn(const Vec3& origin, float baseAngle);

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false, played_ = false;
    float time_ = 0, carry_ = 0;
    bool freshCycle_ = false;
    std::uint32_t state_ = 0;
    bool registered_ = false;
};

class ParticleRunner final : public System {
public:
    static ParticleRunner& of(World& world);
    void frame(Phase phase) override;
    void add(ParticleEmitter& e);
    size_t count() const;
    // The enabled emitters, in the order they were enabled (the renderer).
    void collect(std::vector<const ParticleEmitter*>& out) const;

private:
    std::vector<Ref<ParticleEmitter>> emitters_;
};

void registerParticleTypes();

}  // namespace eng
