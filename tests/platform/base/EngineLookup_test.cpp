/*
 * Checks how an engine finds components and objects across its loaded scenes, and how long its
 * services live. The lookup test registers two scenes with builder lambdas, loads both, and
 * compares each query with the pointers saved while building. Objects of the first scene are
 * expected before those of the second.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/Component.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Not a component type itself, so a search for it must recognise a component that also derives
// from it.
class Marker {
public:
    virtual ~Marker() = default;
};
class Probe : public Behaviour, public Marker {};
class Other : public Behaviour {};

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

// A root object with one optional child, added to scene.
GameObject* AddRoot(LoadedScene& scene, const char* name, const char* tag)
{
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    // Taken before the move, since the scene owns the object afterwards and the unique_ptr is
    // empty.
    GameObject* raw = root.get();
    scene.AddRoot(std::move(root));
    return raw;
}

} // namespace

TEST(EngineLookup, FindsByTypeTagNameAndActivityInWalkOrderAndStopsEarly)
{
    Engine engine;
    GameObject *a = nullptr, *hidden = nullptr, *c = nullptr;
    Probe *pb = nullptr, *ph = nullptr, *pc = nullptr;
    engine.scenes().AddBuiltScene("First", [&](const BuildScene&, LoadedScene& scene) {
        a = AddRoot(scene, "A", "Hub");
        a->AddComponent<Other>();
        // B is a child of A, so finding it needs a walk below the root objects.
        pb = GameObject::Create("B", a)->AddComponent<Probe>();
        return GameError();
    });
    engine.scenes().AddBuiltScene("Second", [&](const BuildScene&, LoadedScene& scene) {
        hidden = AddRoot(scene, "Hidden", "Hub");
        ph = hidden->AddComponent<Probe>();
        hidden->SetActive(false);
        c = AddRoot(scene, "C", "Hub");
        pc = c->AddComponent<Probe>();
        return GameError();
    });
    // The lambdas fill the pointers above during these loads. Additive keeps the first scene in
    // place when the second comes in.
    ASSERT_FALSE(engine.scenes().LoadNow("First", LoadSceneMode::Additive));
    ASSERT_FALSE(engine.scenes().LoadNow("Second", LoadSceneMode::Additive));

    EXPECT_EQ(engine.FindFirst<Probe>(), pb);
    EXPECT_EQ(engine.FindFirst<Marker>(), static_cast<Marker*>(pb)); // through an interface
    // A has the tag but no Probe of its own, and its child B lacks the tag, so the search passes
    // both before it skips Hidden and reaches C.
    EXPECT_EQ(engine.FindFirst<Probe>(ObjectQuery::ByTag("Hub")), pc); // the inactive one is skipped
    EXPECT_EQ(engine.FindFirst<Probe>(ObjectQuery::ByTag("Hub", true)), ph);
    EXPECT_EQ(engine.FindFirst<Probe>(ObjectQuery::ByName("C")), pc);
    EXPECT_EQ(engine.FindFirst<Probe>(ObjectQuery::ByName("Nobody")), nullptr);
    EXPECT_EQ(engine.FindAll<Probe>(), (std::vector<Probe*>{pb, pc}));
    EXPECT_EQ(engine.FindAll<Probe>(ObjectQuery::Any(true)), (std::vector<Probe*>{pb, ph, pc}));
    EXPECT_EQ(engine.FindFirst<GameObject>(ObjectQuery::ByTag("Hub")), a);
}

TEST(EngineLookup, ServicesAreMadeOnceAndGoWithTheirEngine)
{
    {
        Engine engine;
        EXPECT_EQ(engine.services().Find<Counted>(), nullptr);
        Counted& made = engine.services().Get<Counted>();
        // The same address and a count of one show that the second Get reuses the first object.
        EXPECT_EQ(&engine.services().Get<Counted>(), &made);
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
    Engine fresh;
    EXPECT_EQ(fresh.services().Find<Counted>(), nullptr);
}
