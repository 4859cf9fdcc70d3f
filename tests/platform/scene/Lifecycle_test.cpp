/*
 * Checks the order and number of lifecycle calls across scene loading, activation, disabling,
 * deferred destruction and a throwing callback. Recorders write their calls into the fixture's
 * journal; a test builds a small hierarchy, runs frames and compares the journal, whole or
 * filtered, with the expected sequence. Hooks on the recorders act from inside Update or
 * OnDisable, so the state in the middle of a change can be checked too.
 */
#include <gtest/gtest.h>

#include "platform/scene/LifecycleRecorder.h"

using LifecycleLog = std::vector<std::string>;

TEST_F(EngineTest, SceneLoadRunsAwakeAndEnablePerComponentThenNoticeThenStart)
{
    engine.scenes().AddBuiltScene("Level", [this](const BuildScene&, LoadedScene& scene) {
        auto root = std::make_unique<GameObject>("Root");
        root->AttachComponent(std::make_unique<LifecycleRecorder>(&journal, "a"), false);
        root->AttachComponent(std::make_unique<LifecycleRecorder>(&journal, "b"), false);
        GameObject* child = GameObject::Create("Child", root.get());
        child->AttachComponent(std::make_unique<LifecycleRecorder>(&journal, "c"), false);
        GameObject* off = GameObject::Create("Off", root.get());
        off->AttachComponent(std::make_unique<LifecycleRecorder>(&journal, "off"), false);
        off->SetActive(false);
        scene.AddRoot(std::move(root));
        return GameError();
    });
    Subscription sub = engine.scenes().sceneLoaded.Subscribe(
        [this](Scene s, LoadSceneMode) { journal.push_back("loaded " + s.name()); });

    ASSERT_FALSE(engine.scenes().LoadNow("Level", LoadSceneMode::Additive));
    engine.Frame();

    // Awake and OnEnable come as a pair for one component before the next is touched. Start passes
    // over a, b and c before the first Update, and LateUpdate begins after the last Update. Off is
    // inactive, so its recorder adds nothing.
    const LifecycleLog expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                           "loaded Level", "a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                           "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, ObjectActivatedMidFrameIsUpdatedFromTheNextFrame)
{
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    AddRecorder(late, "late");
    GameObject* trigger = GameObject::Create("Trigger");
    // The hook runs again in the second frame, where switching on an already active object must
    // add no second OnEnable.
    AddRecorder(trigger, "t")->onUpdate = [late] { late->SetActive(true); };

    engine.Frame();
    EXPECT_EQ(Filter("late."), (LifecycleLog{"late.Awake", "late.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(Filter("late."), (LifecycleLog{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, DeactivationDisablesTheSubtreeOnceAndActivationAwakesOnlyOnce)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* sleeping = GameObject::Create("Sleeping", parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    auto* disabled = AddRecorder(child, "d");
    // d is switched off by itself and s sits on an inactive object, so neither may appear when the
    // parent goes off or on again.
    disabled->SetEnabled(false);
    sleeping->SetActive(false);
    AddRecorder(sleeping, "s");
    engine.Frame();
    journal.clear();

    std::vector<bool> ownFlagDuringDisable;
    // GetComponent gives the first recorder on an object, so on child the hook goes to c and not
    // to d.
    for (GameObject* o : {parent, child})
        o->GetComponent<LifecycleRecorder>()->onDisable = [o, &ownFlagDuringDisable] {
            ownFlagDuringDisable.push_back(o->activeSelf());
        };
    parent->SetActive(false);
    EXPECT_EQ(journal, (LifecycleLog{"p.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(ownFlagDuringDisable, (std::vector<bool>{false, true})) << "own flag off only where it was switched";
    // The hooks refer to a vector local to this test, while the engine is shut down after the body
    // ends and can still call the recorders, so they are emptied here.
    for (GameObject* o : {parent, child}) o->GetComponent<LifecycleRecorder>()->onDisable = nullptr;
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (LifecycleLog{"p.OnEnable", "c.OnEnable"}));
}

namespace {

class Fader : public Behaviour {
public:
    // A step is counted before each wait, so the first one happens inside StartRoutine; completed
    // is set only after the tenth wait resumes. Both pointers must outlive the routine.
    Routine Fade(int* steps, bool* completed)
    {
        for (int i = 0; i < 10; ++i) {
            ++*steps;
            co_await Wait::NextFrame{};
        }
        *completed = true;
    }
};

} // namespace

TEST_F(EngineTest, DeactivationStopsRoutinesWithoutCompletingButDisablingAComponentDoesNot)
{
    GameObject* object = GameObject::Create("Fader");
    auto* fader = object->AddComponent<Fader>();
    int steps = 0, otherSteps = 0;
    bool completed = false, otherCompleted = false;
    RoutineHandle handle = fader->StartRoutine(fader->Fade(&steps, &completed));
    engine.Frame();
    // One step from the start and one from the frame.
    EXPECT_EQ(steps, 2);

    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle) << "the handle stays set";
    engine.RunFrames(20);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(completed);

    object->SetActive(true);
    RoutineHandle other = fader->StartRoutine(fader->Fade(&otherSteps, &otherCompleted));
    fader->SetEnabled(false);
    // Ten frames carry the routine through its ten waits, so 20 leave room to finish although the
    // component is switched off.
    engine.RunFrames(20);
    EXPECT_TRUE(otherCompleted);
    EXPECT_FALSE(other.IsRunning());
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameThenHandlesReadEmpty)
{
    GameObject* victim = GameObject::Create("Victim");
    GameObject* child = GameObject::Create("Child", victim);
    AddRecorder(child, "c");
    Handle<GameObject> victimHandle(victim);
    Handle<LifecycleRecorder> childComponent(child->GetComponent<LifecycleRecorder>());
    bool seenDuringFrame = false;
    GameObject* killer = GameObject::Create("Killer");
    AddRecorder(killer, "k")->onUpdate = [&] {
        if (victimHandle) {
            Destroy(victimHandle.Get());
            // Destroy only marks the object: within the same callback the handle still resolves
            // and destroyPending is already set.
            seenDuringFrame = static_cast<bool>(victimHandle) && victimHandle->destroyPending();
        }
    };
    engine.Frame(); // Start frame: killer and child are updated for the first time
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(Filter("c.On"), (LifecycleLog{"c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineTest, CallbackThatThrowsIsLoggedAndTheFrameGoesOn)
{
    LogCapture log;
    GameObject* a = GameObject::Create("A");
    // A is made before B, so its throw comes while B's Update is still ahead.
    AddRecorder(a, "a")->onUpdate = [] { throw GameError("broken"); };
    GameObject* b = GameObject::Create("B");
    AddRecorder(b, "b");
    engine.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_EQ(Filter("b.Update"), (LifecycleLog{"b.Update"}));
}
