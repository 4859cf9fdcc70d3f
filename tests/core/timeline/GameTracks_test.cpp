// The game's timeline track families on small built timelines: the skeleton cutscene track on a
// recording controller, the shared colour rule through the sprite fade track, the fade-tool track,
// the game interaction commands and the general action's control check.

#include "characters/skeleton/SpineCutsceneTrack.h"
#include "characters/skeleton/SpineSkeletonController.h"
#include "core/fade/FadeTool.h"
#include "core/fade/SpriteFaderGroup.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/timeline/TimelineControlTrack.h"
#include "core/timeline/TimelineInteraction.h"
#include "core/timeline/TimelineManager.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/timeline/TimelineFixture.h"

#include <gtest/gtest.h>

namespace {

// An NPC-like controller that writes what the track asks of it.
class RecordingController : public SpineSkeletonController {
public:
    // Calls in order. Ordinary movement is left out, since it arrives frame by frame and would
    // bury the rest.
    std::vector<std::string> calls;
    // The sum of the movement passed in, whether from the velocity, the start move or the end
    // move.
    Vector3 moved;
    // The mix time is not written down. An idle animation to follow would show as " then " and its
    // name, so its absence in an expected entry means none was passed.
    void StartAnimationWithMixTime(const AnimationReference& a, bool loop, float, const AnimationReference* idle) override
    {
        calls.push_back("play " + a.animationName + (loop ? " loop" : "") + (idle ? " then " + idle->animationName : ""));
    }
    void StartDefaultIdleFromTimeline() override { calls.push_back("idle"); }
    void StartTimelineAnimationControl() override { calls.push_back("take"); }
    void EndTimelineAnimationControl() override { calls.push_back("give"); }
    void TranslateInMoveDirection(Vector3 v, bool, bool onDone) override
    {
        // Added before the check below, so the end move counts in the sum as well as leaving an
        // entry.
        moved += v;
        if (onDone) calls.push_back("end move");
    }
    void SetShaderColor(Color) override {}
    Color GetCurrentColor() override { return Color::white(); }
    void Turn() override { calls.push_back("turn"); }
};

// A controller that keeps the tint it is given and counts the sets.
class TintedController : public RecordingController {
public:
    Color current = Color::white();
    int sets = 0;
    void SetShaderColor(Color c) override
    {
        current = c;
        // Counts a set even when the colour is the same as before, which is how a needless repeat
        // shows up.
        ++sets;
    }
    Color GetCurrentColor() override { return current; }
};

class GameTracksTest : public TimelineTest {
protected:
    // The level object carries its tag and its three components before the two frames run.
    // TimelineInteraction is among them for the test of the game interaction commands.
    GameTracksTest()
    {
        engine.scenes().AddBuiltScene("Test", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Test", LoadSceneMode::Single);
        GameObject* object = GameObject::Create("LevelManager");
        object->SetTag("MainGameObject");
        level = object->AddComponent<LevelManager>();
        timelines = object->AddComponent<TimelineManager>();
        object->AddComponent<TimelineInteraction>();
        engine.RunFrames(2);
    }
    void RunTo(TimelinePlayer* p, float t)
    {
        // Stops after the first frame that reaches t. The margin of 0.001 s keeps a time that
        // rounding left just under t from costing a whole extra frame. It only goes forward: a t
        // already passed returns at once, so callers must ask for rising times.
        for (int guard = 0; p->time() < t - 0.001f && guard < 1000; ++guard) engine.Frame();
    }

    LogCapture log;
    LevelManager* level = nullptr;
    TimelineManager* timelines = nullptr;
};

} // namespace

TEST_F(GameTracksTest, ACutsceneClipPlaysTurnsMovesAndEndsAndAnNpcTrackNeverTakesTheGame)
{
    // One clip with everything on it: a looping animation, a turn, a velocity and a move at either
    // end. The timeline runs a second longer than the clip, which keeps the clip's end apart from
    // the timeline's end.
    Write("timelines/npc.json", R"({"duration": 3, "tracks": [{"type": "SpineCutsceneTrack", "name": "Npc", "clips": [
        {"start": 0, "duration": 2, "params": {"animation": "Walk", "loop": true, "turnOnStart": true,
                                               "velocity": [1, 0], "moveOnStart": [0, 0.5], "moveOnEnd": [0.25, 0]}}]}]})");
    auto* npc = GameObject::Create("Npc")->AddComponent<RecordingController>();
    TimelinePlayer* p = MakePlayer("timelines/npc.json", TimelineWrapMode::None);
    p->SetBinding("Npc", npc);
    // The track takes over the bound controller, as "take" shows below, but that is not the same
    // as taking the game from the player.
    EXPECT_FALSE(TimelineTakesControl(p));
    p->Play();
    // No frame has run yet, so Play itself starts the clip. The start move has been made too, but
    // leaves no entry, because the controller only writes down a final move.
    EXPECT_EQ(npc->calls, (std::vector<std::string>{"play Walk loop", "turn", "take"}));
    RunTo(p, 2.5f);
    EXPECT_EQ(level->GameState(), LevelManager::InputState::GameUserInput);
    // Seven steps of 0.25 s at 1 unit a second (the first frame's step is 0), the start move and
    // the end move.
    EXPECT_NEAR(npc->moved.x, 2.0f, 1e-4f);
    // Only the start move has a y part. In x the velocity gives 1.75 and the end move 0.25, which
    // makes 2.
    EXPECT_NEAR(npc->moved.y, 0.5f, 1e-4f);
    // A looping clip with nothing after it falls back to the default idle.
    EXPECT_EQ(npc->calls, (std::vector<std::string>{"play Walk loop", "turn", "take", "end move", "idle"}));
    RunTo(p, 3.0f);
    EXPECT_FALSE(p->isPlaying());
    // The controller is given back when the timeline stops at 3 s, not when the clip ends at 2 s.
    EXPECT_EQ(npc->calls.back(), "give");
}

