/*
 * Drives TimelinePlayer through real engine frames and checks what its timelines do to objects,
 * behaviours, signals and sounds. A test writes a timeline file, gets a stopped player from
 * MakePlayer, binds tracks by name and calls Play. Play evaluates time 0 at once; after that a
 * frame moves the time by the step times the root speed, so with the fixture's step of 0.25 n
 * frames lead to n / 4. Results are read from the bound objects or from the TimelineRecord
 * journal, which keeps growing through a test and is cleared midway where only later notices
 * matter.
 */
#include "TimelineFixture.h"

#include "platform/audio/AudioTestSupport.h"
#include "platform/timeline/SignalReceiver.h"

namespace {

// Two TestTrack clips: A over [0, 1), B over [2, 4) easing in over 0.5 and out over 1.
constexpr const char* kTwoClips = R"({"duration": 5, "tracks": [
    {"type": "TestTrack", "name": "Probe", "clips": [
        {"start": 0, "duration": 1, "params": {"label": "A"}},
        {"start": 2, "duration": 2, "easeIn": 0.5, "easeOut": 1, "params": {"label": "B"}}]}]})";

class TimelinePlayerTest : public TimelineTest {
protected:
    // Returned by reference, so a test can clear the journal between two phases and compare only
    // what follows.
    std::vector<std::string>& notices() { return TimelineRecord::Get().notices; }
    // Runs frames until the player's time reaches t (steps of 0.25 s).
    void RunTo(TimelinePlayer* p, float t)
    {
        // The guard gives up after 1000 frames, so a player that stops or is held short of t makes
        // the checks fail instead of hanging the test.
        for (int guard = 0; p->time() < t && guard < 1000; ++guard) engine.Frame();
    }
};

} // namespace

TEST_F(TimelinePlayerTest, ActivationTrackSwitchesTheBoundObjectAndRestoresItOnStop)
{
    Write("timelines/door.json", R"({"duration": 4, "tracks": [
        {"type": "ActivationTrack", "name": "Door", "clips": [{"start": 1, "duration": 2}]}]})");
    GameObject* door = GameObject::Create("Door");
    TimelinePlayer* p = MakePlayer("timelines/door.json");
    p->SetBinding("Door", door);
    p->Play();
    // The door was created active and no clip covers 0. An activation track switches its object
    // off outside its clips, so the door goes off already here.
    EXPECT_FALSE(door->activeSelf()) << "Play applies the frame at 0 at once";

    // After n frames of 0.25 s the time is n / 4; the clip covers [1, 3).
    const std::pair<int, bool> table[] = {{3, false}, {4, true}, {11, true}, {12, false}, {20, false}};
    // The count carries on from row to row, so a row's frames are the total since Play: after the
    // row for 4, the row for 11 runs 7 more.
    int ran = 0;
    for (const auto& [frames, on] : table) {
        for (; ran < frames; ++ran) engine.Frame();
        EXPECT_EQ(door->activeSelf(), on) << "after " << frames << " frames";
    }
    EXPECT_TRUE(p->isPlaying()) << "Hold keeps playing at the end";
    // 20 frames would make 5 s; the time is held at the duration of 4.
    EXPECT_FLOAT_EQ(p->time(), 4.0f);

    p->Stop();
    EXPECT_TRUE(door->activeSelf()) << "the state before the graph comes back";
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0f);
}

