/*
 * Tests animation tracks on their own clock, without an engine: how entries queue, mix, complete
 * and send notices, and how they pose a skeleton. Update moves time and delivers the notices,
 * while Apply writes the resulting pose to a Skeleton, so the pose tests call them in that order.
 * Except for the pose-rate test, they share the constant data from Data, and Journal turns the
 * notices into lines that can be compared.
 */
#include <gtest/gtest.h>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include <cmath>

namespace {

// Steps of 1/8 s keep every time below exact in float.
constexpr float kStep = 0.125f;

// The arm's setup rotation is 90 and the keys are offsets from it, so A alone gives 130 and B
// alone 50; the expected rotations below are built from these numbers. A to B has its own mix of
// 0.5 s, and every other pair takes the default of 0.25 s. The data is parsed once and shared as
// const.
std::shared_ptr<const SkeletonData> Data()
{
    static const auto data = [] {
        auto d = std::make_shared<SkeletonData>();
        const auto doc = nlohmann::json::parse(R"({
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 1, "rotation": 90}],
          "slots": [{"name": "arm", "bone": "arm"}],
          "animations": [
            {"name": "A", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 40}]}}},
            {"name": "B", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": -40}]}}},
            {"name": "Loop", "duration": 0.5, "events": [{"time": 0.25, "name": "StepB"}]},
            {"name": "Zero", "duration": 0}],
          "mixes": {"default": 0.25, "pairs": [{"from": "A", "to": "B", "duration": 0.5}]}})");
        const GameError e = SkeletonData::Parse(doc, "test.json", *d);
        EXPECT_FALSE(e) << e.FullText();
        return d;
    }();
    return data;
}

// Records every state notice as "kind name" (events: "event name Event"), with the update count.
struct Journal {
    // The handlers capture this, so a Journal must stay where it was built and must not be copied
    // or moved.
    explicit Journal(AnimationState& s)
    {
        auto add = [this](const char* kind) {
            return [this, kind](TrackEntry& e) { lines.push_back(std::string(kind) + " " + e.animation().name); };
        };
        subs.push_back(s.onStart.Subscribe(add("start")));
        subs.push_back(s.onInterrupt.Subscribe(add("interrupt")));
        subs.push_back(s.onEnd.Subscribe(add("end")));
        subs.push_back(s.onComplete.Subscribe(add("complete")));
        subs.push_back(s.onEvent.Subscribe(
            [this](TrackEntry& e, const SkeletonEvent& ev) { lines.push_back("event " + e.animation().name + " " + ev.name); }));
    }
    std::vector<std::string> lines;
    std::vector<Subscription> subs;
};

// Runs updates until a line appears; returns the time at which it did, or -1 after 10 s.
float TimeOf(AnimationState& s, Journal& j, const std::string& line, float& clock)
{
    // The journal is read before each step, so a line that is already there returns the current
    // clock without moving time. The limit is 80 * 0.125 = 10 s, and the check after the loop
    // covers the last update.
    for (int i = 0; i < 80; ++i) {
        for (const auto& l : j.lines)
            if (l == line) return clock;
        s.Update(kStep);
        clock += kStep;
    }
    for (const auto& l : j.lines)
        if (l == line) return clock;
    return -1.0f;
}

} // namespace

