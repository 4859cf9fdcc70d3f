/*
 * Loads a complete scene from files and compares the built objects with what the JSON says, then
 * checks that a faulty scene is turned away without disturbing the loaded one. The JSON texts
 * build on each other: the scene places the door prefab twice, and the door holds a knob prefab.
 * The fixture writes them with the sprite and text they name and installs the build list, which
 * has to happen before a test loads a scene by name. The log is captured so that messages can be
 * expected or ruled out.
 */
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

// The ids "handle" and "knob" are local to this prefab, so two doors can stand in one scene
// without a clash. The nested entry replaces the knob prefab's code of 7 with 8 and leaves its
// title alone; the empty path means the root of the nested instance.
const char* const kDoorPrefab = R"({
  "name": "Door", "id": "root",
  "components": [ {"type": "TestGuarded", "fields": {"level": 1, "handle": {"ref": "handle"}, "knob": {"ref": "knob"}}} ],
  "children": [
    {"id": "handle", "name": "Handle", "components": [ {"type": "TestReceiver", "fields": {"title": "door"}} ],
     "children": [ {"prefab": "prefabs/Knob.json", "id": "knob",
                    "overrides": [ {"path": "", "component": "TestReceiver", "fields": {"code": 8}} ]} ]}
  ]
})";

const char* const kKnobPrefab = R"({"name": "Knob", "components": [ {"type": "TestReceiver", "fields": {"title": "knob", "code": 7}} ]})";

// The moods list mixes names and numbers: "Panic", 0 and 5 become Panic, Calm and Alert. Override
// paths go by the prefab's names, so "Handle" still finds its object in door1 after the first
// override has renamed it Grip. door2 gives no name and stays Door. An index counts from 0 among
// components of the type, so index 1 on "recv" is the second TestReceiver.
const char* const kGoodScene = R"({ "objects": [
  { "id": "hub", "name": "Hub", "tag": "MainGameObject", "position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 2, 1],
    "components": [ { "type": "TestEverything", "fields": {
        "flag": true, "count": -7, "small": 255, "speed": 0.1, "precise": 0.1, "label": "h\u00e9llo",
        "mood": "Alert", "moods": ["Panic", 0, 5],
        "offset": [1.5, -2], "place": [1, 2, 3], "cell": [4, -5], "tint": "#FF800080", "area": [0, 0, 10, 5],
        "box": {"center": [1, 1, 0], "size": [2, 4, 0]},
        "steps": [ {"label": "a", "weight": 2, "points": [[0, 0], [1, 1]]}, {"label": "b"} ],
        "maybe": 3, "switches": [true, false, true],
        "other": {"ref": "side"}, "receiver": {"ref": "recv"}, "second": {"ref": "recv", "type": "TestReceiver", "index": 1},
        "target": {"ref": "recv"}, "crowd": [{"ref": "side"}, null, {"ref": "hub"}],
        "sprite": "sprites/door.png", "notes": "texts/notes.txt", "spawn": "prefabs/Knob.json",
        "layer": 4,
        "onClick": [ {"target": {"ref": "recv"}, "method": "SetLevel", "arg": 3},
                     {"target": {"ref": "recv", "type": "TestReceiver", "index": 1}, "method": "SetMood", "arg": "Panic"},
                     {"target": {"ref": "recv"}, "method": "Take", "arg": {"ref": "hub"}},
                     {"target": {"ref": "hub"}, "method": "Shift", "arg": 2},
                     {"target": {"ref": "side", "type": "GameObject"}, "method": "SetActive", "arg": true} ],
        "onSlide": {"target": {"ref": "recv"}, "method": "Slide"} } } ],
    "children": [
      {"id": "side", "name": "Side", "active": false},
      {"id": "recv", "name": "Receiver", "components": [
          {"type": "TestReceiver", "fields": {"title": "first", "code": 1}},
          {"type": "TestReceiver", "enabled": false, "fields": {"title": "second", "code": 2}} ]},
      {"name": "Third"} ] },
  { "prefab": "prefabs/Door.json", "id": "door1", "name": "FrontDoor", "position": [3, 0, 0],
    "overrides": [ {"path": "Handle", "name": "Grip", "active": false},
                   {"path": "", "component": "TestGuarded", "fields": {"level": 9}},
                   {"path": "Handle", "component": "TestReceiver", "fields": {"title": "front"}} ] },
  { "prefab": "prefabs/Door.json", "id": "door2" }
]})";

