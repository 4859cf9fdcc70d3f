#pragma once

// A small particle system: dust, rain or steam in a box around its object. It keeps a fixed pool
// of particles, each living startLifetime seconds and born again in the box when it dies, with
// births spread evenly over a lifetime, so a playing system always shows the same number of
// particles and draws the same calls every frame. Particles move in world units by their velocity
// and gravity in game time (nothing moves at time scale 0), fade in over the first and out over the
// last fadeShare of their life, and are drawn by the ParticleSystemRenderer on the same object.
// Each system has its own random source, seeded from seed when it plays, so a run repeats.

#include "platform/base/RandomSource.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <vector>

class ParticleSystem : public Behaviour {
public:
    int maxParticles = 30;
    float startLifetime = 4.0f;
    Vector2 velocityMin = {-0.1f, -0.1f};
    Vector2 velocityMax = {0.1f, 0.1f};
    float sizeMin = 0.05f;
    float sizeMax = 0.1f;
    // The box particles are born in, centred on the object, in world units.
    Vector2 shapeSize = {4.0f, 3.0f};
    Vector2 gravity = {0.0f, 0.0f};
    Color startColor = Color::white();
    float fadeShare = 0.25f;
    int seed = 1;
    bool playOnAwake = true;

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float size = 0.0f;
        float age = 0.0f;
        bool alive = false;
    };

    void Awake() override;
    void Update() override;

    // Fills the pool as if it had played a whole lifetime already.
    void Play();
    // No more births; the living particles live out their life.
    void Stop();
    // Every particle gone at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Advances every particle by dt seconds (nothing for dt of 0 or less).
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    int aliveCount() const;
    // The particle's own alpha (0 to 1) by its age.
    float AlphaOf(const Particle& p) const;

    static void Describe(FieldTable<ParticleSystem>& t);

private:
    void Birth(Particle& p, float age);

    std::vector<Particle> particles_;
    RandomSource random_;
    bool playing_ = false;
};