TEST(AnimationStateTest, QueuedEntriesStartAndMixOutByTheDelayRules)
{
    struct Case {
        const char* what;
        const char* first;
        bool firstLoops;
        float playedBefore; // seconds of the first entry before the second is queued
        const char* second;
        float delay;
        float startAt; // when the second starts
        float endAt;   // when the first ends (its mix out completes)
    };
    // A delay of 0 or less counts from the end of the first entry, or its next loop end, minus the
    // mix: after A has looped for 1.25 s the next end is 2.0, and 2.0 - 0.5 gives a start at 1.5.
    // A positive delay counts from the first entry's track time instead. When the start time has
    // already passed, the entry takes in the whole next step: in the last row B is reported at
    // 0.625, but its mix runs from 0.5 and ends at 1.0.
    const Case cases[] = {
        {"delay 0 after a one-shot: the 0.5 s pair mix ends when A ends", "A", false, 0, "B", 0, 0.5f, 1.0f},
        {"negative delay counts back from that point", "A", false, 0, "B", -0.25f, 0.25f, 0.75f},
        {"positive delay counts from A's track time", "A", false, 0, "B", 0.75f, 0.75f, 1.25f},
        {"delay 0 after a loop: its next loop completion", "A", true, 1.25f, "B", 0, 1.5f, 2.0f},
        {"default mix (0.25) for a pair without its own", "B", false, 0, "A", 0, 0.75f, 1.0f},
        {"a delay below the start is 0: A starts in the first update", "Loop", false, 0, "A", -1.0f, kStep, 0.25f},
        {"a delay already passed starts B with the next update", "A", true, 0.5f, "B", 0.25f, 0.625f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationState state(Data());
        Journal journal(state);
        float clock = 0.0f;
        state.SetAnimation(0, c.first, c.firstLoops);
        while (clock < c.playedBefore) {
            state.Update(kStep);
            clock += kStep;
        }
        const auto second = state.AddAnimation(0, c.second, false, c.delay);
        const std::string startLine = std::string("start ") + c.second;
        if (c.playedBefore == 0.0f && c.startAt == kStep) {
            state.Update(kStep);
            clock += kStep;
        }
        EXPECT_FLOAT_EQ(TimeOf(state, journal, startLine, clock), c.startAt);
        EXPECT_EQ(state.GetCurrent(0), second.get());
        EXPECT_FLOAT_EQ(TimeOf(state, journal, std::string("end ") + c.first, clock), c.endAt);
        EXPECT_EQ(second->mixingFrom(), nullptr) << "mixed out and released";
    }
}

TEST(AnimationStateTest, NoticesArriveInOrderDuringUpdates)
{
    AnimationState state(Data());
    Journal journal(state);
    const auto loop = state.SetAnimation(0, "Loop", true);
    std::vector<std::string> entryFirst;
    // The list is copied at the moment the entry's own listener runs. Five lines then mean that
    // the sixth, "end Loop", has not yet been written by the state's listener.
    auto sub = loop->onEnd.Subscribe([&](TrackEntry&) { entryFirst = journal.lines; });
    EXPECT_TRUE(journal.lines.empty()) << "nothing is delivered outside an update";
    for (int i = 0; i < 5; ++i) state.Update(kStep); // 0.625 s: one loop and a bit
    state.SetAnimation(0, "A", false);               // default mix 0.25
    // The loop is at 0.625 s when A replaces it, and the first of these steps takes it to 0.75,
    // the time of its second StepB. The mix is over 0.25 s after the change, within these three
    // steps.
    for (int i = 0; i < 3; ++i) state.Update(kStep);
    const std::vector<std::string> expected = {"start Loop", "event Loop StepB", "complete Loop", "interrupt Loop",
                                               "start A", "end Loop"};
    EXPECT_EQ(journal.lines, expected) << "the mixed-out loop does not report its step at 0.75";
    EXPECT_EQ(entryFirst.size(), 5u) << "the entry's own listener hears the end before the state's";
}

TEST(AnimationStateTest, ReplacingUnplayedEntriesAndEmptyMixesAndClearing)
{
    {
        SCOPED_TRACE("an entry replaced before any update ends at once and is not mixed from");
        AnimationState state(Data());
        Journal journal(state);
        state.SetAnimation(0, "A", false);
        // Notices wait for the next update, so the whole short life of A is reported there, before
        // B starts.
        const auto b = state.SetAnimation(0, "B", false);
        EXPECT_EQ(b->mixingFrom(), nullptr);
        EXPECT_FLOAT_EQ(b->mixDuration, 0.0f) << "nothing was showing, so no mix";
        state.Update(kStep);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"start A", "interrupt A", "end A", "start B"}));
    }
    {
        SCOPED_TRACE("a queued empty entry mixes out so that the track is clear when A ends");
        AnimationState state(Data());
        Journal journal(state);
        float clock = 0.0f;
        state.SetAnimation(0, "A", false);
        // The empty entry is timed like any other: 1.0 - 0.25 gives its start at 0.75, and it
        // leaves the track empty when its mix ends at 1.0.
        state.AddEmptyAnimation(0, 0.25f, 0);
        EXPECT_FLOAT_EQ(TimeOf(state, journal, "start <empty>", clock), 0.75f);
        EXPECT_FLOAT_EQ(TimeOf(state, journal, "end <empty>", clock), 1.0f);
        EXPECT_EQ(journal.lines.end()[-2], "end A");
        EXPECT_EQ(state.GetCurrent(0), nullptr);
    }
    {
        SCOPED_TRACE("set empty with mix 0 clears at the next update; clear ends what mixes too");
        AnimationState state(Data());
        Journal journal(state);
        state.SetAnimation(0, "A", false);
        state.Update(kStep);
        state.SetEmptyAnimation(0, 0);
        state.Update(kStep);
        EXPECT_EQ(state.GetCurrent(0), nullptr);
        EXPECT_EQ(journal.lines.back(), "end <empty>");
        state.SetAnimation(1, "A", true);
        // This update makes A visible, so that B mixes from it instead of replacing it outright.
        state.Update(kStep);
        state.SetAnimation(1, "B", false);
        // The third entry is only queued; as it never started, clearing the track owes it no end
        // notice.
        state.AddAnimation(1, "A", false, 0);
        state.Update(kStep);
        journal.lines.clear();
        state.ClearTrack(1);
        state.Update(kStep);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"end B", "end A"})) << "nearest first; the queued A is dropped silently";
        // Cleared tracks keep their slots, so the count covers tracks 0 and 1 although both are
        // empty.
        EXPECT_EQ(state.slotCount(), 2);
    }
}

