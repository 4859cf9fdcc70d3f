/*
 * Checks how a level's hub objects are reached through one shared context. Current() yields
 * nothing until an object tagged MainGameObject exists, then builds the context from that object's
 * scene; Build() fills it again for a given scene, and Drop() forgets it. The tests create bare
 * objects in the fixture's engine and read the outcome from the context's getters, its list of
 * missing hubs and the captured log.
 */
#include "core/level/LevelContext.h"

#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LevelContextTest : public ::testing::Test {
protected:
    static GameObject* Tagged(const char* name, const char* tag)
    {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        return o;
    }

    // Declared before the log capture, so it is constructed first and destroyed last.
    Engine engine;
    LogCapture log;
};

TEST_F(LevelContextTest, OnlyALevelHasOneAndAHubMadeLaterIsStillFound)
{
    GameObject* heroine = Tagged("MainCharacter", "MainCharacter");
    EXPECT_EQ(LevelContext::Current(), nullptr) << "no object tagged MainGameObject: no level";

    GameObject* level = Tagged("Level", "MainGameObject");
    LevelContext* context = LevelContext::Current();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->LevelObject(), level);
    EXPECT_EQ(context->HeroineObject(), heroine);
    EXPECT_EQ(context->LayersObject(), nullptr);
    EXPECT_EQ(context->Missing(), (std::vector<std::string>{"layers", "inventory", "ui", "camera"}));
    // The heroine existed at build time, so she is not in the list. The count of one shows that
    // the getters called since have not logged the gap again.
    EXPECT_EQ(log.Count("lacks: layers, inventory, ui, camera"), 1);

    GameObject* layers = GameObject::Create("GameLayers");
    EXPECT_EQ(context->LayersObject(), layers) << "a missing hub is looked for again";
    // Destroyed at once, so the next line can check that the context gives null for a dead heroine
    // instead of the old pointer.
    Engine::Current()->DestroyImmediate(heroine);
    EXPECT_EQ(context->HeroineObject(), nullptr);
    GameObject* second = Tagged("MainCharacter", "MainCharacter");
    EXPECT_EQ(context->HeroineObject(), second);
    EXPECT_EQ(LevelContext::Current(), context) << "the context is built once per level scene";
}

TEST_F(LevelContextTest, ACutsceneDoesNotLackItsHeroine)
{
    GameObject* level = Tagged("Level", "MainGameObject");
    // The same scene is built twice. With cutscene true the logged list starts at the layers; with
    // false the heroine is named too, which breaks the searched phrase and gives a count of 0.
    for (const bool cutscene : {true, false}) {
        log.Clear();
        LevelContext& context = LevelContext::Build(Scene(level->scene()), cutscene);
        const bool heroineMissing = std::find(context.Missing().begin(), context.Missing().end(), "heroine") != context.Missing().end();
        EXPECT_EQ(heroineMissing, !cutscene) << "cutscene " << cutscene;
        EXPECT_EQ(log.Count("lacks: layers, inventory, ui, camera"), cutscene ? 1 : 0);
    }
}

TEST_F(LevelContextTest, BuildingAgainForItsSceneKeepsTheListenersDroppingForgetsThem)
{
    Tagged("Level", "MainGameObject");
    LevelContext* context = LevelContext::Current();
    ASSERT_NE(context, nullptr);
    int done = 0;
    Subscription s = context->onChangeGameLayerDone.Subscribe([&] { ++done; });

    // Build must refill the object that Current() gave out. A new one at another address would
    // leave the subscription behind.
    LevelContext& rebuilt = LevelContext::Build(context->scene());
    EXPECT_EQ(&rebuilt, context);
    rebuilt.onChangeGameLayerDone.Raise();
    EXPECT_EQ(done, 1);

    LevelContext::Drop(context->scene());
    LevelContext* fresh = LevelContext::Current();
    ASSERT_NE(fresh, nullptr) << "asked again, it is built from the level scene";
    fresh->onChangeGameLayerDone.Raise();
    EXPECT_EQ(done, 1);
}

} // namespace