TEST(SpineCutsceneBehaviour, AReachClipIsAHeroineReachAnimationWithANamedGoal)
{
    // An animation name, a goal name, and whether the two together make a reach clip.
    struct Case {
        const char* animation;
        const char* goal;
        bool reach;
    };
    // Each false case breaks one condition: the goal "go", an operate animation ending in "_Loop",
    // a walk, a figure other than the heroine, and no animation at all. Pickup, operate and touch
    // all count as reaching.
    const Case cases[] = {{"Solenne_Pickup_Center_Up", "goal", true}, {"Solenne_Pickup_Center_Up", "go", false},
                          {"Solenne_Operate_Center_HalfUp_Loop", "goal", false}, {"Solenne_Operate_Front_Up", "goal", true},
                          {"Solenne_Touch_Front_Up", "goal", true}, {"Solenne_Walk", "goal", false},
                          {"Worker_Touch", "goal", false}, {"", "goal", false}};
    for (const Case& c : cases) {
        SpineCutsceneBehaviour clip;
        clip.animation = c.animation;
        clip.reachGoal = c.goal;
        EXPECT_EQ(clip.IsBlendTree(), c.reach) << c.animation << " " << c.goal;
        // A reach clip lasts 0.1 s longer than its animation; without an animation a clip lasts 1 s.
        EXPECT_FLOAT_EQ(clip.Duration(2.0f), *c.animation ? (c.reach ? 2.1f : 2.0f) : 1.0f) << c.animation;
    }
}