TEST_F(TimelinePlayerTest, ClipBehavioursGetPlayAndPauseNoticesInOrder)
{
    Write("timelines/two.json", kTwoClips);
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    p->Play();
    // Every clip hears of the graph's start before any of them gets a play or pause notice.
    EXPECT_EQ(notices(), (std::vector<std::string>{"A.OnGraphStart", "B.OnGraphStart", "A.OnBehaviourPlay", "B.OnBehaviourPause"}))
        << "a clip not active at the start gets one pause notice before it first plays";
    notices().clear();
    RunTo(p, 5.0f);
    // A notice marks a change and isn't repeated in each frame: A ends at 1, B starts at 2 and
    // ends at 4, and the gap between them brings none.
    EXPECT_EQ(notices(), (std::vector<std::string>{"A.OnBehaviourPause", "B.OnBehaviourPlay", "B.OnBehaviourPause"}));
    notices().clear();
    p->Stop();
    // Both clips have ended by 5 s, so Stop has no pause left to send and only the graph stops
    // remain.
    EXPECT_EQ(notices(), (std::vector<std::string>{"A.OnGraphStop", "B.OnGraphStop"}));

    // Clip-local times: B at timeline time 2.5 is 0.5 into its clip, 0.25 a frame earlier.
    bool seen = false;
    // Comparing the clip time with == works because steps of 0.25 add up without rounding.
    for (const RecordedFrame& f : TimelineRecord::Get().frames)
        if (f.label == "B" && f.info.clipTime == 0.5f) {
            seen = true;
            EXPECT_EQ(f.info.previousClipTime, 0.25f);
            EXPECT_EQ(f.info.deltaTime, 0.25f);
            // B eases in over 0.5, so at 0.5 into the clip the ramp is just complete.
            EXPECT_FLOAT_EQ(f.info.weight, 1.0f);
            EXPECT_FALSE(f.hadTarget) << "nothing is bound to the track";
        }
    // Without this the test would pass with nothing checked if no frame of B matched.
    EXPECT_TRUE(seen);
}

TEST_F(TimelinePlayerTest, MixerSeesEveryClipWeightInClipOrder)
{
    Write("timelines/two.json", kTwoClips);
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    p->Play();
    RunTo(p, 5.0f);
    struct Row {
        float time, a, b;
    };
    // B covers [2, 4), easing in over 0.5 and out over 1. At 2.25 its weight is 0.25 / 0.5 = 0.5,
    // and at 3.5 it is (4 - 3.5) / 1 = 0.5. At 1 and at 4 a clip has just ended and weighs 0,
    // because the end isn't part of the clip. The mixer is evaluated in the gaps too, with both
    // weights at 0.
    const Row table[] = {{0.0f, 1, 0},  {0.75f, 1, 0}, {1.0f, 0, 0},   {2.0f, 0, 0}, {2.25f, 0, 0.5f},
                         {2.5f, 0, 1},  {3.0f, 0, 1},  {3.5f, 0, 0.5f}, {4.0f, 0, 0}, {5.0f, 0, 0}};
    const auto& frames = TimelineRecord::Get().mixer;
    for (const Row& row : table) {
        const auto it = std::find_if(frames.begin(), frames.end(), [&](const MixerFrame& f) { return f.time == row.time; });
        // An ASSERT, because the iterator is dereferenced right after.
        ASSERT_NE(it, frames.end()) << "no evaluation at " << row.time;
        ASSERT_EQ(it->weights.size(), 2u);
        EXPECT_FLOAT_EQ(it->weights[0], row.a) << "A at " << row.time;
        EXPECT_FLOAT_EQ(it->weights[1], row.b) << "B at " << row.time;
    }
}

TEST_F(TimelinePlayerTest, RootSpeedZeroHoldsTheTimeWhileStillPlaying)
{
    Write("timelines/two.json", kTwoClips);
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    p->Play();
    engine.RunFrames(2);
    p->SetRootSpeed(0.0f);
    const std::size_t before = TimelineRecord::Get().frames.size();
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(p->time(), 0.5f);
    EXPECT_TRUE(p->isPlaying());
    // At 0.5 only A is active, so each held frame adds exactly one record, here with a delta time
    // of 0.
    ASSERT_EQ(TimelineRecord::Get().frames.size(), before + 4) << "held frames are still evaluated";
    EXPECT_EQ(TimelineRecord::Get().frames.back().info.deltaTime, 0.0f);
    p->SetRootSpeed(2.0f);
    engine.Frame();
    // One frame at double speed: 0.5 + 0.25 * 2 = 1.
    EXPECT_FLOAT_EQ(p->time(), 1.0f);
    // A negative speed is taken as 0, so a timeline can't be run backwards this way.
    p->SetRootSpeed(-1.0f);
    EXPECT_EQ(p->rootSpeed(), 0.0f);
}

