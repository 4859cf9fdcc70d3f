/*
 * Checks how timeline JSON becomes an asset, which files are refused and with what text, and how a
 * clip's weight ramps. The loading tests write a file into the fixture's temporary content root,
 * call TimelineAsset::Load and then look at either the asset or the text gathered in the
 * GameError. Loaded assets are cached by path, so a test that rewrites a path it has already
 * loaded clears the cache in between. The weight test stands apart: it fills a TimelineClip by
 * hand and needs neither engine nor files.
 */
#include "TimelineFixture.h"

#include "platform/timeline/TimelineAsset.h"

namespace {

// Adds nothing to TimelineTest; it gives these tests a suite name of their own, while the base
// still empties the asset cache and the journal for each one.
class TimelineAssetTest : public TimelineTest {};

} // namespace

TEST_F(TimelineAssetTest, LoadsTracksClipsAndSignalsAndCachesPerFile)
{
    // There is no duration key, so the length is worked out from the content: the clips end at 3,
    // 4.5 and 1, the signals sit at 2.5 and 5, and the largest value wins. The signals are written
    // late one first, so finding "Done" at index 0 shows that loading sorts them.
    Write("timelines/door.json", R"({"tracks": [
        {"type": "ActivationTrack", "name": "Door", "clips": [{"start": 1, "duration": 2}, {"start": 4, "duration": 0.5, "easeIn": 0.25}]},
        {"type": "SignalTrack", "name": "Signals", "signals": [{"time": 5, "name": "Late"}, {"time": 2.5, "name": "Done"}]},
        {"type": "TestTrack", "name": "Probe", "clips": [{"start": 0, "duration": 1, "params": {"label": "P"}}]}]})");
    GameError error;
    const auto asset = TimelineAsset::Load("timelines/door.json", error);
    ASSERT_TRUE(asset) << error.FullText();
    EXPECT_FLOAT_EQ(asset->duration, 5.0f) << "the last signal ends it, past the last clip at 4.5";
    // An ASSERT, because the lines below index into the tracks and would read out of range if one
    // were missing.
    ASSERT_EQ(asset->tracks.size(), 3u);
    EXPECT_EQ(asset->tracks[0].clips[1].easeIn, 0.25f);
    EXPECT_EQ(asset->tracks[1].signals[0].name, "Done") << "signals are kept in time order";
    // FindTrack gives the index in file order, with -1 for a name that no track has.
    EXPECT_EQ(asset->FindTrack("Probe"), 2);
    EXPECT_EQ(asset->FindTrack("Nope"), -1);
    EXPECT_TRUE(asset->tracks[2].clips[0].behaviour) << "a TestTrack clip carries its behaviour";
    EXPECT_EQ(TimelineAsset::Load("timelines/door.json", error), asset) << "read once per file";

    // A written duration wins over the content: the only clip ends at 1, yet the asset lasts 10.
    // The clip also leaves out start, which then counts as 0.
    Write("timelines/fixed.json", R"({"duration": 10, "tracks": [{"type": "ActivationTrack", "name": "A", "clips": [{"duration": 1}]}]})");
    const auto fixed = TimelineAsset::Load("timelines/fixed.json", error);
    ASSERT_TRUE(fixed);
    EXPECT_FLOAT_EQ(fixed->duration, 10.0f);
    EXPECT_EQ(fixed->tracks[0].clips[0].start, 0.0f);
}