TEST_F(GameTracksTest, TheSpriteFadeFollowsTheSharedColourRule)
{
    // Red holds until 1 s and fades out until 2 s, nothing plays until 3 s, then blue fades in
    // until 4 s and holds until 5 s. The steps below take one sample from each of these parts.
    Write("timelines/fade.json", R"({"duration": 6, "tracks": [{"type": "SpriteFaderTrack", "name": "S", "clips": [
        {"start": 0, "duration": 2, "easeOut": 1, "params": {"color": [1, 0, 0, 1]}},
        {"start": 3, "duration": 2, "easeIn": 1, "params": {"color": [0, 0, 1, 1]}}]}]})");
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    TimelinePlayer* p = MakePlayer("timelines/fade.json");
    p->SetBinding("S", sprite);
    p->Play();
    // At 3.5 s the blue clip has weight 0.5, so the colour is halfway from (0.25, 0, 0, 0.25) to
    // (0, 0, 1, 1): red 0.125, blue 0.5 and alpha 0.625.
    struct Step {
        float time;
        Color color;
    };
    // Fading out goes toward transparent black; the fade in starts from the colour the last
    // frame of the fade out left (weight 0.25 at 1.75 s).
    const Step steps[] = {{0.5f, Color(1, 0, 0, 1)}, {1.5f, Color(0.5f, 0, 0, 0.5f)}, {2.5f, Color(0.25f, 0, 0, 0.25f)},
                          {3.5f, Color(0.125f, 0, 0.5f, 0.625f)}, {4.5f, Color(0, 0, 1, 1)}};
    for (const Step& s : steps) {
        // The steps have to stay in order of time, since the player is never wound back.
        RunTo(p, s.time);
        EXPECT_EQ(sprite->color, s.color) << s.time << ": " << sprite->color.r << " " << sprite->color.b << " " << sprite->color.a;
    }
}

TEST_F(GameTracksTest, GameInteractionCommandsEndControlAndTheScene)
{
    Write("timelines/end.json", R"({"duration": 4, "tracks": [{"type": "GameInteractionTrack", "name": "G", "clips": [
        {"start": 0, "duration": 1, "params": {"functionalityType": "EndTimelineControl"}},
        {"start": 2, "duration": 2, "params": {"functionalityType": "EndScene"}}]}]})");
    TimelinePlayer* p = MakePlayer("timelines/end.json");
    TimelinePlayer* other = MakePlayer("timelines/end.json");
    // A second player holds control, so a command that ended control for the wrong timeline would
    // bring the count to 0.
    timelines->StartControl(other);
    p->Play(); // never took control: its EndTimelineControl changes nothing
    EXPECT_EQ(timelines->NumberOfTimelinesControllingGame(), 1);
    // The EndScene clip starts at 2 s, and both log lines name the scene loaded by the fixture.
    RunTo(p, 2.0f);
    EXPECT_TRUE(log.Contains("Director scene name Test"));
    EXPECT_TRUE(log.Contains("EndScene Test"));

    Write("timelines/bad.json", R"({"duration": 1, "tracks": [{"type": "GameInteractionTrack", "name": "G", "clips": [
        {"start": 0, "duration": 1, "params": {"functionalityType": "Jump"}}]}]})");
    GameError error;
    // Loaded directly instead of through a player, because the error text itself is checked.
    EXPECT_FALSE(TimelineAsset::Load("timelines/bad.json", error));
    EXPECT_NE(std::string(error.what()).find("params.functionalityType: expected one of"), std::string::npos) << error.what();
}

TEST_F(GameTracksTest, TheFadeToolTrackSetsTheClampedSumOnlyWhenItChanges)
{
    // The clips overlap from 2 to 3 s: the first fades out over that second while the second fades
    // in over its full two seconds.
    Write("timelines/tool.json", R"({"duration": 4, "tracks": [{"type": "FadeToolTrack", "name": "F", "clips": [
        {"start": 1, "duration": 2, "easeOut": 1}, {"start": 2, "duration": 2, "easeIn": 2}]}]})");
    GameObject* o = GameObject::Create("Shade");
    o->AddComponent<SpriteRenderer>();
    auto* tool = o->AddComponent<FadeTool>();
    engine.RunFrames(1);
    TimelinePlayer* p = MakePlayer("timelines/tool.json");
    p->SetBinding("F", tool);
    p->Play();
    EXPECT_FLOAT_EQ(tool->GetCurrentAlpha(), 0.0f) << "the first frame with no clip sets 0";
    RunTo(p, 1.5f);
    EXPECT_FLOAT_EQ(tool->GetCurrentAlpha(), 1.0f);
    RunTo(p, 2.5f); // 0.5 + 0.25
    EXPECT_FLOAT_EQ(tool->GetCurrentAlpha(), 0.75f);
    // A value set from outside, which the track has to overwrite later.
    tool->SetToAlpha(0.1f);
    // The sum passes through 0.625 at 2.75 s and 0.5 at 3 s before it is back at 0.75, so there
    // are changes to apply even though both samples are equal.
    RunTo(p, 3.5f); // the second clip alone at 0.75 of its ease in: the sum changed, so it applies
    EXPECT_FLOAT_EQ(tool->GetCurrentAlpha(), 0.75f);
}