TEST_F(TimelinePlayerTest, StopMidClipPausesThenStopsTheGraphAndNothingRunsLater)
{
    Write("timelines/two.json", kTwoClips);
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    int stops = 0;
    Subscription s = p->stopped.Subscribe([&](TimelinePlayer*) { ++stops; });
    p->Play();
    // Two frames put the time at 0.5, in the middle of A and before B.
    engine.RunFrames(2);
    notices().clear();
    p->Stop();
    // Only the active clip gets a pause notice. B had its pause at the start and never played, so
    // it hears just the graph's stop.
    EXPECT_EQ(notices(), (std::vector<std::string>{"A.OnBehaviourPause", "A.OnGraphStop", "B.OnGraphStop"}));
    EXPECT_EQ(stops, 1);
    const std::size_t frames = TimelineRecord::Get().frames.size();
    // Ten further frames must add neither frames nor notices, so the count stays at the three from
    // Stop.
    engine.RunFrames(10);
    EXPECT_EQ(TimelineRecord::Get().frames.size(), frames);
    EXPECT_EQ(notices().size(), 3u);
    p->Stop();
    EXPECT_EQ(stops, 1) << "stopping a stopped player does nothing";
}

TEST_F(TimelinePlayerTest, StopAskedInsideAnEvaluationEndsItThere)
{
    // A skip: the first track's behaviour stops the player; the second track sees nothing more.
    Write("timelines/skip.json", R"({"duration": 3, "tracks": [
        {"type": "TestTrack", "name": "Skip", "clips": [{"duration": 3, "params": {"label": "S", "stopAt": 0.5}}]},
        {"type": "TestTrack", "name": "Late", "clips": [{"duration": 3, "params": {"label": "L"}}]}]})");
    TimelinePlayer* p = MakePlayer("timelines/skip.json");
    p->Play();
    // Five frames would reach 1.25, but S stops the player at 0.5.
    engine.RunFrames(5);
    std::vector<std::string> labels;
    for (const auto& f : TimelineRecord::Get().frames) labels.push_back(f.label + std::to_string(f.info.clipTime));
    // L has no entry at 0.5: S belongs to the earlier track, and its Stop ends the evaluation
    // before the later track's turn. The numbers have six decimals because std::to_string writes
    // floats that way.
    EXPECT_EQ(labels, (std::vector<std::string>{"S0.000000", "L0.000000", "S0.250000", "L0.250000", "S0.500000"}));
    EXPECT_FALSE(p->isPlaying());
    const auto& n = notices();
    // The last four notices show a full wind-down although Stop came from inside a behaviour:
    // first both active clips pause, L included though it missed the last frame, then the graph
    // stops for both.
    EXPECT_EQ(std::vector<std::string>(n.end() - 4, n.end()),
              (std::vector<std::string>{"S.OnBehaviourPause", "L.OnBehaviourPause", "S.OnGraphStop", "L.OnGraphStop"}));
}

TEST_F(TimelinePlayerTest, SwitchingThePlayersObjectOffPausesAndOnResumes)
{
    Write("timelines/two.json", kTwoClips);
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    int pauses = 0;
    Subscription s = p->paused.Subscribe([&](TimelinePlayer*) { ++pauses; });
    p->Play();
    engine.Frame();
    notices().clear();
    p->gameObject()->SetActive(false);
    engine.RunFrames(3);
    // The three frames while the object was off added nothing to the time.
    EXPECT_FLOAT_EQ(p->time(), 0.25f);
    EXPECT_TRUE(p->isPaused());
    EXPECT_EQ(pauses, 1);
    p->gameObject()->SetActive(true);
    // The play notice is there before another frame has run, so switching on resumes at once. No
    // OnGraphStop appears between the two: the graph lives through the pause, and the time goes on
    // from 0.25.
    EXPECT_EQ(notices(), (std::vector<std::string>{"A.OnBehaviourPause", "A.OnBehaviourPlay"}));
    engine.Frame();
    EXPECT_FLOAT_EQ(p->time(), 0.5f);

    // Here the pause comes from code before the object is switched, so the player has to remember
    // which of the two paused it.
    p->Pause();
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPaused()) << "a pause asked for by code outlives switching the object";
}

