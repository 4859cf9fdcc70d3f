#include <gtest/gtest.h>

#include "platform/scene/LifecycleRecorder.h"
#include "platform/scene/LookupStamp.h"

#include <random>

using Journal = std::vector<std::string>;

namespace {

class Probe : public Behaviour {};
class DerivedProbe : public Probe {};
class Other : public Behaviour {};

// The walk the lists stand in for.
std::vector<Probe*> WalkProbes(Engine& engine, bool includeDisabled)
{
    return engine.FindAll<Probe>({}, [&](const Probe& p) { return includeDisabled || p.enabled(); });
}

std::vector<Probe*> Listed(Engine& engine, bool includeDisabled)
{
    std::vector<Probe*> out;
    for (const ComponentList::Entry& e : engine.lists().Of<Probe>(includeDisabled).Ordered())
        out.push_back(static_cast<Probe*>(e.typed));
    return out;
}

// A list of two kinds: every entry names the first of the kinds its component is, and points at
// the component as that kind; the list holds as many as the two walks find.
void ExpectKindsOfEntries(Engine& engine)
{
    const auto& entries = engine.lists().OfAny<Other, Probe>().Ordered();
    for (const ComponentList::Entry& e : entries) {
        ASSERT_TRUE(e.kind == 0 || e.kind == 1);
        if (e.kind == 0) EXPECT_EQ(e.typed, static_cast<void*>(dynamic_cast<Other*>(e.component)));
        else EXPECT_EQ(e.typed, static_cast<void*>(dynamic_cast<Probe*>(e.component)));
    }
    const auto others = engine.FindAll<Other>({}, [](const Other& o) { return o.enabled(); });
    EXPECT_EQ(entries.size(), others.size() + WalkProbes(engine, false).size());
}

bool ActiveByWalk(const GameObject& o)
{
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

} // namespace

// Random changes of every kind; after each, the lists hold what a walk finds, in the same order,
// and every object's activeInHierarchy agrees with its parents' flags.
TEST_F(EngineTest, ListsAndActivityFollowEveryKindOfChange)
{
    engine.scenes().AddBuiltScene("Extra", [](const BuildScene&, LoadedScene& scene) {
        auto root = std::make_unique<GameObject>("ExtraRoot");
        root->AttachComponent(std::make_unique<Probe>(), false);
        GameObject* off = GameObject::Create("Off", root.get());
        off->AttachComponent(std::make_unique<DerivedProbe>(), false);
        off->SetActive(false);
        scene.AddRoot(std::move(root));
        return GameError();
    });
    // Made before anything exists, so every change below goes through the bookkeeping.
    EXPECT_TRUE(Listed(engine, false).empty());
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Handle<GameObject>> objects;
    auto live = [&] {
        std::vector<GameObject*> out;
        for (auto& h : objects)
            if (GameObject* o = h.Get()) out.push_back(o);
        return out;
    };
    for (int step = 0; step < 600; ++step) {
        const std::vector<GameObject*> pool = live();
        GameObject* some = pool.empty() ? nullptr : pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
        GameObject* other = pool.empty() ? nullptr : pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
        switch (pool.size() < 4 ? 0 : pick(11)) {
        case 0: objects.emplace_back(some && pick(2) ? GameObject::Create("O", some) : GameObject::Create("O")); break;
        case 1: some->SetActive(!some->activeSelf()); break;
        case 2: some->SetParent(pick(3) ? other : nullptr, false, pick(2) ? 0 : -1); break;
        case 3:
            if (pick(2)) some->AddComponent<Probe>();
            else some->AddComponent<DerivedProbe>();
            if (pick(3) == 0) some->AddComponent<Other>();
            break;
        case 4:
            if (auto probes = some->GetComponents<Probe>(); !probes.empty()) probes.front()->SetEnabled(!probes.front()->enabled());
            break;
        case 5:
            if (auto* p = some->GetComponent<Probe>()) engine.DestroyImmediate(p);
            break;
        case 6: engine.DestroyImmediate(some); break;
        case 7: some->SetSiblingIndex(pick(3)); break;
        case 8: engine.DontDestroyOnLoad(some); break;
        case 9:
            if (engine.scenes().FindLoaded("Extra")) engine.scenes().UnloadNow(engine.scenes().FindLoaded("Extra"));
            else engine.scenes().LoadNow("Extra", LoadSceneMode::Additive);
            break;
        case 10: engine.Frame(); break;
        }
        ASSERT_EQ(Listed(engine, false), WalkProbes(engine, false)) << "step " << step;
        ASSERT_EQ(Listed(engine, true), WalkProbes(engine, true)) << "step " << step;
        ExpectKindsOfEntries(engine);
        engine.ForEachObject(true, [&](GameObject& o) { ASSERT_EQ(o.activeInHierarchy(), ActiveByWalk(o)) << o.Path(); });
    }
}

// What a callback sees: during OnDisable the switched subtree is already out of the lists, during
// OnEnable of the first component a later one on a newly active object is already in.
TEST_F(EngineTest, ListsChangeBeforeTheCallbacksTheChangeCauses)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* recorder = AddRecorder(parent, "p");
    child->AddComponent<Probe>();
    engine.Frame();

