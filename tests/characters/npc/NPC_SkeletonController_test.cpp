/*
 * Drives NPC controllers through a small two-layer level frame by frame and reads the outcome from
 * their state, track 0, transform and tint. The fixture builds an NPC inactive, so a setup
 * callback can change its fields before it wakes; a test that needs it started then runs one
 * frame. Time is counted in 1/60 s frames, and many runs are sized to end between two events, so
 * they lean on the animation lengths and mixes in the fixture's skeleton. The add-on test also
 * leans on the order of random draws, which it repeats with a second generator.
 */
#include "NpcFixture.h"

#include "characters/npc/NPC_Equip.h"
#include "core/audio/AnimationSoundList.h"
#include "core/audio/FootstepController.h"
#include "items/security/GuardBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <vector>

namespace {

using State = NPC_SkeletonController::State;
using NpcController = NpcTest;

// --- Idle and add-ons -------------------------------------------------------------------------

TEST_F(NpcController, AddOnsStartAfterTheDrawnWaitsThenTheIdleComesBack)
{
    // Seeding must come before the NPC is made, because it draws its first wait as it comes on.
    // Another draw from the shared generator in between would put the twin out of step.
    Random::InitState(7);
    NPC_SkeletonController* npc = Npc("Keeper", 0.0f, [&](NPC_SkeletonController& n) {
        n.idleAddOns = {Ref("Wave"), Ref("Nod")};
        n.randomIdleTime = {1.0f, 3.0f};
    });
    // The same draws the NPC makes: a wait when it comes on, one more at its start (the running
    // routine keeps the first), then per cycle the add-on's index and, back in idle, the next wait.
    RandomSource twin(7);
    // The first value is the wait that counts. The second is drawn and dropped, only to keep the
    // twin level with the NPC's own draws.
    float wait = twin.Range(1.0f, 3.0f);
    twin.Range(1.0f, 3.0f);
    const char* names[] = {"Wave", "Nod"};
    const float durations[] = {0.5f, 1.0f};
    int frame = 0;
    int cycleStart = 0;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // The upper bound is exclusive for integers, so the index is 0 or 1 and fits both arrays.
        const int index = twin.Range(0, 2);
        // The routine resumes in the first frame at or past the wait.
        const int expected = cycleStart + static_cast<int>(std::ceil(wait / kStep - 1e-3f));
        // A wait of 1.5 s gives 90 frames; the small amount taken off before rounding up keeps a
        // quotient a hair above 90 from becoming 91. The bound of five extra frames ends the loop
        // when the add-on fails to start.
        while (Playing(npc) == "Idle" && frame < expected + 5) {
            engine.RunFrames(1);
            ++frame;
        }
        EXPECT_NEAR(frame, expected, 1) << "the add-on starts once its wait is over";
        EXPECT_EQ(Playing(npc), names[index]);
        EXPECT_EQ(npc->state, State::Animation);
        while (Playing(npc) != "Idle" && frame < expected + 200) {
            engine.RunFrames(1);
            ++frame;
        }
        // Wave should take 30 frames and Nod 60. Two frames of slack cover the frame in which each
        // change is noticed.
        EXPECT_NEAR(frame - expected, durations[index] / kStep, 2) << "back to idle when the add-on completes";
        EXPECT_EQ(npc->state, State::Idle);
        wait = twin.Range(1.0f, 3.0f);
        // Equality with the twin's value shows that both generators are still in step, which the
        // index of the next cycle relies on.
        EXPECT_FLOAT_EQ(npc->idleTime, wait);
        EXPECT_GE(npc->idleTime, 1.0f);
        EXPECT_LE(npc->idleTime, 3.0f);
        // The next wait runs from the return to idle, so the following expected frame is measured
        // from here.
        cycleStart = frame;
    }
}