TEST_F(TimelinePlayerTest, WrapModesAtTheEnd)
{
    // No duration is written, so the clip's end makes the timeline 1 s long.
    Write("timelines/short.json", R"({"tracks": [{"type": "TestTrack", "name": "T", "clips": [{"duration": 1, "params": {"label": "T"}}]}]})");
    struct Case {
        TimelineWrapMode mode;
        float step;
        int frames;
        float time;
        bool playing;
        int stops;
    };
    // Hold: 6 * 0.25 = 1.5 is held at 1 and still counts as playing. Loop: 3 * 0.375 = 1.125 wraps
    // to 0.125, keeping the part past the end. None: the fourth frame reaches 1, so the player
    // stops by itself, goes back to 0 and raises stopped once, while three frames leave it playing
    // at 0.75.
    const Case cases[] = {
        {TimelineWrapMode::Hold, 0.25f, 6, 1.0f, true, 0},
        {TimelineWrapMode::Loop, 0.375f, 3, 0.125f, true, 0},
        {TimelineWrapMode::None, 0.25f, 4, 0.0f, false, 1},
        {TimelineWrapMode::None, 0.25f, 3, 0.75f, true, 0},
    };
    for (const Case& c : cases) {
        engine.SetStep(c.step);
        TimelinePlayer* p = MakePlayer("timelines/short.json", c.mode);
        int stops = 0;
        Subscription s = p->stopped.Subscribe([&](TimelinePlayer*) { ++stops; });
        p->Play();
        engine.RunFrames(c.frames);
        const int mode = static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(p->time(), c.time) << "mode " << mode << ", " << c.frames << " frames";
        EXPECT_EQ(p->isPlaying(), c.playing) << "mode " << mode;
        EXPECT_EQ(stops, c.stops) << "mode " << mode;
        // The players of all cases live in the same engine, so each is stopped before the next
        // case changes the step. The stop count was compared above, so this call doesn't disturb
        // it.
        p->Stop();
    }
}

TEST_F(TimelinePlayerTest, SignalsFireOnceEachWhenCrossedEvenInOneBigFrame)
{
    Write("timelines/signals.json", R"({"duration": 2, "tracks": [{"type": "SignalTrack", "name": "Cues", "signals": [
        {"time": 0, "name": "Start"}, {"time": 0.5, "name": "A"}, {"time": 0.6, "name": "B"}, {"time": 0.7, "name": "C"},
        {"time": 2, "name": "End"}]}]})");
    GameObject* listener = GameObject::Create("Listener");
    auto* receiver = listener->AddComponent<SignalReceiver>();
    std::vector<std::string> got;
    Subscription s = receiver->received.Subscribe([&](const std::string& name) { got.push_back(name); });
    GameObject* lamp = GameObject::Create("Lamp");
    // The reaction starts with an empty list of bindings; the next line adds one that switches the
    // lamp off when "End" arrives.
    receiver->reactions.push_back({"End", {}});
    ASSERT_TRUE(receiver->reactions.back().bindings.emplace_back().Bind(lamp, "SetActive", BindingArg(false)));

    TimelinePlayer* p = MakePlayer("timelines/signals.json");
    p->SetBinding("Cues", listener);
    p->Play();
    // A signal at 0 fires from Play itself, before any frame, so the track has to be bound first.
    EXPECT_EQ(got, (std::vector<std::string>{"Start"}));
    // Two frames land exactly on 0.5, and A fires: a signal at the time a frame arrives at counts
    // as crossed.
    engine.RunFrames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"Start", "A"}));
    // This frame goes from 0.5 to 0.75. B and C lie inside, while A, on the time it starts from,
    // isn't fired a second time.
    engine.Frame();
    EXPECT_EQ(got, (std::vector<std::string>{"Start", "A", "B", "C"})) << "a frame over several signals fires each";
    EXPECT_TRUE(lamp->activeSelf());
    // The first of these frames jumps from 0.75 beyond the end at 2. The time is held there, and
    // the signal sitting on the end must still fire; the other two frames stay at 2 and cross
    // nothing.
    engine.SetStep(5.0f);
    engine.RunFrames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"Start", "A", "B", "C", "End"})) << "the held end fires no more";
    EXPECT_FALSE(lamp->activeSelf()) << "the reaction's binding ran";
}