TEST(AnimationStateTest, EntryTimesWrapClampAndComplete)
{
    AnimationState state(Data());
    const auto loop = state.SetAnimation(0, "Loop", true);
    const auto once = state.SetAnimation(1, "A", false);
    once->timeScale = 0.5f;
    int loopCompletes = 0;
    auto sub = loop->onComplete.Subscribe([&](TrackEntry&) { ++loopCompletes; });
    state.timeScale = 2.0f;
    // The loop is 0.5 s long, so 1.25 s passes its end at 0.5 and at 1.0, leaves 0.25 s and makes
    // 1.5 the next end. The other entry runs at half speed on top of the state's scale: 0.625 * 2
    // * 0.5 = 0.625.
    state.Update(0.625f); // 1.25 s of state time
    EXPECT_FLOAT_EQ(loop->trackTime, 1.25f);
    EXPECT_FLOAT_EQ(loop->AnimationTime(), 0.25f) << "wrapped";
    EXPECT_EQ(loopCompletes, 2) << "every loop end inside one long step";
    EXPECT_FLOAT_EQ(loop->TrackComplete(), 1.5f);
    EXPECT_FLOAT_EQ(once->trackTime, 0.625f);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(once->AnimationTime(), 1.0f) << "held at the end";
    EXPECT_TRUE(once->IsComplete());
    const auto zero = state.SetAnimation(2, "Zero", false);
    int zeroCompletes = 0;
    auto sub2 = zero->onComplete.Subscribe([&](TrackEntry&) { ++zeroCompletes; });
    state.Update(kStep);
    state.Update(kStep);
    EXPECT_EQ(zeroCompletes, 1) << "a zero-length one-shot completes once";
    EXPECT_THROW(state.SetAnimation(0, "Missing", true), GameError);
    EXPECT_THROW(state.AddAnimation(-1, "A", true, 0), GameError);
    EXPECT_EQ(state.GetCurrent(7), nullptr);
}

TEST(AnimationStateTest, ApplyMixesTracksByWeightAndAlpha)
{
    AnimationState state(Data());
    Skeleton skeleton(Data());
    auto armRotation = [&] { return skeleton.bones()[1].rotation; };
    state.SetAnimation(0, "A", true);
    state.Update(kStep);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(armRotation(), 130.0f) << "setup 90 plus the key";
    state.SetAnimation(0, "B", true); // pair mix 0.5
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(armRotation(), 90.0f, 1e-4) << "half way between +40 and -40";
    // This finishes the mix, which leaves B alone at 50; half way from there to the setup's 90 is
    // the 70 checked next.
    state.Update(0.25f);
    state.SetEmptyAnimation(0, 0.5f);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(armRotation(), 70.0f, 1e-4) << "half way back to the setup pose";
    // The empty entry's mix ends here, so track 0 no longer adds anything and track 1 works from
    // 90: 90 + 0.25 * 40 = 100.
    state.Update(0.25f);
    const auto upper = state.SetAnimation(1, "A", true);
    upper->alpha = 0.25f;
    state.Update(kStep);
    state.Apply(skeleton);
    EXPECT_NEAR(armRotation(), 100.0f, 1e-4) << "track 1 over the setup pose at a quarter weight";
    EXPECT_NEAR(skeleton.bones()[1].worldPosition.y, 1.0f, 1e-5);
}