TEST_F(GameTracksTest, TheTintSetsAFullClipOnceAndFadesOutTowardTheControllersTint)
{
    Write("timelines/tint.json", R"({"duration": 3, "tracks": [{"type": "SpineTintColorTrack", "name": "T", "clips": [
        {"start": 0, "duration": 2, "easeOut": 1, "params": {"color": [1, 0, 0, 1]}}]}]})");
    auto* npc = GameObject::Create("Npc")->AddComponent<TintedController>();
    // Blue, unlike the clip's red, so the fade out shows which colour it heads for.
    npc->tintColor = Color(0, 0, 1, 1); // an NPC keeps the last colour it was given here
    TimelinePlayer* p = MakePlayer("timelines/tint.json");
    p->SetBinding("T", npc);
    p->Play();
    RunTo(p, 0.25f);
    EXPECT_EQ(npc->current, Color(1, 0, 0, 1));
    // Taken after the clip's first set; the frames up to 1 s, where the fade out begins, must add
    // none.
    const int sets = npc->sets;
    RunTo(p, 1.0f);
    EXPECT_EQ(npc->sets, sets) << "a clip held at full weight sets its colour once";
    // Half red and half blue. Alpha stays at 1 because both colours have it, unlike the sprite
    // fade, which goes toward transparent black.
    RunTo(p, 1.5f); // weight 0.5 on the way out
    EXPECT_EQ(npc->current, Color(0.5f, 0, 0.5f, 1)) << npc->current.r << " " << npc->current.b;
}

TEST_F(GameTracksTest, ASpriteGroupColoursAllItsSpritesAndAnEmptyGroupIsLeftAlone)
{
    // The first track drives a group with sprites, the second a group without any. The second
    // track's red differs from what its group reports, so a write would be seen.
    Write("timelines/group.json", R"({"duration": 3, "tracks": [
        {"type": "SpriteFaderGroupTrack", "name": "G", "clips": [{"start": 0, "duration": 2, "easeOut": 1, "params": {"colorTo": [0, 1, 0, 1]}}]},
        {"type": "SpriteFaderGroupTrack", "name": "E", "clips": [{"start": 0, "duration": 2, "params": {"colorTo": [1, 0, 0, 1]}}]}]})");
    GameObject* set = GameObject::Create("Set");
    SpriteRenderer* own = set->AddComponent<SpriteRenderer>();
    SpriteRenderer* child = GameObject::Create("Leaf", set)->AddComponent<SpriteRenderer>();
    auto* group = set->AddComponent<SpriteFaderGroup>();
    auto* empty = GameObject::Create("Empty")->AddComponent<SpriteFaderGroup>();
    engine.RunFrames(1);
    // The group holds the sprite on its own object as well as the one on its child.
    ASSERT_EQ(group->spriteChildren.size(), 2u);
    // What a group with no sprites reports before any timeline has touched it. It only happens to
    // equal the first track's green.
    EXPECT_EQ(empty->GetCurrentColor(), Color(0, 1, 0, 1));
    TimelinePlayer* p = MakePlayer("timelines/group.json");
    p->SetBinding("G", group);
    p->SetBinding("E", empty);
    p->Play();
    RunTo(p, 0.5f);
    for (SpriteRenderer* s : {own, child}) EXPECT_EQ(s->color, Color(0, 1, 0, 1));
    RunTo(p, 1.5f); // halfway out toward transparent black
    for (SpriteRenderer* s : {own, child}) EXPECT_EQ(s->color, Color(0, 0.5f, 0, 0.5f));
    // The red clip has been at full weight for 1.5 s by now, and the empty group still reports its
    // first colour.
    EXPECT_EQ(empty->GetCurrentColor(), Color(0, 1, 0, 1));
}
