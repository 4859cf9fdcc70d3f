/*
 * Plays lists of animation records on an NPC and compares what it shows, frame by frame, with an
 * expected list of changes. The fixture makes the NPC and its sequence; a test fills
 * animationData, calls StartAnimation with the callback from Done, and lets Play run frames until
 * that callback sets the shared done flag. ExpectChanges then compares the noted changes. Because
 * done ends Play, it has to be false again before a second Play in the same test.
 */
#include "NpcFixture.h"

#include "characters/npc/AnimationSequence.h"

#include <vector>

namespace {

using End = AnimationSequence::AnimEndEvent;

// A change of what the NPC shows: the frame, the track-0 animation and the facing.
struct Change {
    int frame;
    std::string animation;
    float facing;
};

class Sequence : public NpcTest {
protected:
    Sequence()
    {
        npc = Npc("Ringer");
        sequence = npc->gameObject()->AddComponent<AnimationSequence>();
        sequence->npcController = npc;
        engine.RunFrames(1);
    }

    // A time of -1 stands for a record without a time of its own, as the one-shots here use it.
    AnimationSequence::SequenceData Record(const char* animation, bool loop, float time, float delay, End end) const
    {
        AnimationSequence::SequenceData r;
        r.animation = Ref(animation);
        r.loop = loop;
        r.time = time;
        r.delay = delay;
        r.end = end;
        return r;
    }
    float Facing() const { return npc->transform().localScale().x; }

    // Runs frames until done was called (or the limit), noting each change of animation or facing.
    std::vector<Change> Play(int limit)
    {
        // Entry 0 is taken before a frame runs, so it shows what StartAnimation did within its own
        // call.
        std::vector<Change> changes{{0, Playing(npc), Facing()}};
        for (int frame = 1; frame <= limit && !done; ++frame) {
            engine.RunFrames(1);
            // Only a difference from the last entry is noted. Two records in a row with the same
            // animation and facing therefore show up as one change.
            if (Playing(npc) != changes.back().animation || Facing() != changes.back().facing)
                changes.push_back({frame, Playing(npc), Facing()});
        }
        return changes;
    }
    void ExpectChanges(const std::vector<Change>& got, const std::vector<Change>& expected)
    {
        // The sizes must agree before the loop indexes both lists. The ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("change " + std::to_string(i));
            // One frame of tolerance allows for rounding in the summed frame times. A turn in the
            // same frame as the new animation would still fail, since both would merge into one
            // entry and the sizes would differ.
            EXPECT_NEAR(got[i].frame, expected[i].frame, 1);
            EXPECT_EQ(got[i].animation, expected[i].animation);
            EXPECT_EQ(got[i].facing, expected[i].facing);
        }
    }

    NPC_SkeletonController* npc = nullptr;
    AnimationSequence* sequence = nullptr;
    int doneCalls = 0;
    bool done = false;
    std::function<void()> Done()
    {
        return [this] {
            ++doneCalls;
            done = true;
        };
    }
};

TEST_F(Sequence, PlaysItsRecordsWithDelaysLoopsAndTurnsThenCallsBack)
{
    sequence->animationData = {Record("Wave", false, -1, 0, End::Turn), Record("Nod", true, 1.0f, 0.5f, End::None),
                               Record("Wave", false, -1, 0, End::Turn)};
    sequence->StartAnimation(Done());
    EXPECT_TRUE(sequence->IsInProgress());
    // Wave 0.5 s; a delay of 0.5 s holds its last pose; Nod loops for 1 s and the Turn of the
    // first record comes one frame after Nod starts; the last Wave plays; its Turn never comes.
    const std::vector<Change> expected{{0, "Wave", 1}, {60, "Nod", 1}, {61, "Nod", -1}, {121, "Wave", -1}};
    ExpectChanges(Play(400), expected);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(sequence->IsInProgress());
    Run(1.0f);
    EXPECT_EQ(Facing(), -1);
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(Sequence, AnEmptyListStopsTheWalkAndCallsBackAtOnce)
{
    npc->StartWalking();
    Run(0.5f);
    sequence->StartAnimation(Done());
    EXPECT_EQ(doneCalls, 1) << "without any wait";
    EXPECT_FALSE(sequence->IsInProgress());
    // The position is read after the start, so movement from the half second of walking does not
    // count.
    const float x = X(npc);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(npc), x) << "the NPC no longer walks";
}

TEST_F(Sequence, ALoopWithoutATimeMovesOnAfterOneFrame)
{
    sequence->animationData = {Record("Nod", true, -1, 0, End::None), Record("Wave", false, -1, 0, End::None)};
    sequence->StartAnimation(Done());
    EXPECT_EQ(Playing(npc), "Nod");
    ExpectChanges(Play(100), {{0, "Nod", 1}, {1, "Wave", 1}});
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(Sequence, AOneShotReplacedByAnotherAnimationEndsItsRecord)
{
    sequence->animationData = {Record("Wave", false, -1, 0, End::None), Record("Nod", false, -1, 0, End::None)};
    sequence->StartAnimation(Done());
    Run(0.25f);
    npc->StartAnimationThenDefault(Ref("Nod")); // an add-on, say, cuts the Wave short
    // The Nod that cut in and the Nod of the second record have the same name, so Play sees no
    // change between them and a single entry is right.
    ExpectChanges(Play(200), {{0, "Nod", 1}});
    EXPECT_EQ(doneCalls, 1) << "the sequence goes on to its next record and calls back";
    EXPECT_FALSE(sequence->IsInProgress());
}

TEST_F(Sequence, ARestartDropsTheOldCallbackAndItsFirstRecordNeverTurns)
{
    sequence->animationData = {Record("Wave", false, -1, 0, End::Turn), Record("Nod", false, -1, 0, End::Turn)};
    int oldCalls = 0;
    sequence->StartAnimation([&] { ++oldCalls; });
    Run(0.25f);
    sequence->StartAnimation(Done());
    EXPECT_EQ(Playing(npc), "Wave") << "from the first record again";
    ExpectChanges(Play(200), {{0, "Wave", 1}, {30, "Nod", 1}, {31, "Nod", -1}});
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(doneCalls, 1);

    // Played again after a list that ended on a Turn: the first record has no predecessor.
    done = false;
    sequence->StartAnimation(Done());
    // The facing starts at -1 because the first record's Turn in the earlier run was the only one
    // that took effect. The same Turn now brings it back to 1 at frame 31.
    ExpectChanges(Play(200), {{0, "Wave", -1}, {30, "Nod", -1}, {31, "Nod", 1}});

    sequence->StartAnimation(Done());
    sequence->Stop();
    EXPECT_FALSE(sequence->IsInProgress());
    Run(2.0f);
    EXPECT_EQ(doneCalls, 2) << "a stopped sequence does not call back";
}

} // namespace