TEST_F(TimelinePlayerTest, LoopingFiresSignalsAgainEachRound)
{
    Write("timelines/loop.json", R"({"duration": 1, "tracks": [{"type": "SignalTrack", "name": "Cues", "signals": [{"time": 0.5, "name": "Mid"}]}]})");
    GameObject* listener = GameObject::Create("Listener");
    auto* receiver = listener->AddComponent<SignalReceiver>();
    int count = 0;
    Subscription s = receiver->received.Subscribe([&](const std::string&) { ++count; });
    engine.SetStep(0.375f);
    TimelinePlayer* p = MakePlayer("timelines/loop.json", TimelineWrapMode::Loop);
    // The receiver component is bound here, where the test before bound its GameObject; a signal
    // track takes either.
    p->SetBinding("Cues", receiver);
    p->Play();
    engine.RunFrames(6); // 0.375, 0.75, 0.125, 0.5, 0.875, 0.25
    // The second frame crosses 0.5 on its way from 0.375 to 0.75. In the next round the fourth
    // frame lands right on it, and the fifth starts there without firing it again.
    EXPECT_EQ(count, 2);
}

TEST_F(TimelinePlayerTest, DestroyedBoundObjectsReadAsEmpty)
{
    Write("timelines/two.json", kTwoClips);
    GameObject* target = GameObject::Create("Target");
    TimelinePlayer* p = MakePlayer("timelines/two.json");
    p->SetBinding("Probe", target);
    p->SetExposed("goal", target);
    p->Play();
    EXPECT_TRUE(TimelineRecord::Get().frames.back().hadTarget);
    // The target goes away in the middle of playing, without being unbound. Both lookups must then
    // give null and not a stale pointer.
    DestroyImmediate(target);
    EXPECT_EQ(p->GetBinding("Probe"), nullptr);
    EXPECT_EQ(p->ResolveExposed("goal"), nullptr);
    // The player carries on, and its behaviours simply get a null target.
    engine.Frame();
    EXPECT_FALSE(TimelineRecord::Get().frames.back().hadTarget);
}

TEST_F(TimelinePlayerTest, SetTimeAndEvaluateApplyAFrameWithoutPlaying)
{
    Write("timelines/door.json", R"({"duration": 4, "tracks": [
        {"type": "ActivationTrack", "name": "Door", "clips": [{"start": 1, "duration": 3}]}]})");
    GameObject* door = GameObject::Create("Door");
    // The door starts off, so finding it on later can only come from the evaluation.
    door->SetActive(false);
    TimelinePlayer* p = MakePlayer("timelines/door.json");
    p->SetBinding("Door", door);
    EXPECT_FLOAT_EQ(p->duration(), 4.0f);
    p->SetTime(9.0f);
    EXPECT_FLOAT_EQ(p->time(), 4.0f) << "clamped to the duration";
    // A clip's end is normally left out, as the first door test shows at 3 s. A clip that ends
    // together with the timeline is the exception: at 4 it is still active, so a player resting on
    // its last frame keeps showing it.
    p->Evaluate();
    EXPECT_TRUE(door->activeSelf()) << "the last frame shows the clip that ends there";
    EXPECT_FALSE(p->isPlaying());
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(p->time(), 4.0f) << "not playing: time stays";
}