// Runs a table of bad files. A case passes when the load fails and the error text contains the
// expected fragment anywhere, so it pins only the wording it is about and doesn't mind other
// problems listed beside it.
TEST_F(TimelineAssetTest, BadFilesAreRefusedWithFileTrackAndPlace)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A message leads from the file to the track's name and type, then to the list index and the
    // field. A track without a name can only be given by its index, as in tracks[0].name. Some
    // values sit there for a limit: 1e-30 is above zero but under the 0.001 second minimum, 1e30
    // is over the 86400 second maximum, and eases of 0.75 and 0.5 add up to 1.25 in a clip of 1.
    const Case cases[] = {
        {R"({"tracks": [{"type": "Nope", "name": "A"}]})", "t.json: track 'A' (Nope): unknown track type 'Nope' (types: "},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"start": -1, "duration": 1}]}]})",
         "t.json: track 'Door' (ActivationTrack): clips[0].start: must not be negative, got -1"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"start": "x", "duration": 1}]}]})",
         "track 'Door' (ActivationTrack): clips[0].start: expected a number, got the text \"x\""},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"start": 1}]}]})", "clips[0].duration: is required"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"duration": 0}]}]})", "clips[0].duration: must be at least 0.001 seconds"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"duration": 1, "easeIn": 0.75, "easeOut": 0.5}]}]})",
         "clips[0]: easeIn plus easeOut is longer than the clip"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"duration": 1, "params": {"x": 1}}]}]})",
         "clips[0].params: this track's clips take no params"},
        {R"({"tracks": [{"type": "TestTrack", "name": "P", "clips": [{"duration": 1, "params": {"colour": 1}}]}]})",
         "track 'P' (TestTrack): clips[0]: params.colour: unknown parameter"},
        {R"({"tracks": [{"type": "TestTrack", "name": "P", "clips": [{"duration": 1, "params": {"label": 3}}]}]})",
         "clips[0]: params.label: expected a text, got a number 3"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "signals": []}]})",
         "track 'Door' (ActivationTrack): signals: this track type has no signals"},
        {R"({"tracks": [{"type": "SignalTrack", "name": "S", "signals": [{"time": -2, "name": "Go"}]}]})",
         "track 'S' (SignalTrack): signals[0].time: must not be negative"},
        {R"({"tracks": [{"type": "SignalTrack", "name": "S", "signals": [{"time": 1}]}]})", "signals[0].name: is required"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "A"}, {"type": "ActivationTrack", "name": "A"}]})",
         "track 'A' (ActivationTrack): another track has the same name"},
        {R"({"tracks": [{"type": "ActivationTrack"}]})", "t.json: tracks[0].name: is required"},
        {R"({"duration": -1, "tracks": []})", "t.json: duration: must not be negative"},
        {R"({"duration": 1e-30, "tracks": []})", "t.json: duration: must be 0 or at least 0.001 seconds"},
        {R"({"tracks": [{"type": "ActivationTrack", "name": "Door", "clips": [{"duration": 1e-30}]}]})",
         "clips[0].duration: must be at least 0.001 seconds"},
        {R"({"tracks": [{"type": "SignalTrack", "name": "S", "signals": [{"time": 1e30, "name": "Go"}]}]})",
         "signals[0].time: must be at most 86400 seconds, got 1e+30"},
        {R"({"tracks": [], "length": 3})", "t.json: unknown key 'length'"},
        {R"({"tracks": {}})", "t.json: tracks: expected a list"},
        {R"({"tracks": [)", "t.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        // All cases share one path, so without this a load could answer from an earlier case
        // instead of reading the new text.
        TimelineAsset::ClearCache();
        Write("timelines/t.json", c.text);
        // A fresh error for each case, so that text left from the one before can't satisfy the
        // search.
        GameError error;
        EXPECT_FALSE(TimelineAsset::Load("timelines/t.json", error)) << c.text;
        EXPECT_NE(error.FullText().find(c.expected), std::string::npos) << c.text << "\n  gave: " << error.FullText();
    }

    // A track of more signals than a track holds.
    std::string signals = "{}";
    // One item is in the string already, so adding kMaxItems more gives 10000 + 1 = 10001, the
    // smallest count over the limit.
    for (std::size_t i = 0; i < TimelineAsset::kMaxItems; ++i) signals += ", {}";
    TimelineAsset::ClearCache();
    Write("timelines/t.json", R"({"tracks": [{"type": "SignalTrack", "name": "S", "signals": [)" + signals + "]}]}");
    GameError tooMany;
    EXPECT_FALSE(TimelineAsset::Load("timelines/t.json", tooMany));
    // The text shown on failure is cut to 300 characters, since an error that went through
    // thousands of items would flood the output.
    EXPECT_NE(tooMany.FullText().find("track 'S' (SignalTrack): signals: a list of 10001 items is over the limit of 10000"),
              std::string::npos)
        << tooMany.FullText().substr(0, 300);

    // This path is never written. Callers can tell an absent file from a malformed one by the
    // error code, without searching the text.
    GameError missing;
    EXPECT_FALSE(TimelineAsset::Load("timelines/missing.json", missing));
    EXPECT_EQ(missing.code(), ErrorCode::NotFound);
    EXPECT_NE(missing.FullText().find("timelines/missing.json"), std::string::npos);
}

// Loading must not give up at the first problem: two bad fields in one clip and a second track of
// unknown type have to come back in a single error, so an author can mend them in one go.
TEST_F(TimelineAssetTest, EveryProblemOfAFileIsListed)
{
    Write("timelines/t.json", R"({"tracks": [{"type": "ActivationTrack", "name": "A", "clips": [{"start": -1, "duration": -1}]},
                                            {"type": "Nope", "name": "B"}]})");
    GameError error;
    EXPECT_FALSE(TimelineAsset::Load("timelines/t.json", error));
    const std::string text = error.FullText();
    EXPECT_NE(text.find("clips[0].start"), std::string::npos) << text;
    EXPECT_NE(text.find("clips[0].duration"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown track type 'Nope'"), std::string::npos) << text;
}

TEST(TimelineClipWeight, RampsOverEaseInAndOut)
{
    TimelineClip clip;
    clip.start = 2.0f;
    clip.duration = 2.0f;
    clip.easeIn = 0.5f;
    clip.easeOut = 1.0f;
    // The clip runs from 2 to 4, rising until 2.5 and falling from 3. At 2.25 the weight is 0.25 /
    // 0.5 = 0.5, and at 3.5 it is (4 - 3.5) / 1 = 0.5. At 2 the clip is active but its ease has
    // only begun, so the weight is 0 there, as it is before the start and from the end on.
    const std::pair<float, float> cases[] = {{1.75f, 0.0f}, {2.0f, 0.0f},  {2.25f, 0.5f}, {2.5f, 1.0f},
                                             {3.0f, 1.0f},  {3.5f, 0.5f}, {4.0f, 0.0f},  {4.25f, 0.0f}};
    for (const auto& [t, w] : cases) EXPECT_FLOAT_EQ(clip.WeightAt(t), w) << "at " << t;
    // With no ease a plain ramp would divide 0 by 0 at the start, so that instant is checked on
    // its own.
    clip.easeIn = clip.easeOut = 0.0f;
    EXPECT_FLOAT_EQ(clip.WeightAt(2.0f), 1.0f) << "no ease: full weight from the start";
}
