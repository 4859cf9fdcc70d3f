/*
 * Covers the small helpers that levels share: box overlap, fades over the game clock, numbers in
 * object names, child lookup and moves in the object tree, and two behaviours that depend on
 * objects being switched on and off. The fixture has an empty scene loaded and its clock already
 * running, so tests can create objects at once and give start times in the past. For the two
 * behaviours the order of adding, setting up and switching on matters.
 */
#include "core/shared/DeactivateObject.h"
#include "core/shared/Shared.h"
#include "core/shared/SimpleLock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new engine, and with it an empty scene that owns the objects the test creates.
class SharedTest : public ::testing::Test {
protected:
    SharedTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        engine.RunFrames(60); // a clock that is not at zero
    }
    Engine engine;
};

TEST_F(SharedTest, UndefinedPointAndBoxOverlap)
{
    EXPECT_EQ(Shared::Vector2UnDefined(), Vector2(10000.0f, 10000.0f));
    EXPECT_EQ(Shared::MaxNumberOfZLayers(), 3);

    // Bounds takes a centre and a size, so this box runs from -1 to 1 on both axes. The box at x =
    // 2 runs from 1 to 3: they touch at 1, and touching is no overlap.
    const Bounds unit(Vector3(0, 0, 0), Vector3(2, 2, 0));
    struct Case {
        Bounds other;
        bool intersects;
    };
    const Case cases[] = {
        {unit, true},                                         // a box with itself
        {Bounds(Vector3(2, 0, 0), Vector3(2, 2, 5)), false},  // shares the right edge
        {Bounds(Vector3(0, 2, 0), Vector3(2, 2, 0)), false},  // shares the top edge
        {Bounds(Vector3(1.5f, 1, 9), Vector3(2, 2, 0)), true}, // overlaps; z is ignored
        {Bounds(Vector3(-5, 0, 0), Vector3(2, 2, 0)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shared::isIntersecting2D(unit, c.other), c.intersects) << c.other.center.x << "," << c.other.center.y;
        // The order of the two boxes must not matter.
        EXPECT_EQ(Shared::isIntersecting2D(c.other, unit), c.intersects);
    }
}

TEST_F(SharedTest, AlphaCurvesFollowTheGameClock)
{
    // No frame runs in this test, so the clock stands still, and now - t means a curve that
    // started exactly t seconds ago.
    const float now = Time::time();
    const Color base(0.2f, 0.4f, 0.6f, 1.0f);
    // Before the start and after the end the curves hold their end values.
    EXPECT_FLOAT_EQ(Shared::FadeColor(now + 1.0f, 2.0f, base, 0.1f, 0.9f).a, 0.1f);
    EXPECT_FLOAT_EQ(Shared::FadeColor(now - 5.0f, 2.0f, base, 0.1f, 0.9f).a, 0.9f);
    // A quarter of the way: smoothstep(0.25) = 0.15625; r, g, b untouched.
    const Color quarter = Shared::FadeColor(now - 0.5f, 2.0f, base, 0.0f, 1.0f);
    // Smoothstep is 3t² - 2t³; at 0.25 that is 0.1875 - 0.03125.
    EXPECT_NEAR(quarter.a, 0.15625f, 1e-5f);
    EXPECT_FLOAT_EQ(quarter.r, 0.2f);
    EXPECT_FLOAT_EQ(quarter.b, 0.6f);
    EXPECT_NEAR(Shared::FadeAlpha(now - 1.0f, 2.0f, 0.0f, 1.0f), 0.5f, 1e-5f);

    // Ease-out falls back past the end: t = 1.5 gives 0.75 of the way, t >= 2 the start value.
    struct EaseCase {
        float t;
        float expected;
    };
    // The curve is t * (2 - t): at 1.5 this is 1.5 * 0.5 = 0.75. At 3 the formula alone would give
    // -3, so the result has to be held at the start value.
    for (const EaseCase& c : {EaseCase{0.0f, 0.0f}, EaseCase{1.0f, 1.0f}, EaseCase{1.5f, 0.75f}, EaseCase{2.0f, 0.0f}, EaseCase{3.0f, 0.0f}})
        EXPECT_NEAR(Shared::FadeColorEaseOut(now - c.t, 1.0f, base, 0.0f, 1.0f).a, c.expected, 1e-5f) << c.t;
    // Ease-in is t squared, so halfway gives 0.25. Unlike ease-out it holds the end value once the
    // time is over.
    EXPECT_NEAR(Shared::FadeColorEaseIn(now - 0.5f, 1.0f, base, 0.0f, 1.0f).a, 0.25f, 1e-5f);
    EXPECT_NEAR(Shared::FadeColorEaseIn(now - 3.0f, 1.0f, base, 0.0f, 1.0f).a, 1.0f, 1e-5f);
}

TEST_F(SharedTest, IndexFromName)
{
    struct Case {
        const char* name;
        int index;
        bool logs;
    };
    // Without an underscore the name is taken to have no index, and -1 comes back silently; an
    // underscore with no number after it gives -1 and a log line. Leading zeros do not make the
    // number octal, and text after a second underscore is ignored.
    const Case cases[] = {
        {"Room", -1, false}, {"Room_", -1, true}, {"Room_x", -1, true},  {"Room_0", 0, false},
        {"Room_05", 5, false}, {"Room_07", 7, false}, {"Room_3_left", 3, false}, {"Room_12", 12, false},
    };
    for (const Case& c : cases) {
        // Created for each case, so a line logged for one name can't count for the next.
        LogCapture log;
        EXPECT_EQ(Shared::IndexFromName(c.name), c.index) << c.name;
        EXPECT_EQ(log.Contains(std::string("Could not parse ") + c.name), c.logs) << c.name;
    }
}

TEST_F(SharedTest, MoveDirectionVectors)
{
    EXPECT_EQ(Shared::MoveDirectionAsVector(0), Vector2(0, 1));
    EXPECT_EQ(Shared::MoveDirectionAsVector(1), Vector2(-1, 0));
    EXPECT_EQ(Shared::MoveDirectionAsVector(9), Vector2(1, -1));
    EXPECT_EQ(Shared::MoveDirectionAsVector(4), Vector2(0, 0)); // None
    EXPECT_EQ(Shared::MoveDirectionAsVector(5), Vector2(0, 0)); // the count
}

TEST_F(SharedTest, FindChildByNameSearchesDepthFirst)
{
    GameObject* root = GameObject::Create("Item");
    GameObject* a = GameObject::Create("A", root);
    GameObject* outline = GameObject::Create("Outline", a);
    GameObject* b = GameObject::Create("B", root);
    GameObject::Create("Outline", b);
    // A name with a slash is followed as a path from the root, while a bare name is searched for
    // at any depth.
    EXPECT_EQ(Shared::FindChildByName(&root->transform(), "A/Outline"), &outline->transform());
    // Both A and B have an Outline. A was added first and is searched to the bottom before B.
    EXPECT_EQ(Shared::FindChildByName(&root->transform(), "Outline"), &outline->transform()); // first in child order
    EXPECT_EQ(Shared::FindChildByName(&root->transform(), "Missing"), nullptr);
    EXPECT_EQ(Shared::FindChildByName(nullptr, "A"), nullptr);
}

TEST_F(SharedTest, MovingAParentKeepsTheChildrenInPlace)
{
    GameObject* parent = GameObject::Create("Layer");
    parent->transform().SetLocalPosition({1, 1, 0});
    GameObject* first = GameObject::Create("First", parent);
    GameObject* second = GameObject::Create("Second", parent);
    first->transform().SetLocalPosition({2, 0, 0});
    second->transform().SetLocalPosition({0, 3, 1});

    Shared::ChangeLocalPositionKeepChildrensWPosition(&parent->transform(), Vector2(5, -1));
    EXPECT_EQ(parent->transform().localPosition(), Vector3(5, -1, 0));
    // First stood at (1, 1, 0) + (2, 0, 0) = (3, 1, 0) in the world. With the parent now at (5,
    // -1, 0), its local position has to become (-2, 2, 0) to stay there.
    EXPECT_EQ(first->transform().position(), Vector3(3, 1, 0));
    EXPECT_EQ(second->transform().position(), Vector3(1, 4, 1));
    // Child order is part of the promise, since lookups by index or by first match depend on it.
    EXPECT_EQ(parent->GetChild(0), first);
    EXPECT_EQ(parent->GetChild(1), second);

    Shared::LocalZToZero(&second->transform());
    EXPECT_EQ(second->transform().localPosition().z, 0.0f);
    Shared::LocalZToZero(nullptr);
}

TEST_F(SharedTest, SimpleLockFollowsItsOwnFlag)
{
    GameObject* parent = GameObject::Create("Door");
    GameObject* lockObject = GameObject::Create("Lock", parent);
    SimpleLock* lock = lockObject->AddComponent<SimpleLock>();
    EXPECT_TRUE(lock->IsLocked());
    parent->SetActive(false);
    // The lock reads the object's own switch, not whether it is active in the hierarchy, which is
    // already false here.
    EXPECT_TRUE(lock->IsLocked()); // a parent being off does not open it
    lockObject->SetActive(false);
    EXPECT_FALSE(lock->IsLocked());
}

// A player on the object; the test decides when it stops.
class FakePlayer : public Behaviour, public IPlayOnEnable {
public:
    // The flag is borrowed from the test, so it must outlive the player; changing it there takes
    // effect at the next IsPlaying.
    FakePlayer(Kind kind_, bool* playing_) : kind(kind_), playing(playing_) {}
    Kind PlayerKind() const override { return kind; }
    bool PlaysOnEnable() const override { return true; }
    bool IsPlaying() const override { return *playing; }
    Kind kind;
    bool* playing;
};

TEST_F(SharedTest, DeactivateObjectStaysOffWhenItsLayerReturns)
{
    GameObject* layer = GameObject::Create("GameLayer");
    GameObject* object = GameObject::Create("Lamp", layer);
    object->AddComponent<DeactivateObject>()->OnLayerChange = true;
    layer->SetActive(false);
    // This is the object's own switch. The layer going off would only change activeInHierarchy, so
    // the component itself must have turned the object off.
    EXPECT_FALSE(object->activeSelf());
    layer->SetActive(true);
    EXPECT_FALSE(object->activeInHierarchy());
}

TEST_F(SharedTest, DeactivateObjectWaitsForTheTimelineFirst)
{
    bool timelinePlaying = true, audioPlaying = true;
    GameObject* object = GameObject::Create("Cutscene");
    // Kept off while the parts are added, so that the players and OnFinishPlay are in place when
    // the object is enabled.
    object->SetActive(false);
    // The sound is added before the timeline, so taking the first player found would pick the
    // wrong one.
    object->AddComponent<FakePlayer>(IPlayOnEnable::Kind::Audio, &audioPlaying);
    object->AddComponent<FakePlayer>(IPlayOnEnable::Kind::Timeline, &timelinePlaying);
    object->AddComponent<DeactivateObject>()->OnFinishPlay = true;
    object->SetActive(true);

    engine.RunFrames(3);
    EXPECT_TRUE(object->activeSelf());
    timelinePlaying = false; // the sound still plays: the timeline decides
    engine.RunFrames(2);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SharedTest, DeactivateObjectWithoutPlayerWarns)
{
    LogCapture log;
    GameObject* object = GameObject::Create("Nothing");
    object->SetActive(false);
    object->AddComponent<DeactivateObject>()->OnFinishPlay = true;
    object->SetActive(true);
    // The warning comes on enabling, and the object then stays on, as there is no end of play to
    // wait for.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only works for timelines and sounds"));
    engine.RunFrames(2);
    EXPECT_TRUE(object->activeSelf());
}

} // namespace