TEST_F(TimelinePlayerTest, SceneFilesAuthorPlayersWithBindingsAndAreChecked)
{
    Write("timelines/door.json", R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"duration": 1}]}]})");
    // Covers both forms of reference: one to an object, and one that uses type to pick a
    // component, here the player itself.
    Write("scenes/Good.json", R"({"objects": [
        {"id": "door", "name": "Door"},
        {"id": "dir", "name": "Director", "components": [{"type": "TimelinePlayer", "fields": {
            "timeline": "timelines/door.json", "wrapMode": "Loop", "playOnAwake": false,
            "bindings": [{"track": "Door", "target": {"ref": "door"}}],
            "exposedReferences": [{"name": "self", "target": {"ref": "dir", "type": "TimelinePlayer"}}]}}]}]})");
    EXPECT_TRUE(SceneErrors("scenes/Good.json").empty());

    Write("scenes/Bad.json", R"({"objects": [
        {"id": "dir", "name": "Director", "components": [{"type": "TimelinePlayer", "fields": {
            "timeline": "timelines/door.json",
            "bindings": [{"track": "Dor", "target": {"ref": "dir"}}]}}]}]})");
    const auto lines = SceneErrors("scenes/Bad.json");
    // One mistake has to give one line, and the size must be certain before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    // Track names in bindings are checked against the timeline file when the scene is checked, so
    // the misspelt 'Dor' shows up before anything plays.
    EXPECT_NE(lines[0].find("TimelinePlayer.bindings[0].track: no track 'Dor' in timelines/door.json"), std::string::npos) << lines[0];

    // The scene is well formed here; the problem lies in the timeline it names and still has to
    // appear among the scene's errors.
    Write("timelines/broken.json", R"({"tracks": [{"type": "Nope", "name": "X"}]})");
    Write("scenes/Broken.json", R"({"objects": [{"name": "Director", "components": [{"type": "TimelinePlayer",
        "fields": {"timeline": "timelines/broken.json"}}]}]})");
    const auto broken = SceneErrors("scenes/Broken.json");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("unknown track type 'Nope'"), std::string::npos) << broken[0];
}

namespace {

// Writes what it sees of a door in Update and LateUpdate.
class DoorWatcher : public Behaviour {
public:
    // Must be set before the first frame, because Update and LateUpdate use it without a check.
    GameObject* door = nullptr;
    std::vector<std::string> seen;
    void Update() override { seen.push_back(std::string("Update ") + (door->activeSelf() ? "on" : "off")); }
    void LateUpdate() override { seen.push_back(std::string("LateUpdate ") + (door->activeSelf() ? "on" : "off")); }
};

} // namespace

TEST_F(TimelinePlayerTest, TimelinesRunAfterUpdateAndBeforeLateUpdate)
{
    Write("timelines/door.json", R"({"duration": 2, "tracks": [
        {"type": "ActivationTrack", "name": "Door", "clips": [{"start": 0.25, "duration": 1}]}]})");
    GameObject* door = GameObject::Create("Door");
    auto* watcher = GameObject::Create("Watcher")->AddComponent<DoorWatcher>();
    watcher->door = door;
    TimelinePlayer* p = MakePlayer("timelines/door.json");
    p->SetBinding("Door", door);
    p->Play();
    engine.Frame();
    // Play left the door off at time 0, and the single frame moves the time to 0.25, where the
    // clip starts. Update still sees the old state and LateUpdate the new one, so the timeline ran
    // between them.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Update off", "LateUpdate on"}));
}