TEST_F(NpcController, NoAddOnRoutineWithoutARangeOrAddOns)
{
    struct Case {
        const char* what;
        Vector2 range;
        bool addOns;
    };
    // The first three cases have an add-on but no usable range, the last a usable range but no
    // add-on, so each condition is tested alone.
    for (const Case& c : {Case{"(0, 0)", {0, 0}, true}, Case{"min at max", {2, 2}, true}, Case{"min above max", {3, 1}, true},
                          Case{"no add-ons", {1, 2}, false}}) {
        SCOPED_TRACE(c.what);
        NPC_SkeletonController* npc = Npc(std::string("Still") + c.what, 0.0f, [&](NPC_SkeletonController& n) {
            if (c.addOns) n.idleAddOns = {Ref("Wave")};
            n.randomIdleTime = c.range;
        });
        engine.RunFrames(1);
        // The entry itself is kept, not its name: an add-on that had come and gone, or a restarted
        // Idle, would leave the name the same.
        TrackEntry* idle = Track0(npc);
        // Eight seconds is well past the longest wait in the table, 3 s, and spans four loops of
        // the 2 s Idle.
        Run(8.0f);
        EXPECT_EQ(Track0(npc), idle) << "the idle plays on untouched";
        EXPECT_EQ(npc->state, State::Idle);
    }
}

TEST_F(NpcController, GoToIdleOnAnInactiveObjectOrWithoutADefaultIdleChangesNothing)
{
    NPC_SkeletonController* npc = Npc("Sleeper");
    engine.RunFrames(1);
    npc->StartAnimationWithMixTime(Ref("Nod"), true, -1.0f, nullptr);
    // The state is set by hand to something other than Idle, so that a write by GoToIdle would
    // show. Nod loops for the same reason: it cannot end by itself and hand over to another
    // animation.
    npc->state = State::Timeline;
    npc->defaultIdle.clear();
    npc->GoToIdle();
    EXPECT_EQ(npc->state, State::Timeline) << "not even the state";
    EXPECT_EQ(Playing(npc), "Nod");

    // With the default idle back in place, the inactive object is the one reason left for GoToIdle
    // to do nothing.
    npc->defaultIdle = "Idle";
    GameObject* parent = npc->gameObject()->parent();
    // Switching off the parent leaves the NPC's own active flag on, so this covers being inactive
    // through the hierarchy.
    parent->SetActive(false);
    npc->state = State::Timeline;
    npc->GoToIdle();
    EXPECT_EQ(npc->state, State::Timeline);
    EXPECT_EQ(Playing(npc), "Nod");
}

TEST_F(NpcController, AnNpcWhoseIdleIsItsWalkWalksAndWalksOnAfterAOneShot)
{
    NPC_SkeletonController* npc = Npc("Pacer", 0.0f, [](NPC_SkeletonController& n) { n.defaultIdle = "Walk"; });
    engine.RunFrames(1);
    EXPECT_EQ(Playing(npc), "Walk");
    Run(1.0f);
    EXPECT_NEAR(X(npc), 1.0f, 2 * kStep) << "forward at its speed";

    npc->Turn();
    npc->StartAnimationThenDefault(Ref("Wave"));
    EXPECT_EQ(Playing(npc), "Wave");
    // 36 frames outlast the 30 of Wave, so the walk has already resumed when the position is
    // sampled below. Measuring from that sample avoids assuming where the one-shot left the NPC.
    Run(0.6f);
    EXPECT_EQ(Playing(npc), "Walk");
    EXPECT_EQ(npc->state, State::Idle);
    const float x = X(npc);
    Run(0.5f);
    EXPECT_NEAR(X(npc), x - 0.5f, 2 * kStep) << "walking again, now to the left";
}

// --- One-shot animations ----------------------------------------------------------------------

