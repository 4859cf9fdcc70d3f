/*
 * Follows prefabs from a JSON file to live objects: where a copy lands, which lifecycle calls run
 * and when, and what is left after a refusal. The fixture writes three prefab files, and the
 * journal records calls in order so that whole sequences can be compared. InstantiatePrefab
 * returns the new root object, or null with the reason in the error passed by reference. Awake and
 * OnEnable run inside the call for active objects, while Start waits for the next engine frame.
 */
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

class PrefabTest : public ContentTest {
protected:
    PrefabTest()
    {
        // The journal outlives each test, so entries from an earlier one would break the exact
        // comparisons.
        TestJournal::Calls().clear();
        // The handle refers to "eyes", a child that comes later in the same file. Hidden is
        // inactive, so its journal must stay silent.
        Write("prefabs/Guard.json", R"({"name": "Guard", "components": [
              {"type": "TestJournal", "fields": {"label": "guard"}},
              {"type": "TestGuarded", "fields": {"handle": {"ref": "eyes"}}} ],
            "children": [ {"id": "eyes", "name": "Eyes"},
                          {"name": "Hidden", "active": false, "components": [ {"type": "TestJournal", "fields": {"label": "hidden"}} ]} ]})");
        Write("prefabs/Sleeper.json", R"({"name": "Sleeper", "active": false, "components": [ {"type": "TestJournal", "fields": {"label": "sleeper"}} ]})");
        // Breaks both rules of TestGuarded, with a negative level and no handle. The journal
        // beside it is valid, so a lifecycle call on the refused copy would be recorded.
        Write("prefabs/Broken.json", R"({"name": "Broken", "components": [
              {"type": "TestJournal", "fields": {"label": "broken"}}, {"type": "TestGuarded", "fields": {"level": -2}} ]})");
    }
};

TEST_F(PrefabTest, InstantiationRunsTheLifecycleAndKeepsReferencesInsideEachCopy)
{
    GameObject* parent = GameObject::Create("Level");
    GameError error;
    GameObject* first = InstantiatePrefab("prefabs/Guard.json", parent, error);
    ASSERT_NE(first, nullptr) << error.FullText();
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(first->scene(), parent->scene());
    EXPECT_EQ(TestJournal::Calls(), (std::vector<std::string>{"guard.Awake", "guard.OnEnable"}))
        << "Awake and OnEnable at once, nothing for the inactive child";

    // Without a parent the copy becomes a root object of the active scene.
    GameObject* second = InstantiatePrefab("prefabs/Guard.json", nullptr, error);
    ASSERT_NE(second, nullptr) << error.FullText();
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->scene(), SceneManager::GetActiveScene().get());
    // Both copies carry the id "eyes", so each handle has to resolve within its own copy and not
    // to the first match in the scene.
    EXPECT_EQ(first->GetComponent<TestGuarded>()->handle.Get(), first->Find("Eyes"));
    EXPECT_EQ(second->GetComponent<TestGuarded>()->handle.Get(), second->Find("Eyes"));

    // One frame runs the Start calls of both copies. The hidden child still adds nothing.
    engine.Frame();
    EXPECT_EQ(TestJournal::Calls(), (std::vector<std::string>{"guard.Awake", "guard.OnEnable", "guard.Awake",
                                                              "guard.OnEnable", "guard.Start", "guard.Start"}));
}

TEST_F(PrefabTest, InactivePrefabWaitsForItsFirstActivation)
{
    GameError error;
    GameObject* sleeper = InstantiatePrefab("prefabs/Sleeper.json", nullptr, error);
    ASSERT_NE(sleeper, nullptr) << error.FullText();
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_TRUE(TestJournal::Calls().empty());
    // The first activation runs Awake and then OnEnable before SetActive returns. Start is absent
    // from the list because no frame has run.
    sleeper->SetActive(true);
    EXPECT_EQ(TestJournal::Calls(), (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(PrefabTest, RefusedPrefabLeavesNothingBehind)
{
    // Counted before the attempt, so that a half-built copy left in the scene would show as a
    // difference.
    const int roots = SceneManager::GetActiveScene().rootCount();
    LogCapture log;
    GameError error;
    EXPECT_EQ(InstantiatePrefab("prefabs/Broken.json", nullptr, error), nullptr);
    // The message gives only the count; the two errors themselves are looked up in the log.
    EXPECT_EQ(error.message(), "Prefab 'prefabs/Broken.json' was refused: 2 content errors");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefabs/Broken.json: Broken: TestGuarded.level: must not be negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefabs/Broken.json: Broken: TestGuarded.handle: must be set"));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), roots);
    EXPECT_TRUE(TestJournal::Calls().empty()) << "a refused copy is dropped without any lifecycle call";

    EXPECT_EQ(InstantiatePrefab("prefabs/Absent.json", nullptr, error), nullptr);
    EXPECT_EQ(error.FullText(), "Prefab 'prefabs/Absent.json' was refused: 1 content error: "
                                "prefabs/Absent.json: file 'prefabs/Absent.json' not found");
}

TEST_F(PrefabTest, PrefabFieldInstantiatesItsFile)
{
    // The spawn field is authored as a plain path, relative to the content root like the paths
    // given to InstantiatePrefab.
    Write("scenes/Spawner.json", R"({"objects": [ {"name": "Spawner", "components": [ {"type": "TestEverything", "fields": {"spawn": "prefabs/Sleeper.json"}} ]} ]})");
    Write("build.json", R"({"scenes": ["Spawner"]})");
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    ASSERT_FALSE(engine.scenes().LoadNow("Spawner", LoadSceneMode::Single));
    GameObject* spawner = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    GameError error;
    GameObject* spawned = spawner->GetComponent<TestEverything>()->spawn.Instantiate(spawner, error);
    ASSERT_NE(spawned, nullptr) << error.FullText();
    // The new object is a child of the spawner and still inactive, so Find has to see inactive
    // children as well.
    EXPECT_EQ(spawner->Find("Sleeper"), spawned);
}

} // namespace