TEST_F(TimelinePlayerTest, AudioTrackPlaysTheBoundSourceWhileItsClipIsActive)
{
    Write("timelines/sound.json", R"({"duration": 3, "tracks": [
        {"type": "AudioTrack", "name": "Sound", "clips": [{"start": 1, "duration": 1, "easeOut": 0.5, "params": {"volume": 0.5}}]}]})");
    GameObject* speaker = GameObject::Create("Speaker");
    // Off while the source is set up, so that playOnAwake and the clip are in place before the
    // object is switched on.
    speaker->SetActive(false);
    auto* source = speaker->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(ConstantClip(3.0f, 0.1f));
    speaker->SetActive(true);
    TimelinePlayer* p = MakePlayer("timelines/sound.json");
    p->SetBinding("Sound", speaker);
    p->Play();
    engine.RunFrames(4);
    EXPECT_TRUE(source->isPlaying()) << "at 1 s";
    // No ease is running at the clip's start, so the volume is the clip's own 0.5 at full weight.
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    engine.RunFrames(3);
    // The weight is (2 - 1.75) / 0.5 = 0.5, and 0.5 * 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(source->volume, 0.25f) << "halfway through the ease out, at 1.75 s";
    engine.Frame();
    EXPECT_FALSE(source->isPlaying()) << "the clip ended at 2 s";

    p->SetTime(1.5f);
    engine.Frame();
    EXPECT_TRUE(source->isPlaying());
    // SetTime put the player at 1.5 and the frame moved it to 1.75, which is 0.75 into a clip that
    // starts at 1. Entering a clip midway must not play the sound from its beginning.
    EXPECT_FLOAT_EQ(source->time(), 0.75f) << "started at the clip's local time";
    // The clip is still active at this point, so Stop itself has to silence the source.
    p->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A sound that can't be found is refused when the timeline is loaded, not when the clip is due
    // to play.
    Write("timelines/bad.json", R"({"tracks": [{"type": "AudioTrack", "name": "S", "clips": [{"duration": 1, "params": {"clip": "missing.wav"}}]}]})");
    GameError error;
    EXPECT_FALSE(TimelineAsset::Load("timelines/bad.json", error));
    EXPECT_NE(error.FullText().find("track 'S' (AudioTrack): clips[0]: params.clip: "), std::string::npos) << error.FullText();
}

TEST_F(TimelinePlayerTest, AThrowingBehaviourIsLoggedAndTheRestStillRuns)
{
    Write("timelines/throw.json", R"({"tracks": [
        {"type": "TestTrack", "name": "Bad", "clips": [{"duration": 2, "params": {"label": "X", "throws": true}}]},
        {"type": "TestTrack", "name": "Good", "clips": [{"duration": 2, "params": {"label": "G"}}]}]})");
    LogCapture log;
    TimelinePlayer* p = MakePlayer("timelines/throw.json");
    p->Play();
    engine.Frame();
    // Two entries: one from the evaluation inside Play, one from the frame. A behaviour that has
    // thrown is therefore called again next time.
    EXPECT_EQ(log.Count("Exception in ProcessFrame of the timeline on Director: probe failure"), 2);
    // G sits on the track after the throwing one, so its record being the last shows that the
    // evaluation went on past the exception.
    EXPECT_EQ(TimelineRecord::Get().frames.back().label, "G");
    EXPECT_FLOAT_EQ(TimelineRecord::Get().frames.back().info.clipTime, 0.25f);
}

TEST_F(TimelinePlayerTest, PlayWithABadOrMissingTimelineLogsAndStaysStopped)
{
    Write("timelines/bad.json", R"({"tracks": [{"type": "Nope", "name": "X"}]})");
    LogCapture log;
    TimelinePlayer* p = MakePlayer("timelines/bad.json");
    p->Play();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(log.Contains("timelines/bad.json: track 'X' (Nope): unknown track type 'Nope'"));
    // A timeline that couldn't be loaded counts as 0 seconds long.
    EXPECT_EQ(p->duration(), 0.0f);

    // No timeline at all is a case of its own, with a message that names the object instead of a
    // file.
    p->timeline.Clear();
    p->Play();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(log.Contains("The timeline player on Director has no timeline"));
    // Nothing is compared afterwards; the frames only have to run through with a player that has
    // no timeline.
    engine.RunFrames(2);
}