TEST_F(NpcController, AOneShotWithAMixTimeReturnsToTheIdleItQueues)
{
    NPC_SkeletonController* npc = Npc("Waver");
    engine.RunFrames(1);
    // The given 0.125 s has to win over the 0.25 s that the skeleton data holds for Idle to Wave.
    // With a null follow-up the default idle is queued.
    npc->StartAnimationWithMixTime(Ref("Wave"), false, 0.125f, nullptr);
    TrackEntry* wave = Track0(npc);
    ASSERT_EQ(Playing(npc), "Wave");
    EXPECT_FLOAT_EQ(wave->mixDuration, 0.125f);
    EXPECT_EQ(npc->state, State::Animation);
    ASSERT_NE(wave->next(), nullptr);
    EXPECT_EQ(wave->next()->animation().name, "Idle");
    EXPECT_TRUE(wave->next()->loop);
    // Fetched while Wave still plays, so that the entry current after the switch can be compared
    // with the one queued here.
    TrackEntry* queued = wave->next();
    Run(0.6f);
    EXPECT_EQ(Track0(npc), queued) << "back in idle, the queued idle is not restarted";
    EXPECT_EQ(npc->state, State::Idle);

    const AnimationReference nod = Ref("Nod");
    // The NPC is in Idle again, so the data's Idle to Wave pair applies. The reference passed last
    // takes the place of the default idle as follow-up.
    npc->StartAnimationWithMixTime(Ref("Wave"), false, -1.0f, &nod);
    EXPECT_FLOAT_EQ(Track0(npc)->mixDuration, 0.25f) << "-1 keeps the data's mix";
    EXPECT_EQ(Track0(npc)->next()->animation().name, "Nod");
}

