// Engine lookups: FindFirst and FindAll by component type (class, base class, interface), tag,
// name and the include-inactive flag, in engine order across the persistent and loaded scenes.

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Labelled : public Behaviour {
public:
    explicit Labelled(std::string label_) : label(std::move(label_)) {}
    std::string label;
};
// Stands outside the component classes, as an interface would. The virtual destructor makes it
// polymorphic, which dynamic_cast needs to get from a Marked pointer to the Labelled part of the
// same object.
struct Marked {
    virtual ~Marked() = default;
};
class Special : public Labelled, public Marked {
public:
    using Labelled::Labelled;
};
// Sits before D1 on the door in scene A, so lookups by other types have to step over it.
class Unused : public Behaviour {};

// A given parent wins and the scene argument is then ignored, so callers making a child pass
// nullptr for the scene.
GameObject* Make(const std::string& name, const std::string& tag, LoadedScene* scene, GameObject* parent = nullptr)
{
    GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name, scene);
    o->SetTag(tag);
    return o;
}

// persistent: Keeper[Player]{K}
// A:          Root{R}  > Door[Door]{Unused, D1 (Special), D2}
//             Shed (inactive) > Lamp[Door]{L}
// B:          Door[Door]{B1, B2 (Special)}
class ObjectQueryTest : public ::testing::Test {
protected:
    // Both scenes are built empty and filled here. The expected results rely on A being loaded
    // before B. Keeper starts in A and is then moved to the persistent scene, which puts K ahead
    // of everything else.
    ObjectQueryTest()
    {
        for (const char* name : {"A", "B"})
            engine.scenes().AddBuiltScene(name, [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("A", LoadSceneMode::Single);
        engine.scenes().LoadNow("B", LoadSceneMode::Additive);
        LoadedScene* a = engine.scenes().FindLoaded("A");
        LoadedScene* b = engine.scenes().FindLoaded("B");

        GameObject* keeper = Make("Keeper", "Player", a);
        keeper->AddComponent<Labelled>("K");
        engine.DontDestroyOnLoad(keeper);
        GameObject* root = Make("Root", "Untagged", a);
        root->AddComponent<Labelled>("R");
        GameObject* door = Make("Door", "Door", nullptr, root);
        door->AddComponent<Unused>();
        door->AddComponent<Special>("D1");
        door->AddComponent<Labelled>("D2");
        GameObject* shed = Make("Shed", "Untagged", a);
        // Only Shed's own flag is switched off; Lamp is left out of plain queries because of its
        // parent.
        shed->SetActive(false);
        Make("Lamp", "Door", nullptr, shed)->AddComponent<Labelled>("L");
        GameObject* doorB = Make("Door", "Door", b);
        doorB->AddComponent<Labelled>("B1");
        doorB->AddComponent<Special>("B2");
    }

    // Turns hits into labels in the order found; static, so that lambdas without captures can call
    // it.
    static std::vector<std::string> Labels(const std::vector<Labelled*>& found)
    {
        std::vector<std::string> out;
        for (const Labelled* l : found) out.push_back(l->label);
        return out;
    }
    // The scene name in front tells apart objects of the same name, as in A:Root/Door and B:Door.
    static std::vector<std::string> Places(const std::vector<GameObject*>& found)
    {
        std::vector<std::string> out;
        for (const GameObject* o : found) out.push_back(o->scene()->name() + ":" + o->Path());
        return out;
    }

    Engine engine;
};

TEST_F(ObjectQueryTest, FindAllMatchesTypeTagNameAndActivityInEngineOrder)
{
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(Engine&)> find;
        std::vector<std::string> expected;
    };
    // The queries take the engine as a parameter, so their lambdas need no captures. Expected
    // lists run through the persistent scene, then A, then B, and down the hierarchy within a
    // scene. Tag and name must both match one object: Player is on Keeper and the name Door is on
    // others, so asking for the two together finds nothing.
    const Case cases[] = {
        {"every component of a class and its subclasses",
         [](Engine& e) { return Labels(e.FindAll<Labelled>()); },
         {"K", "R", "D1", "D2", "B1", "B2"}},
        {"by interface", [](Engine& e) {
             std::vector<Labelled*> out;
             for (Marked* m : e.FindAll<Marked>()) out.push_back(dynamic_cast<Labelled*>(m));
             return Labels(out);
         }, {"D1", "B2"}},
        {"by tag", [](Engine& e) { return Labels(e.FindAll<Labelled>({.tag = "Door"})); }, {"D1", "D2", "B1", "B2"}},
        {"by tag, inactive included",
         [](Engine& e) { return Labels(e.FindAll<Labelled>({.tag = "Door", .includeInactive = true})); },
         {"D1", "D2", "L", "B1", "B2"}},
        {"by name", [](Engine& e) { return Labels(e.FindAll<Labelled>({.name = "Keeper"})); }, {"K"}},
        {"by name under an inactive parent", [](Engine& e) { return Labels(e.FindAll<Labelled>({.name = "Lamp"})); }, {}},
        {"by tag and name", [](Engine& e) { return Labels(e.FindAll<Labelled>({.tag = "Player", .name = "Door"})); }, {}},
        {"with a filter", [](Engine& e) {
             // Two characters leave out K and R; L is already left out as inactive.
             return Labels(e.FindAll<Labelled>({}, [](const Labelled& l) { return l.label.size() == 2; }));
         }, {"D1", "D2", "B1", "B2"}},
        {"objects by name", [](Engine& e) { return Places(e.FindAll<GameObject>({.name = "Door"})); },
         {"A:Root/Door", "B:Door"}},
        {"objects, inactive included", [](Engine& e) {
             // Lamp falls between the two doors because Shed follows Root in A.
             return Places(e.FindAll<GameObject>({.tag = "Door", .includeInactive = true}));
         }, {"A:Root/Door", "A:Shed/Lamp", "B:Door"}},
        {"persistent scene first", [](Engine& e) { return Places(e.FindAll<GameObject>({.tag = "Player"})); },
         {"DontDestroyOnLoad:Keeper"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.find(engine), c.expected) << c.what;
}

TEST_F(ObjectQueryTest, FindFirstGivesTheFirstHitAndStopsThere)
{
    EXPECT_EQ(engine.FindFirst<Labelled>()->label, "K");
    EXPECT_EQ(engine.FindFirst<Labelled>({.tag = "Door"})->label, "D1") << "component order on one object";
    EXPECT_EQ(dynamic_cast<Labelled*>(engine.FindFirst<Marked>({.name = "Door"}))->label, "D1");
    EXPECT_EQ(engine.FindFirst<Special>({.tag = "Door"})->label, "D1") << "scene A before scene B";
    EXPECT_EQ(engine.FindFirst<Labelled>({.name = "Lamp", .includeInactive = true})->label, "L");
    EXPECT_EQ(engine.FindFirst<GameObject>({.tag = "Door"})->Path(), "Root/Door");
    EXPECT_EQ(engine.FindFirst<Labelled>({.name = "Lamp"}), nullptr);
    // An Unused does exist, but on the door and not on the object tagged Player: type and tag have
    // to meet on one object.
    EXPECT_EQ(engine.FindFirst<Unused>({.tag = "Player"}), nullptr);
    EXPECT_EQ(engine.FindFirst<GameObject>({.name = "Nobody"}), nullptr);

    std::vector<std::string> seen;
    // The filter notes each component it is asked about. K, R and D1 are refused, D2 is taken, and
    // B1 and B2 must not show up in the notes.
    const Labelled* hit = engine.FindFirst<Labelled>({}, [&](const Labelled& l) {
        seen.push_back(l.label);
        return l.label == "D2";
    });
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->label, "D2");
    EXPECT_EQ(seen, (std::vector<std::string>{"K", "R", "D1", "D2"})) << "nothing after the hit is looked at";
}

// Uses no fixture, so no scene is loaded: lookups must come back empty instead of failing.
TEST(ObjectQuery, AFreshEngineFindsNothing)
{
    Engine engine;
    EXPECT_EQ(engine.FindFirst<GameObject>(), nullptr);
    EXPECT_TRUE(engine.FindAll<Component>().empty());
}

} // namespace
