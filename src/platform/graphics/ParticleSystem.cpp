/*
 * Runs a fixed pool of particles that are reused rather than added or removed. Play seeds the
 * random source and fills the pool with particles of staggered ages; Update then passes the
 * frame's time to Simulate, which ages and moves each one and calls Birth again when its life is
 * over. Stop only ends the rebirths, through playing_. AlphaOf works out the fade from the age
 * when a particle is drawn.
 */
#include "platform/graphics/ParticleSystem.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>

namespace {

constexpr int kMostParticles = 2000;

} // namespace

HUSH_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(FieldTable<ParticleSystem>& t)
{
    t.Field("maxParticles", &ParticleSystem::maxParticles, FieldRange{0.0, kMostParticles, false, ""});
    t.Field("startLifetime", &ParticleSystem::startLifetime, FieldRange{0.0, 600.0, true, " seconds"});
    t.Field("velocityMin", &ParticleSystem::velocityMin);
    t.Field("velocityMax", &ParticleSystem::velocityMax);
    t.Field("sizeMin", &ParticleSystem::sizeMin, ContentRanges::kWorldSize);
    t.Field("sizeMax", &ParticleSystem::sizeMax, ContentRanges::kWorldSize);
    t.Field("shapeSize", &ParticleSystem::shapeSize);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("fadeShare", &ParticleSystem::fadeShare, FieldRange{0.0, 0.5, false, ""});
    t.Field("seed", &ParticleSystem::seed);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
}

void ParticleSystem::Awake()
{
    if (playOnAwake) Play();
}

void ParticleSystem::Update()
{
    const TimeState& time = SceneRuntime::Current()->time();
    Simulate(time.deltaTime);
}

void ParticleSystem::Birth(Particle& p, float age)
{
    const Vector3 centre = transform().position();
    // The place is in world units and fixed at birth, so moving the object later does not drag
    // living particles along.
    p.position = {centre.x + random_.Range(-0.5f, 0.5f) * shapeSize.x, centre.y + random_.Range(-0.5f, 0.5f) * shapeSize.y};
    p.velocity = {random_.Range(velocityMin.x, velocityMax.x), random_.Range(velocityMin.y, velocityMax.y)};
    p.size = random_.Range(sizeMin, sizeMax);
    p.age = 0.0f;
    p.alive = true;
    // Born earlier: moved on as far as that age takes it.
    if (age > 0.0f) {
        // Position must be moved before velocity changes, because the formula needs the starting
        // velocity. From rest with gravity -2 and age 3, the particle has fallen 9 units and moves
        // at -6.
        p.position = p.position + p.velocity * age + gravity * (0.5f * age * age);
        p.velocity = p.velocity + gravity * age;
        p.age = age;
    }
}

void ParticleSystem::Play()
{
    // Seeding before the births makes each Play with the same seed start from the same random
    // sequence.
    random_.Seed(static_cast<std::uint32_t>(seed));
    const int count = std::clamp(maxParticles, 0, kMostParticles);
    particles_.assign(static_cast<std::size_t>(count), Particle{});
    const float life = std::max(startLifetime, 0.001f);
    // With 4 particles and a life of 4 seconds the ages are 0, 1, 2 and 3, so one is reborn each
    // second instead of all together.
    for (int i = 0; i < count; ++i) Birth(particles_[static_cast<std::size_t>(i)], life * static_cast<float>(i) / static_cast<float>(count));
    playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear()
{
    // Simulate skips dead particles, so none comes back until Play fills the pool again.
    for (Particle& p : particles_) p.alive = false;
}

int ParticleSystem::aliveCount() const
{
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void ParticleSystem::Simulate(float dt)
{
    // Written as a negation so that a NaN step is turned away too.
    if (!(dt > 0.0f)) return;
    const float life = std::max(startLifetime, 0.001f);
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= life) {
            if (!playing_) {
                p.alive = false;
                continue;
            }
            // Born again, as far into the new life as the old one overran (at most one life).
            Birth(p, std::min(p.age - life, life));
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
}

float ParticleSystem::AlphaOf(const Particle& p) const
{
    if (!p.alive) return 0.0f;
    const float life = std::max(startLifetime, 0.001f);
    const float fade = std::clamp(fadeShare, 0.0f, 0.5f) * life;
    // Without a fade the particle is fully opaque, and the divisions below would be by zero.
    if (fade <= 0.0f) return 1.0f;
    const float in = p.age / fade, out = (life - p.age) / fade;
    // The nearer end of life decides: with a life of 4 and a fade of 1 second, age 0.5 gives 0.5,
    // age 2 gives 1 and age 3.8 gives 0.2.
    return Mathf::Clamp01(std::min(in, out));
}
