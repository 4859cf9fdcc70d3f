/*
 * Checks how scenes are loaded, added, unloaded and refused through the static SceneManager calls.
 * The fixture registers scene builders by name and logs each load and unload notice as a line of
 * text, so the tests can compare both the list of loaded scenes and the order of the notices.
 * Loads asked for outside a frame are checked straight after the call, while those asked for
 * inside a frame, and the async calls, are checked once further frames have run.
 */
#include <gtest/gtest.h>

#include "platform/scene/LifecycleRecorder.h"

namespace {

SceneBuilder OneObject(const std::string& name)
{
    return [name](const BuildScene&, LoadedScene& scene) {
        scene.AddRoot(std::make_unique<GameObject>(name));
        return GameError();
    };
}

class SceneManagerTest : public EngineTest {
protected:
    SceneManagerTest()
    {
        engine.scenes().AddBuiltScene("Level", OneObject("LevelRoot"));
        engine.scenes().AddBuiltScene("Menu", OneObject("MenuRoot"));
        // The builder adds a root before it reports its error, so a refusal has to discard a scene
        // that is already half built.
        engine.scenes().AddBuiltScene("Broken", [](const BuildScene&, LoadedScene& scene) {
            scene.AddRoot(std::make_unique<GameObject>("Half"));
            return GameError("Broken.json: Root: Foo.bar: unknown field", ErrorCode::Malformed);
        });
        loaded = engine.scenes().sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) { events.push_back("+" + s.name()); });
        unloaded = engine.scenes().sceneUnloaded.Subscribe([this](Scene s) {
            // The count is read while the notice is being delivered, which lets the expected lines
            // show what is still counted at that moment.
            events.push_back("-" + s.name() + " count " + std::to_string(SceneManager::sceneCount()));
        });
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) out.push_back(SceneManager::GetSceneAt(i).name());
        return out;
    }

    std::vector<std::string> events;
    // Declared after events, so they are destroyed before the vector their handlers write to.
    Subscription loaded, unloaded;
};

} // namespace

TEST_F(SceneManagerTest, SingleLoadUnloadsOthersAndAdditiveAdds)
{
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Level");
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Level", "Menu"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Menu"}));
    // The new scene is already counted when the old ones go: with Level and Menu loaded, the
    // second Menu makes three, so the notices read 2 after Level leaves and 1 after the old Menu
    // leaves. The load notice comes last.
    const std::vector<std::string> expected{"-Test count 1", "+Level", "+Menu", "-Level count 2", "-Menu count 1", "+Menu"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Handle<GameObject>(keeper)) << "persistent objects survive single loads";
    EXPECT_EQ(SceneManager::GetSceneByName("Level").buildIndex(), -1);
}

TEST_F(SceneManagerTest, LoadsAskedForInAFrameWaitForTheBoundaryAndAsyncForTheNextOne)
{
    std::shared_ptr<AsyncOperation> op;
    GameObject* asker = GameObject::Create("Asker");
    AddRecorder(asker, "asker")->onUpdate = [&] {
        // Only frame 1 makes the requests; later frames would otherwise load both scenes again.
        if (Time::frameCount() != 1) return;
        SceneManager::LoadScene("Level", LoadSceneMode::Additive);
        op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
    };
    engine.Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Test", "Level"}));
    EXPECT_FALSE(op->isDone());
    engine.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Test", "Level", "Menu"}));

    auto unload = SceneManager::UnloadSceneAsync("Level");
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Test", "Menu"}));
}

TEST_F(SceneManagerTest, RefusedSceneLeavesEverythingAsItWas)
{
    LogCapture log;
    SceneManager::LoadScene("Level");
    events.clear();
    // Broken has a builder that fails and Nowhere has no builder at all; either refusal must come
    // before Level is unloaded.
    SceneManager::LoadScene("Broken");
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Level"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: Root: Foo.bar: unknown field"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' is not in the build list"));
}

TEST_F(SceneManagerTest, AnUnloadOfASceneASingleLoadTookAwayMeanwhileIsDoneWithoutAWarning)
{
    LogCapture log;
    SceneManager::LoadScene("Level");
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    // This unload is still pending when the single load below removes the same scene, so it finds
    // its goal already met.
    auto dropped = SceneManager::UnloadSceneAsync("Menu");
    SceneManager::LoadScene("Level"); // a restart: everything loaded goes, the menu with it
    auto never = SceneManager::UnloadSceneAsync("Broken");
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Level"}));
    EXPECT_TRUE(dropped->isDone());
    EXPECT_FALSE(dropped->failed());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Scene to unload is not loaded: Menu"));
    EXPECT_TRUE(never->failed()) << "a scene that was never loaded is still refused";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene to unload is not loaded: Broken"));
}