class SceneLoaderTest : public ContentTest {
protected:
    void WriteGoodContent()
    {
        Write("build.json", R"({"scenes": ["Good", "Bad"]})");
        Write("scenes/Good.json", kGoodScene);
        Write("scenes/Bad.json", R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchType"}]}]})");
        Write("prefabs/Door.json", kDoorPrefab);
        Write("prefabs/Knob.json", kKnobPrefab);
        Write("sprites/door.png", "not really an image; only its existence is checked here");
        Write("texts/notes.txt", "hello notes");
        // A result that tests true means failure, as with LoadNow below. The assertion leaves only
        // this helper when it fails; the calling test still goes on.
        ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    }
    // Lists direct children only, in order, so that one comparison covers their count, order and
    // names.
    static std::vector<std::string> ChildNames(const GameObject* o)
    {
        std::vector<std::string> names;
        for (int i = 0; i < o->childCount(); ++i) names.push_back(o->GetChild(i)->name());
        return names;
    }
};

TEST_F(SceneLoaderTest, BuildsEveryFieldKindReferenceAndPrefab)
{
    WriteGoodContent();
    // Made before the load, so the check for an empty log at the end covers the load as well as
    // the binding calls.
    LogCapture log;
    ASSERT_FALSE(engine.scenes().LoadNow("Good", LoadSceneMode::Single)) << (log.lines().empty() ? "" : log.lines()[0].text);
    Scene scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene.name(), "Good");
    EXPECT_EQ(scene.path(), "scenes/Good.json");

    const auto roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Hub");
    EXPECT_EQ(roots[1]->name(), "FrontDoor");
    EXPECT_EQ(roots[2]->name(), "Door");
    GameObject* hub = roots[0];
    EXPECT_EQ(ChildNames(hub), (std::vector<std::string>{"Side", "Receiver", "Third"}));
    EXPECT_EQ(hub->tag(), "MainGameObject");
    EXPECT_EQ(hub->transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(hub->transform().localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(hub->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_FALSE(hub->Find("Side")->activeSelf());

    auto* all = hub->GetComponent<TestEverything>();
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -7);
    EXPECT_EQ(all->small, 255);
    // An exact comparison works here, because 0.1 narrowed to float is 0.1f; precise is compared
    // with the double value instead.
    EXPECT_EQ(all->speed, 0.1f);
    EXPECT_EQ(all->precise, 0.1);
    // The JSON escape for the accented letter arrives as its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(all->label, "h\xc3\xa9llo");
    EXPECT_EQ(all->mood, TestMood::Alert);
    EXPECT_EQ(all->moods, (std::vector<TestMood>{TestMood::Panic, TestMood::Calm, TestMood::Alert}));
    EXPECT_EQ(all->offset, Vector2(1.5f, -2));
    EXPECT_EQ(all->place, Vector3(1, 2, 3));
    EXPECT_EQ(all->cell, (Vector2Int{4, -5}));
    // The hex digits are read in pairs as red, green, blue and alpha: FF gives 1, 80 gives 128 /
    // 255, 00 gives 0, and the last 80 is the alpha.
    EXPECT_EQ(all->tint, Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(all->area, Rect(0, 0, 10, 5));
    EXPECT_EQ(all->box.center, Vector3(1, 1, 0));
    EXPECT_EQ(all->box.size(), Vector3(2, 4, 0));
    ASSERT_EQ(all->steps.size(), 2u);
    EXPECT_EQ(all->steps[0].label, "a");
    EXPECT_EQ(all->steps[0].points.size(), 2u);
    EXPECT_EQ(all->steps[1].weight, 0);
    EXPECT_EQ(all->maybe, 3);
    EXPECT_EQ(all->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(all->layer, 4) << "fields of a base class described for every derived type";

    GameObject* recv = hub->Find("Receiver");
    const auto receivers = recv->GetComponents<TestReceiver>();
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_EQ(receivers[0]->title, "first") << "fields of a base class that describes itself only";
    EXPECT_TRUE(receivers[0]->enabled());
    EXPECT_FALSE(receivers[1]->enabled());
    EXPECT_EQ(all->other.Get(), hub->Find("Side"));
    EXPECT_EQ(all->receiver.Get(), receivers[0]);
    EXPECT_EQ(all->second.Get(), receivers[1]);
    EXPECT_EQ(all->target.Get(), static_cast<ITestTarget*>(receivers[0])) << "a reference through an interface";
    ASSERT_EQ(all->crowd.size(), 3u);
    EXPECT_EQ(all->crowd[0].Get(), hub->Find("Side"));
    EXPECT_FALSE(all->crowd[1]);
    EXPECT_EQ(all->crowd[2].Get(), hub);
    EXPECT_EQ(all->sprite.path(), "sprites/door.png");
    EXPECT_EQ(all->sprite.name(), "door");
    EXPECT_EQ(all->notes.text(), "hello notes");
    EXPECT_EQ(all->spawn.path(), "prefabs/Knob.json");
    EXPECT_EQ(receivers[0]->awakes, 1) << "the scene manager ran the lifecycle after the build";

    // Two instances of one prefab: each one's references stay inside it.
    GameObject* front = roots[1];
    GameObject* back = roots[2];
    EXPECT_EQ(front->transform().localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(ChildNames(front), (std::vector<std::string>{"Grip"}));
    GameObject* grip = front->Find("Grip");
    EXPECT_FALSE(grip->activeSelf());
    EXPECT_EQ(grip->GetComponent<TestReceiver>()->title, "front");
    auto* frontGuard = front->GetComponent<TestGuarded>();
    auto* backGuard = back->GetComponent<TestGuarded>();
    EXPECT_EQ(frontGuard->level, 9);
    EXPECT_EQ(backGuard->level, 1);
    // The reference goes by the id "handle", so it still resolves after the override has changed
    // the object's name to Grip.
    EXPECT_EQ(frontGuard->handle.Get(), grip);
    EXPECT_EQ(backGuard->handle.Get(), back->Find("Handle"));
    ASSERT_NE(grip->Find("Knob"), nullptr);
    EXPECT_EQ(frontGuard->knob.Get(), grip->Find("Knob")->GetComponent<TestReceiver>());
    EXPECT_EQ(backGuard->knob.Get(), back->Find("Handle/Knob")->GetComponent<TestReceiver>());
    EXPECT_EQ(backGuard->knob->code, 8) << "the nested prefab's override";
    EXPECT_EQ(backGuard->knob->title, "knob");

    // Runs the five authored calls. Shift with 2 takes layer from 4 to 6, so the check for 4 above
    // has to come before this line; Side was authored inactive, and SetActive turns it on.
    InvokeAll(all->onClick);
    EXPECT_EQ(receivers[0]->level, 3);
    EXPECT_EQ(receivers[1]->mood, TestMood::Panic);
    EXPECT_EQ(receivers[0]->taken, hub);
    EXPECT_EQ(all->layer, 6);
    EXPECT_TRUE(hub->Find("Side")->activeSelf());
    all->onSlide.Invoke(0.25f);
    EXPECT_EQ(receivers[0]->slid, 0.25f) << "a binding without an authored argument takes the run-time one";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneLoaderTest, RefusedSceneLeavesThePreviousOneLoadedAndActive)
{
    WriteGoodContent();
    ASSERT_FALSE(engine.scenes().LoadNow("Good", LoadSceneMode::Single));
    // Taken from the good scene before the refused load, so that the check below tells whether Hub
    // outlived it.
    Handle<GameObject> hub(SceneManager::GetActiveScene().GetRootGameObjects()[0]);
    // Started after the good load, so the messages found below come from loading Bad.
    LogCapture log;
    SceneManager::LoadScene("Bad");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(hub);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Bad.json: Broken: unknown component type 'NoSuchType'"));
    // A summary follows the located error; its count is 1 because Bad.json holds a single faulty
    // component.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Bad' was refused: 1 content error"));
}

} // namespace
