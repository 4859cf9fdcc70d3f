/*
 * Checks the reading of skeleton files, from the JSON text to the pose and skin queries of a
 * Skeleton, and the errors that bad files give. The text cases go through ParseText straight into
 * Parse, while the loading test goes through asset files, where malformed JSON and the cache come
 * into play. A Skeleton keeps its current skin and slot names apart from the parsed data. The last
 * test differs from the rest: it loads the game's own heroine file and pins the names found there.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetRef.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/skeleton/AnimationReference.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <fstream>
#include <set>

namespace {

// The events and the rotate keys are listed out of time order, which the sorting checks rely on.
// The hat slot names no attachment and so starts empty, and cap has no fields at all, so an
// attachment without size or colour must be accepted.
const char* kGood = R"({
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 0.5, "length": 0.2}],
  "slots": [{"name": "hand", "bone": "hand", "attachment": "open"}, {"name": "hat", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {"hand": {"open": {"size": [0.2, 0.2], "color": [1, 0.8, 0.6]}}}},
            {"name": "Worker", "attachments": {"hand": {"closed": {"size": [0.1, 0.1]}}, "hat": {"cap": {}}}},
            {"name": "Army", "attachments": {"hat": {"helmet": {"offset": [0, 0.2]}}}}],
  "animations": [{"name": "Idle", "duration": 2, "events": [{"time": 1.5, "name": "B"}, {"time": 0.5, "name": "A"}],
                  "bones": {"hand": {"rotate": [{"time": 1, "angle": 20}, {"time": 0, "angle": 0}],
                                     "translate": [{"time": 0, "x": 0, "y": 1}]}}},
                 {"name": "Walk", "duration": 1}],
  "mixes": {"default": 0.2, "pairs": [{"from": "Idle", "to": "Walk", "duration": 0.4}]}})";

// The file name passed here begins the error texts. The JSON parser throws on text that is not
// valid JSON, so such text cannot be tested through this helper.
GameError ParseText(const std::string& text, SkeletonData& out)
{
    return SkeletonData::Parse(nlohmann::json::parse(text), "skeletons/T.json", out);
}

} // namespace

TEST(SkeletonDataTest, ReadsBonesSlotsSkinsAnimationsAndMixes)
{
    SkeletonData d;
    const GameError e = ParseText(kGood, d);
    ASSERT_FALSE(e) << e.FullText();
    EXPECT_EQ(d.bones[1].parent, 0);
    const AnimationData* idle = d.FindAnimation("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->events[0].name, "A") << "events sorted by time";
    float angle = 0.0f;
    // A quarter of the way from the key at 0 to the one at 1 gives 20 * 0.25 = 5.
    ASSERT_TRUE(idle->RotationAt(idle->bones[0], 0.25f, angle));
    EXPECT_FLOAT_EQ(angle, 5.0f) << "keys sorted and interpolated linearly";
    ASSERT_TRUE(idle->RotationAt(idle->bones[0], 2.0f, angle));
    EXPECT_FLOAT_EQ(angle, 20.0f) << "the last key holds";
    EXPECT_FLOAT_EQ(d.GetMix("Idle", "Walk"), 0.4f);
    // Pairs have a direction: only Idle to Walk is listed, so the way back takes the default.
    EXPECT_FLOAT_EQ(d.GetMix("Walk", "Idle"), 0.2f);

    Skeleton s(std::make_shared<SkeletonData>(d));
    EXPECT_EQ(s.GetSkinName(), "") << "no skin until one is set";
    EXPECT_EQ(s.GetAttachmentName("hand"), "open");
    EXPECT_EQ(s.GetAttachmentName("hat"), "");
    EXPECT_EQ(s.GetAttachmentName("tail"), "") << "an unknown slot reads as showing nothing";
    EXPECT_NE(s.SlotAttachment(0), nullptr) << "the open hand, drawn before anything changes";
    EXPECT_FALSE(s.SetAttachment("hand", "closed")) << "only the Worker skin has it";
    EXPECT_FALSE(s.SetSkin("Nobody"));
    ASSERT_TRUE(s.SetSkin("Worker"));
    EXPECT_TRUE(s.SetAttachment("hand", "closed"));
    EXPECT_TRUE(s.SetAttachment("hat", "cap"));
    EXPECT_EQ(s.GetAttachmentName("hat", "cap"), "cap");
    EXPECT_EQ(s.GetAttachmentName("hat", "helmet"), "");
    EXPECT_NE(s.SlotAttachment(1), nullptr) << "the cap, drawn";
    // A slot stores a name, and the box is looked up in the current skin, so a change of skin can
    // leave a named slot with nothing to draw.
    ASSERT_TRUE(s.SetSkin("Army"));
    EXPECT_EQ(s.GetAttachmentName("hat"), "cap") << "the slot keeps its name";
    EXPECT_EQ(s.SlotAttachment(1), nullptr) << "but the Army skin has no cap to draw";
    EXPECT_EQ(s.SlotAttachment(0), nullptr) << "nor a closed hand";
    // The open hand is found although Army lacks it, because the skin named default is searched as
    // well.
    EXPECT_TRUE(s.SetAttachment("hand", "open")) << "shared default-skin boxes serve every skin";
    EXPECT_NE(s.SlotAttachment(0), nullptr);
    // This resets the slots' names too, so the cap does not return when the Worker skin is set
    // again.
    s.SetToSetupPose();
    EXPECT_EQ(s.GetAttachmentName("hand"), "open");
    ASSERT_TRUE(s.SetSkin("Worker"));
    EXPECT_EQ(s.SlotAttachment(1), nullptr) << "the setup pose shows no hat";
}

TEST(SkeletonDataTest, BadFilesGiveLocatedErrors)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The expected string only has to occur somewhere in the full error, so a row can give just
    // the part that matters. A location is built from the list index, the name once it is
    // accepted, and the key: compare bones[0] 'a'.parent with bones[1].name for a repeated name.
    const Case cases[] = {
        {R"([1])", "skeletons/T.json: expected an object"},
        {R"({"slots": []})", "bones: at least one bone is required"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0] 'a'.parent: no earlier bone is named 'b'"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: the name 'a' is used twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0] 's'.bone: no bone is named 'x'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "box"}]})",
         "slots[0] 's'.attachment: no skin has an attachment 'box'"},
        {R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "attachments": {"s": {}}}]})", "skins[0] 'k'.attachments.s: no slot is named 's'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "k", "attachments": {"s": {"b": {"size": [1]}}}}]})", "attachments.s.b.size: expected a list of 2 numbers"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W", "duration": 1, "events": [{"time": 2, "name": "E"}]}]})",
         "animations[0] 'W'.events[0].time: must lie within 0..duration (1)"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W"}]})", "animations[0] 'W'.duration: a duration is required"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W", "duration": 1, "bones": {"z": {}}}]})", "bones.z: no bone is named 'z'"},
        {R"({"bones": [{"name": "a"}], "mixes": {"pairs": [{"from": "X", "to": "Y", "duration": 1}]}})", "mixes.pairs[0].from: no animation is named 'X'"},
        {R"({"bones": [{"name": "a", "rotaton": 3}]})", "bones[0] 'a'.rotaton: unknown key"},
        // A looping animation of a vanishing length would divide its time into more cycles than a long holds.
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W", "duration": 1e-30}]})",
         "animations[0] 'W'.duration: must be 0 or lie within 0.001..3600 seconds, got 1e-30"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W", "duration": 1e9}]})", "animations[0] 'W'.duration: must be 0 or lie within"},
        {R"({"bones": [{"name": "a"}], "mixes": {"default": 1e9}})", "mixes.default: must lie within 0..3600 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SkeletonData d;
        const GameError e = ParseText(c.text, d);
        EXPECT_EQ(e.code(), ErrorCode::Malformed);
        EXPECT_NE(e.FullText().find(c.expected), std::string::npos) << e.FullText();
    }

    // Lists past their limits: each name is looked up among the others, so a long list is refused.
    auto many = [](const char* item, std::size_t n) {
        std::string list;
        for (std::size_t i = 0; i < n; ++i) list += (i ? ", " : "") + std::string(item);
        return "[" + list + "]";
    };
    std::string bones;
    // The loop runs to the limit inclusive, which makes 513 bones. The names are all different, so
    // the refusal cannot come from a repeated name.
    for (std::size_t i = 0; i <= SkeletonData::kMaxBones; ++i) bones += (i ? ", " : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    // The numbers in these texts are written out, so they have to follow when kMaxBones or
    // kMaxKeys changes.
    const std::pair<std::string, const char*> long_lists[] = {
        {R"({"bones": [)" + bones + "]}", "bones: a list of 513 items is over the limit of 512"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "W", "duration": 1, "bones": {"a": {"rotate": )" +
             many(R"({"time": 0})", SkeletonData::kMaxKeys + 1) + "}}}]}",
         "animations[0] 'W'.bones.a.rotate: a list of 10001 items is over the limit of 10000"},
    };
    for (const auto& [text, expected] : long_lists) {
        SCOPED_TRACE(expected);
        SkeletonData d;
        const GameError e = ParseText(text.c_str(), d);
        EXPECT_NE(e.FullText().find(expected), std::string::npos) << e.FullText().substr(0, 300);
    }
}

TEST(SkeletonDataTest, LoadsThroughTheAssetKindAndCachesPerFile)
{
    ScratchDir dir("hush-skeletondata");
    std::filesystem::create_directories(dir.File("skeletons"));
    std::ofstream(dir.File("skeletons/Good.json")) << kGood;
    // The text stops in the middle of a list, so the file exists but cannot be parsed; setting the
    // asset still succeeds, and only Load fails.
    std::ofstream(dir.File("skeletons/Broken.json")) << "{\"bones\": [";
    SkeletonData::ClearCache();
    SkeletonDataAsset good, broken;
    ASSERT_FALSE(good.Set("skeletons/Good.json", dir.File("")));
    ASSERT_FALSE(broken.Set("skeletons/Broken.json", dir.File("")));
    GameError e;
    const auto first = SkeletonData::Load(good, e);
    ASSERT_TRUE(first) << e.FullText();
    // Comparing the shared pointers shows that the second load returns the cached object instead
    // of an equal new one.
    EXPECT_EQ(SkeletonData::Load(good, e), first);
    EXPECT_FALSE(SkeletonData::Load(broken, e));
    EXPECT_NE(e.FullText().find("skeletons/Broken.json: malformed JSON"), std::string::npos) << e.FullText();
    EXPECT_FALSE(SkeletonData::Load(SkeletonDataAsset(), e));

    const AnimationReference walk(good, "Walk");
    // Equality ignores the asset: the second reference has none at all and still equals the first.
    EXPECT_EQ(walk, AnimationReference(SkeletonDataAsset(), "Walk")) << "compared by name";
    EXPECT_NE(walk.Animation(e), nullptr);
    EXPECT_EQ(AnimationReference(good, "Run").Animation(e), nullptr);
    EXPECT_NE(e.FullText().find("no animation 'Run'"), std::string::npos);
    SkeletonData::ClearCache();
}

TEST(SkeletonDataTest, TheHeroinesDataHasTheNamesTheGameRelies)
{
    GameError e;
    // This path does not point into a scratch folder; the test needs the game's content to be
    // found from where it runs.
    const auto data = SkeletonData::Load(std::string("skeletons/Solenne.json"), e);
    ASSERT_TRUE(data) << e.FullText();
    EXPECT_NE(data->FindSkin("Solenne_WorkerOverall"), nullptr);
    EXPECT_NE(data->FindSkin("Solenne_Army"), nullptr);
    EXPECT_NE(data->FindAnimation("Solenne_Idle"), nullptr);
    std::set<std::string> events;
    for (const auto& a : data->animations)
        for (const auto& ev : a.events) events.insert(ev.name);
    // The set is compared whole, so it fails for a new event name as well as for a missing one.
    // Repeated uses across the animations count once.
    EXPECT_EQ(events, (std::set<std::string>{"ActionChange", "HandClosed", "MoveIn", "MoveOut", "StepB", "StepF"}));
    const AnimationData* walk = data->FindAnimation("Solenne_Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->events.size(), 2u) << "a step per foot";
    Skeleton s(data);
    EXPECT_TRUE(s.SetSkin("Solenne_Army"));
    EXPECT_TRUE(s.HasAttachment("HandLeft", "HandLeft_Closed"));
}