    std::size_t listedDuringDisable = 99;
    recorder->onDisable = [&] { listedDuringDisable = engine.lists().Of<Probe>().size(); };
    parent->SetActive(false);
    recorder->onDisable = nullptr;
    EXPECT_EQ(listedDuringDisable, 0u);
    EXPECT_FALSE(child->activeInHierarchy());

    // Reparented under an inactive object and back.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(engine.lists().Of<Probe>().size(), 1u);
    child->SetParent(off);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(engine.lists().Of<Probe>().empty());
    child->SetParent(parent);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(engine.lists().Of<Probe>().size(), 1u);
}

// Changes made during Update keep the rules of the frame: a component switched on, an object made
// or moved in Update is updated from the next frame; a component destroying itself is not updated
// again; Update order follows the hierarchy as it changes.
TEST_F(EngineTest, UpdateOrderFollowsChangesMadeDuringUpdate)
{
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* third = GameObject::Create("Third");
    auto* a = AddRecorder(first, "a");
    auto* b = AddRecorder(second, "b");
    auto* c = AddRecorder(third, "c");
    b->SetEnabled(false);
    // A plain component with the empty Update sits between them all along.
    second->AddComponent<Other>();
    engine.Frame();
    journal.clear();

    int frame = 0;
    a->onUpdate = [&] {
        if (++frame != 1) return;
        b->SetEnabled(true);
        AddRecorder(GameObject::Create("Made"), "m");
        third->SetSiblingIndex(0);
    };
    int cUpdates = 0;
    c->onUpdate = [&] {
        if (++cUpdates == 2) engine.Destroy(c);
    };
    engine.Frame();
    EXPECT_EQ(Filter(".Update"), (Journal{"a.Update", "c.Update"})) << "b switched on and m made this frame wait";
    journal.clear();
    engine.Frame();
    EXPECT_EQ(Filter(".Update"), (Journal{"c.Update", "a.Update", "b.Update", "m.Update"})) << "third moved to the front";
    EXPECT_EQ(Filter("c.OnDestroy"), (Journal{"c.OnDestroy"})) << "at the end of the frame it asked in";
    journal.clear();
    engine.Frame();
    EXPECT_EQ(Filter(".Update"), (Journal{"a.Update", "b.Update", "m.Update"})) << "c destroyed itself";
}

// A failed lookup is remembered until the structure changes, then found.
TEST_F(EngineTest, RememberedMissHoldsUntilTheScenesChange)
{
    LookupStamp miss;
    EXPECT_FALSE(miss.Holds());
    miss.Take();
    EXPECT_TRUE(miss.Holds());
    engine.Frame();
    EXPECT_TRUE(miss.Holds()) << "a frame alone changes nothing";

    GameObject* layers = GameObject::Create("Layers");
    EXPECT_FALSE(miss.Holds()) << "an object was made";
    miss.Take();
    layers->SetName("GameLayers");
    EXPECT_FALSE(miss.Holds()) << "renamed";
    miss.Take();
    layers->AddComponent<Other>()->SetEnabled(false);
    EXPECT_FALSE(miss.Holds()) << "a component added";
    EXPECT_NE(engine.FindFirst<Other>({.name = "GameLayers"}), nullptr);
    miss.Take();
    for (auto change : std::vector<std::function<void()>>{[&] { layers->SetTag("Layers"); },
                                                          [&] { layers->SetActive(false); },
                                                          [&] { layers->SetParent(GameObject::Create("Holder")); },
                                                          [&] { engine.DestroyImmediate(layers); }}) {
        change();
        EXPECT_FALSE(miss.Holds());
        miss.Take();
    }
    {
        Engine another;
        EXPECT_FALSE(miss.Holds()) << "noted in another run";
    }
}