TEST(AnimationStateTest, AnUpperTrackMixesOutFromItsOwnWeightToThePoseBelow)
{
    AnimationState state(Data());
    Skeleton skeleton(Data());
    auto armRotation = [&] {
        state.Apply(skeleton);
        return skeleton.bones()[1].rotation;
    };
    state.SetAnimation(0, "B", true);                // 90 - 40
    state.SetAnimation(1, "A", false)->alpha = 0.5f; // half way to 90 + 40
    state.AddEmptyAnimation(1, 0.5f, 0.0f);          // its mix ends when A ends
    state.Update(kStep);
    EXPECT_NEAR(armRotation(), 90.0f, 1e-4);
    // One long step crosses the start of the mix out at 0.5 and has to credit it with the 0.25 s
    // beyond. A's weight is then 0.5 * 0.5 = 0.25, and 50 + 0.25 * (130 - 50) = 70.
    state.Update(0.5f + kStep); // 0.75 s: A still plays, the mix out has begun
    EXPECT_NEAR(armRotation(), 70.0f, 1e-3) << "half way from A at its own weight back to track 0";
    state.Update(0.25f); // 1 s: the mix is over
    EXPECT_NEAR(armRotation(), 50.0f, 1e-4) << "track 0's pose, not the setup pose";
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

namespace {

TEST(AnimationStateTest, AVanishingLoopLengthSetInCodeStaysBounded)
{
    // Loading refuses such a duration; set in code, the cycle count is held instead of overflowing.
    AnimationState state(Data());
    Journal journal(state);
    const auto loop = state.SetAnimation(0, "Loop", true);
    // One step of 0.125 s over this length is about 1.25e29 cycles, more than a 64-bit integer
    // holds.
    loop->animationEnd = 1e-30f;
    for (int i = 0; i < 3; ++i) state.Update(kStep);
    // This track time divided by the length is about 1e60, which is beyond the range of float as
    // well.
    loop->trackTime = 1e30f;
    state.Update(kStep);
    std::size_t completions = 0;
    for (const auto& line : journal.lines) completions += line == "complete Loop";
    EXPECT_GT(completions, 0u);
    EXPECT_LE(completions, 4u * 1001u) << "at most the per-update cap of cycles each update";
    EXPECT_TRUE(std::isfinite(loop->AnimationTime()));
}

} // namespace

TEST(AnimationStateTest, APoseRateHoldsEachPoseUntilTheClocksNextTick)
{
    // Four poses a second of a turn from 0 to 80 degrees over one second (looping): the pose shown
    // is the one of the clock's last quarter tick, whatever the moment the entry started.
    auto data = std::make_shared<SkeletonData>();
    const GameError e = SkeletonData::Parse(nlohmann::json::parse(R"({
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
          "animations": [{"name": "Sway", "duration": 1, "posesPerSecond": 4,
                          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 80}]}}}]})"),
                                            "test.json", *data);
    ASSERT_FALSE(e) << e.FullText();
    AnimationState state(data);
    Skeleton skeleton(data);
    state.SetAnimation(0, "Sway", true);
    // The entry started at clock 0.125: entry time = clock - 0.125.
    struct Case {
        float entryTime;
        double clock;
        // The shown angle is 80 * (last tick - 0.125): at clock 0.5625 the last tick is 0.5, which
        // gives entry time 0.375 and 30 degrees. At 1.1875 it is 1.0, giving 0.875 and 70,
        // although the entry itself has already wrapped.
        float shown;
    } cases[] = {{0.0f, 0.125, 0.0f},   // before the first tick it started on: its start, held
                 {0.125f, 0.25, 10.0f}, // a tick: the pose of entry time 0.125
                 {0.25f, 0.375, 10.0f}, // held until the next tick
                 {0.375f, 0.5, 30.0f},  // next tick
                 {0.4375f, 0.5625, 30.0f},
                 {1.0625f, 1.1875, 70.0f}, // a new round, but the last tick was in the old one
                 {1.125f, 1.25, 10.0f}};
    float at = 0.0f;
    for (const Case& c : cases) {
        state.Update(c.entryTime - at);
        at = c.entryTime;
        state.Apply(skeleton, c.clock);
        EXPECT_NEAR(skeleton.bones()[1].rotation, c.shown, 1e-3) << "clock " << c.clock;
    }
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[1].rotation, 10.0f, 1e-3) << "without a clock every pose shows";

    for (const char* rate : {"-1", "1e9", "\"fast\""}) {
        SkeletonData bad;
        const std::string text = std::string(R"({"bones": [{"name": "root"}], "animations": [{"name": "A", "duration": 1, "posesPerSecond": )") +
                                 rate + "}]}";
        EXPECT_TRUE(SkeletonData::Parse(nlohmann::json::parse(text), "bad.json", bad)) << rate << " is refused";
    }
}