TEST_F(NpcController, RefusedAnimationsAreReportedAndLeaveTheNpcAsItWas)
{
    NPC_SkeletonController* npc = Npc("Stubborn");
    engine.RunFrames(1);
    TrackEntry* idle = Track0(npc);
    // The other skeleton also has a Wave, so the name alone would pass; the mismatch lies in the
    // skeleton asset.
    npc->StartAnimationWithMixTime(AnimationReference(other, "Wave"), false, -1.0f, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation and Skeleton doesn't fit animation Wave skeleton Stubborn"));
    npc->StartAnimationThenDefault(AnimationReference());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animRef == null"));
    npc->StartAnimationThenDefault(Ref("Dance"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animRef Dance"));
    EXPECT_EQ(Track0(npc), idle);
    EXPECT_EQ(npc->state, State::Idle);
    // A second of frames would bring out anything a refused call had queued behind the idle.
    Run(1.0f);
    EXPECT_EQ(Track0(npc), idle);
}

TEST_F(NpcController, TimelinesTakeTheNpcAndGiveItBackUnlessItIsAWalkingGuard)
{
    NPC_SkeletonController* npc = Npc("Actor", 0.0f, [&](NPC_SkeletonController& n) {
        n.idleAddOns = {Ref("Wave")};
        // The generator is not seeded here, so the checks below must hold for any wait from 0.5 to
        // 0.6 s.
        n.randomIdleTime = {0.5f, 0.6f};
    });
    NPC_SkeletonController* guard = Npc("Patrol", 2.0f, [](NPC_SkeletonController& n) { n.gameObject()->AddComponent<GuardWalking>(); });
    engine.RunFrames(1);
    for (NPC_SkeletonController* n : {npc, guard}) {
        n->StartTimelineAnimationControl();
        n->StartAnimationWithMixTime(Ref("Nod"), true, -1.0f, nullptr);
        EXPECT_EQ(n->state, State::Timeline);
    }
    // Two seconds is over three times the longest wait, so an add-on routine left running would
    // have replaced Nod by now.
    Run(2.0f);
    EXPECT_EQ(Playing(npc), "Nod") << "no add-on while a timeline has it";
    npc->EndTimelineAnimationControl();
    guard->EndTimelineAnimationControl();
    EXPECT_EQ(npc->state, State::Idle);
    EXPECT_EQ(Playing(npc), "Idle");
    EXPECT_EQ(guard->state, State::Timeline) << "a walking guard keeps its state";
    EXPECT_EQ(Playing(guard), "Nod");
    // The add-on starts 0.5 to 0.6 s after the idle returns and lasts 0.5 s, so it plays from 0.6
    // to 1.0 s whatever was drawn. A run of 0.8 s ends in the middle of that window.
    Run(0.8f);
    EXPECT_EQ(Playing(npc), "Wave") << "the add-ons come back with the idle";
}

// --- Walking ----------------------------------------------------------------------------------

TEST_F(NpcController, WalkToPointEndsWithinOneFramesStepOfTheGoal)
{
    struct Case {
        const char* what;
        float goal;
        bool turnOnStart, turnOnArrive;
        // The expected sign of the local x scale at the end: 1 faces right, -1 left.
        float facing;
    };
    for (const Case& c : {Case{"ahead", 2.0f, false, false, 1.0f}, Case{"behind, walking backwards", -1.5f, false, false, 1.0f},
                          Case{"behind, turned", -1.5f, true, false, -1.0f}, Case{"ahead, turned on arrival", 1.0f, false, true, -1.0f}}) {
        SCOPED_TRACE(c.what);
        NPC_SkeletonController* npc = Npc(std::string("Walker ") + c.what);
        engine.RunFrames(1);
        // A counter, not a flag, so that a second call of the arrival callback fails the test too.
        int arrived = 0;
        npc->WalkToPoint(nullptr, c.goal, nullptr, c.turnOnStart, c.turnOnArrive, [&] { ++arrived; });
        EXPECT_EQ(npc->state, State::WalkToPoint);
        engine.RunFrames(2);
        EXPECT_EQ(Playing(npc), "Walk");
        // At 1 unit/s the distance is also the walking time in seconds: the goal at -1.5 needs 90
        // frames and gets 120.
        Run(std::fabs(c.goal) + 0.5f);
        EXPECT_EQ(arrived, 1);
        // One frame moves the NPC 1/60 unit, which is as far as it may overshoot; the small extra
        // absorbs float rounding.
        EXPECT_LE(std::fabs(X(npc) - c.goal), kStep + 1e-4f);
        EXPECT_TRUE(c.goal > 0 ? X(npc) >= c.goal : X(npc) <= c.goal) << "the last frame may pass the goal, not stop short";
        EXPECT_FLOAT_EQ(npc->transform().localScale().x, c.facing);
        EXPECT_EQ(npc->state, State::Idle);
        EXPECT_EQ(Playing(npc), "Idle");
    }
}

TEST_F(NpcController, AGoalAtTheNpcArrivesAfterTheBeforeWalkWithoutMovingAndAnAfterWalkLoops)
{
    NPC_SkeletonController* npc = Npc("Greeter", 1.0f);
    engine.RunFrames(1);
    const AnimationReference wave = Ref("Wave"), nod = Ref("Nod");
    // -1 marks "not arrived". The callback stores the frame counter, which is raised after each
    // frame, hence the tolerance of one below.
    int arrivedAt = -1;
    int frame = 0;
    npc->WalkToPoint(&wave, 1.0f, &nod, false, false, [&] { arrivedAt = frame; });
    EXPECT_EQ(Playing(npc), "Wave");
    // The limit of 120 frames ends the loop if the callback does not come.
    while (arrivedAt < 0 && frame < 120) {
        engine.RunFrames(1);
        ++frame;
    }
    EXPECT_NEAR(arrivedAt, Frames(0.5f), 1) << "the before-walk animation's length";
    EXPECT_FLOAT_EQ(X(npc), 1.0f);
    // The after-walk animation holds the NPC in Animation, where a walk without one ends in Idle.
    EXPECT_EQ(npc->state, State::Animation);
    EXPECT_EQ(Playing(npc), "Nod");
    EXPECT_TRUE(Track0(npc)->loop);
}

TEST_F(NpcController, AnNpcThatArrivesIdlesWithItsAddOnsAgain)
{
    NPC_SkeletonController* npc = Npc("Returner", 0.0f, [&](NPC_SkeletonController& n) {
        n.idleAddOns = {Ref("Nod")};
        n.randomIdleTime = {0.2f, 0.3f};
    });
    engine.RunFrames(1);
    npc->WalkToPoint(nullptr, 0.5f, nullptr, false, false, {});
    // Half a unit takes 30 frames and this runs 36. The shortest add-on wait is 12 frames, so the
    // NPC is still in plain idle here.
    Run(0.6f);
    ASSERT_EQ(npc->state, State::Idle);
    EXPECT_EQ(Playing(npc), "Idle");
    // 21 more frames pass the longest wait, 18 frames, while the 1 s Nod is still far from its
    // end.
    Run(0.35f);
    EXPECT_EQ(Playing(npc), "Nod") << "the walk that has ended does not keep the add-ons away";
}

// --- Equipment --------------------------------------------------------------------------------

TEST_F(NpcController, EquipAppliesThePresetOfTheIdAfterTheMix)
{
    struct Case {
        const char* id;
        const char* skin;
        const char* hand;
    };
    // "nobody" matches no preset, so skin and hand stay as they were. "broken" has a valid skin
    // but names an attachment the skeleton lacks, so the skin changes and the lamp stays.
    for (const Case& c : {Case{"baton", "Guard", "Baton"}, Case{"nobody", "", "Lamp"}, Case{"broken", "Worker", "Lamp"}}) {
        SCOPED_TRACE(c.id);
        NPC_SkeletonController* npc = Npc(std::string("Dresser ") + c.id, 0.0f, [](NPC_SkeletonController& n) {
            // Every NPC carries both presets, so Equip has to choose by id and cannot just take
            // the first.
            for (const auto& [id, skin, slot, attachment] : {std::tuple{"baton", "Guard", "Hand", "Baton"},
                                                             std::tuple{"broken", "Worker", "Hand", "Sword"}}) {
                auto* eq = n.gameObject()->AddComponent<NPC_Equip>();
                eq->ID = id;
                eq->skin = skin;
                eq->slot = slot;
                eq->attachment = attachment;
            }
        });
        engine.RunFrames(1);
        npc->StartAnimationThenDefault(Ref("Wave")); // mixes from Idle over 0.25 s
        engine.RunFrames(1);
        npc->Equip(c.id);
        // The skin is in place at once; the hand's attachment follows only after the mix. Baton
        // exists in the Guard skin alone.
        EXPECT_EQ(npc->GetSkinName(), c.skin);
        engine.RunFrames(2);
        EXPECT_EQ(npc->GetAttachmentName("Hand"), "Lamp") << "not while the mix runs";
        // 18 frames, enough for what remains of the 15-frame mix.
        Run(0.3f);
        EXPECT_EQ(npc->GetAttachmentName("Hand"), c.hand);
        EXPECT_EQ(npc->attachment, std::string(c.hand) == "Lamp" ? "" : c.hand);
    }
}

// --- Layers, rooms and colour -----------------------------------------------------------------

TEST_F(NpcController, ARoomManagerHandsTheNpcToItsLayerWithDepthRoomAndTint)
{
    const Color red(1, 0, 0, 1);
    // Both layers have a room over the same area, and only the upper one is tinted, so red can
    // come from nowhere but the new layer.
    Room(layer0, "Hall", {0, 1}, {6, 4});
    RoomScript* loft = Room(layer1, "Loft", {0, 1}, {6, 4}, &red);
    NPC_SkeletonController* npc = Npc("Mover", 1.5f, [](NPC_SkeletonController& n) {
        n.useColorBox = true;
        n.zLayerBehind = 1;
    });
    engine.RunFrames(1);
    ASSERT_EQ(layer1->gameObject()->FindChild("NPCs"), nullptr);
    // A height other than 0 shows that the move to the new layer keeps x and y and replaces only
    // the depth.
    npc->transform().SetPosition({1.5f, 0.25f, 0.0f});

    Rooms(layer1)->InsertNPC(*npc);
    GameObject* npcs = layer1->gameObject()->FindChild("NPCs");
    ASSERT_NE(npcs, nullptr) << "made on demand";
    EXPECT_EQ(npc->gameObject()->parent(), npcs);
    EXPECT_EQ(npc->HomeGameLayer(), layer1);
    EXPECT_TRUE(npc->IsOnGameLayer(1));
    const Vector3 p = npc->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.25f);
    EXPECT_NEAR(p.z, 1.03f - 0.01f * (33 + 10), 1e-5f) << "behind, in tile layer 1 of the new layer";
    EXPECT_EQ(npc->InRoom(), loft);
    EXPECT_EQ(npc->tintColor, red);
    EXPECT_EQ(npc->GetComponent<MeshRenderer>()->Tint(), red);

    // The new layer's fades reach it through its fade tool.
    layer1->ExitToLayerBelow(0.5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(npc->GetAlphaValue(), 0.0f);
    EXPECT_FLOAT_EQ(npc->GetComponent<MeshRenderer>()->Tint().a, 0.0f);
    // Recomputing the colour box sets the tint again, and it must keep the alpha of the fade.
    npc->UpdateColorBox();
    EXPECT_FLOAT_EQ(npc->GetAlphaValue(), 0.0f) << "a colour box does not show an NPC of a faded-out layer";
    layer1->EnterFromLayerBelow(0.5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(npc->GetAlphaValue(), 1.0f);
}

TEST_F(NpcController, StartTintComesFromTheRoomAndTheFadeTool)
{
    const Color blue(0, 0, 1, 1);
    Room(layer0, "Blue", {0, 1}, {6, 4}, &blue);
    NPC_SkeletonController* lit = Npc("Lit", 0.0f, [](NPC_SkeletonController& n) { n.useColorBox = true; });
    NPC_SkeletonController* hidden = Npc("Hidden", 0.0f, [](NPC_SkeletonController& n) {
        n.useColorBox = true;
        // The fade tool is added before setup runs, so it can be configured here before the NPC
        // wakes.
        FadeTool* fade = n.GetComponent<FadeTool>();
        fade->startFadedOut = true;
        fade->fadeAlphaMin = 0.25f;
    });
    NPC_SkeletonController* plain = Npc("Plain", 0.0f, [](NPC_SkeletonController& n) { n.tintColor = Color(0.5f, 0.5f, 0.5f, 1); });
    engine.RunFrames(1);
    EXPECT_EQ(lit->GetCurrentColor(), blue);
    // Colour comes from the room and alpha from the fade tool: its minimum of 0.25, not 0.
    EXPECT_EQ(hidden->GetCurrentColor(), Color(0, 0, 1, 0.25f));
    // This NPC stands in the blue room too, but without useColorBox it keeps its own tint.
    EXPECT_EQ(plain->GetCurrentColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

// --- Queries ----------------------------------------------------------------------------------

TEST_F(NpcController, NamesCompareByteByByteAndReferencesAreMadeFromKnownNames)
{
    NPC_SkeletonController* a = Npc("Zoe");
    NPC_SkeletonController* b = Npc("alice");
    NPC_SkeletonController* c = Npc("Zoe");
    // 'Z' is 0x5A and 'a' is 0x61, so "Zoe" comes first although an alphabetical order would put
    // "alice" ahead.
    EXPECT_LT(a->CompareTo(*b), 0) << "upper case sorts before lower case, whatever the locale";
    EXPECT_GT(b->CompareTo(*a), 0);
    EXPECT_EQ(a->CompareTo(*c), 0);

    std::unique_ptr<AnimationRefChild> nod = a->ReferenceFromName("Nod");
    ASSERT_NE(nod, nullptr);
    EXPECT_EQ(nod->name(), "Nod");
    EXPECT_EQ(nod->skeletonDataAsset, asset);
    EXPECT_FALSE(a->ReferenceFromName("Moonwalk"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Moonwalk"));
}

// --- Notices ----------------------------------------------------------------------------------

TEST_F(NpcController, StepsAndPairedSoundsFollowTheAnimations)
{
    auto* source = GameObject::Create("WaveSound")->AddComponent<AudioSource>();
    // Otherwise the source could already be playing when the animation starts.
    source->playOnAwake = false;
    // The clip is far longer than the 0.5 s Wave, so its silence later means it was stopped and
    // did not just run out.
    source->SetClip(AudioClip::Silence("Wave", 5.0f));
    NPC_SkeletonController* npc = Npc("Noisy", 0.0f, [&](NPC_SkeletonController& n) {
        n.gameObject()->AddComponent<FootstepController>();
        auto* sounds = n.gameObject()->AddComponent<AnimationSoundList>();
        sounds->animationSoundPairs.push_back({Ref("Wave"), source});
    });
    engine.RunFrames(1);
    npc->StartAnimationThenDefault(Ref("Wave"));
    engine.RunFrames(1);
    EXPECT_TRUE(source->isPlaying()) << "the pair plays as its animation starts";
    Run(0.9f);
    EXPECT_EQ(Playing(npc), "Idle");
    EXPECT_FALSE(source->isPlaying()) << "and stops when it ends";

    FootstepController* steps = npc->GetComponent<FootstepController>();
    npc->StartWalking();
    // Two loops of the 1 s Walk, each with step events at 0.25 and 0.75.
    Run(2.0f);
    EXPECT_EQ(steps->stepsRequested, 4) << "two steps a loop";
}

} // namespace
