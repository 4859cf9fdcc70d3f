/*
 * Exercises bindings, which tie a target and a named operation to optional stored arguments, by
 * two routes: Bind calls in code and JSON loaded as a scene. The tests bind, invoke and then read
 * plain members of the target to see which arguments arrived. A refused bind shows as a false
 * return, while an operation that throws shows as a line in the captured log. The base fixture is
 * constructed first, so an engine and an active scene exist before the holder is created.
 */
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace {

class BindingTest : public ContentTest {
protected:
    BindingTest() : holder(GameObject::Create("Holder")), receiver(holder->AddComponent<TestReceiver>()) {}
    // Must stay declared before receiver: members are initialised in declaration order, and
    // receiver's initialiser reads holder.
    GameObject* holder;
    TestReceiver* receiver;
};

TEST_F(BindingTest, BindsFromCodeOnlyToRegisteredOperationsWithFittingArguments)
{
    Binding b;
    EXPECT_TRUE(b.Bind(receiver, "SetLevel", 4));
    EXPECT_EQ(b.Describe(), "TestReceiver.SetLevel");
    b.Invoke();
    EXPECT_EQ(receiver->level, 4);
    // Text does not fit an int parameter. The refusal also clears the binding to SetLevel(4) that
    // was there before, as IsSet shows.
    EXPECT_FALSE(b.Bind(receiver, "SetLevel", std::string("four")));
    EXPECT_FALSE(b.IsSet());
    EXPECT_FALSE(b.Bind(receiver, "Missing"));
    EXPECT_FALSE(b.Bind(nullptr, "Ping"));
    EXPECT_TRUE(b.Bind(holder, "SetActive", false));
    b.Invoke();
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(BindingTest, RunTimeArgumentReplacesOnlyAMissingAuthoredOne)
{
    Binding dynamic, fixed;
    ASSERT_TRUE(dynamic.Bind(receiver, "Slide"));
    ASSERT_TRUE(fixed.Bind(receiver, "Slide", 0.75f));
    dynamic.Invoke(0.5f);
    EXPECT_EQ(receiver->slid, 0.5f);
    dynamic.Invoke(2);
    EXPECT_EQ(receiver->slid, 2.0f) << "an int converts for a float operation";
    // With neither a stored nor a run-time argument the operation still runs and gets its
    // parameter's zero value, replacing the 2.0 of the call before.
    dynamic.Invoke();
    EXPECT_EQ(receiver->slid, 0.0f);
    fixed.Invoke(0.5f);
    EXPECT_EQ(receiver->slid, 0.75f);
    Binding say;
    ASSERT_TRUE(say.Bind(receiver, "Say"));
    say.Invoke(true);
    EXPECT_EQ(receiver->said, "") << "a value that does not fit is not passed";
    say.Invoke(std::string("hi"));
    EXPECT_EQ(receiver->said, "hi");
}

TEST_F(BindingTest, DeadTargetIsSkippedAndAThrowingOperationIsLogged)
{
    std::vector<Binding> list(3);
    ASSERT_TRUE(list[0].Bind(receiver, "Explode"));
    ASSERT_TRUE(list[1].Bind(receiver, "Ping"));
    GameObject* other = GameObject::Create("Other");
    ASSERT_TRUE(list[2].Bind(other->AddComponent<TestReceiver>(), "Ping"));
    // Destroys the object at once, so the third binding already has a dead target when the list is
    // invoked.
    DestroyImmediate(other);

    LogCapture log;
    InvokeAll(list);
    EXPECT_EQ(receiver->pings, 1) << "the list goes on after a throwing operation";
    ASSERT_EQ(log.lines().size(), 1u) << "a destroyed target is skipped without a word";
    EXPECT_EQ(log.lines()[0].text, "Exception in binding TestReceiver.Explode on Holder: boom");
}

TEST_F(BindingTest, TwoArgumentOperationsBindFromContentAndFromCode)
{
    Write("build.json", R"({"scenes": ["Pair"]})");
    // The reference to "spot" points forward to an object further down, so ids can be resolved
    // only once the objects are known. onSlide has no "args", which leaves its first argument open
    // for the run-time value.
    Write("scenes/Pair.json", R"({"objects": [
        {"id": "aim", "name": "Aimer", "components": [ {"type": "TestAimer"}, {"type": "TestEverything", "fields": {
            "onClick": [ {"target": {"ref": "aim"}, "method": "Aim", "args": [1.5, 3]},
                         {"target": {"ref": "aim"}, "method": "AimAt", "args": [{"ref": "spot"}, 2]} ],
            "onSlide": {"target": {"ref": "aim"}, "method": "Aim"} }} ]},
        {"id": "spot", "name": "Spot"} ]})");
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    LogCapture log;
    ASSERT_FALSE(engine.scenes().LoadNow("Pair", LoadSceneMode::Single)) << (log.lines().empty() ? "" : log.lines()[0].text);
    GameObject* aimer = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    auto* aim = aimer->GetComponent<TestAimer>();
    auto* all = aimer->GetComponent<TestEverything>();
    ASSERT_TRUE(aim && all);

    all->onClick[0].Invoke();
    EXPECT_EQ(aim->angle, 1.5f);
    EXPECT_EQ(aim->times, 3);
    all->onClick[1].Invoke();
    EXPECT_EQ(aim->at, SceneManager::GetActiveScene().GetRootGameObjects()[1]);
    EXPECT_EQ(aim->angle, 2.0f) << "an int is read as a float argument";
    all->onSlide.Invoke(0.25f);
    EXPECT_EQ(aim->angle, 0.25f) << "a run-time value fills the first argument of a binding without any";
    // The missing second argument becomes 0 and overwrites the 3 left by the first onClick
    // binding.
    EXPECT_EQ(aim->times, 0);
    EXPECT_TRUE(log.lines().empty());

    Binding b;
    EXPECT_TRUE(b.Bind(aim, "Aim", 4.0f, 2));
    b.Invoke();
    EXPECT_EQ(aim->angle, 4.0f);
    EXPECT_EQ(aim->times, 2);
    EXPECT_FALSE(b.Bind(aim, "Aim", 4.0f, std::string("two")));
    auto* single = GameObject::Create("Single")->AddComponent<TestReceiver>();
    EXPECT_FALSE(b.Bind(single, "SetLevel", 1, 2)) << "a second argument for an operation of one";
}

} // namespace
