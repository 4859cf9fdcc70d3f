/*
 * Checks how a goal point in a blend plane becomes a set of weighted reach animations, and how
 * that set is laid on the skeleton's tracks. A small figure is written to a scratch folder and
 * loaded, and the Touch tree gets one pose at each corner of the plane. The first tests use a tree
 * alone, from goal to weights and from world point to goal. The later ones go through the manager
 * and the heroine's skeleton controller, where a new blend starts only once frames run, so the
 * engine has to be stepped before its tracks are read.
 */
#include <gtest/gtest.h>

#include "characters/HeroineFixture.h"
#include "characters/skeleton/AnimationBlendTree.h"
#include "characters/skeleton/AnimationBlendTreeManager.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"

#include <filesystem>
#include <fstream>

namespace {

// Reach pieces for the corners of a blend plane, each lifting the arm its own way, and the idle the
// blend returns to.
const char* kReachFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 1}],
  "slots": [{"name": "Arm", "bone": "arm"}],
  "animations": [
    {"name": "Solenne_Idle", "duration": 2},
    {"name": "LowNear", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 20}]}}},
    {"name": "LowFar", "duration": 1.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 60}]}}},
    {"name": "HighNear", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 140}]}}},
    {"name": "HighFar", "duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 100}]}}}],
  "mixes": {"default": 0}
})";

// Puts an animated skeleton, a Touch tree and the manager on the heroine's existing skeleton
// object. The raw pointers only refer to components; the fixture does not delete them.
class BlendTreeTest : public HeroineTest {
protected:
    // The object is switched off while the components are added and filled in, so the asset, the
    // start animation and the tree are in place when it becomes active. The animation state is
    // fetched after that.
    BlendTreeTest()
    {
        engine.SetStep(0.125f);
        std::filesystem::create_directories(dir.File("skeletons"));
        // The temporary stream closes at the end of this statement, so the JSON is complete on
        // disk before the asset reads it.
        std::ofstream(dir.File("skeletons/Reach.json")) << kReachFigure;
        SkeletonData::ClearCache();
        EXPECT_FALSE(asset.Set("skeletons/Reach.json", dir.File("")));
        GameObject* o = skeleton->gameObject();
        o->SetActive(false);
        animated = o->AddComponent<AnimatedSkeleton>();
        animated->skeletonDataAsset = asset;
        animated->animationName = "Solenne_Idle";
        // x runs from 0 (near) to 1 (far) and y from -1 (low) to 1 (high). The four inputs sit
        // exactly on the plane's corners, which keeps the expected distances easy to work out.
        touch = Tree(MC_Animation::Touch, {{"LowNear", 0, -1}, {"LowFar", 1, -1}, {"HighNear", 0, 1}, {"HighFar", 1, 1}});
        manager = o->AddComponent<AnimationBlendTreeManager>();
        o->SetActive(true);
        state = animated->animationState();
    }
    // The cache outlives a single test, so the data loaded from this scratch folder is dropped
    // before the next fixture starts.
    ~BlendTreeTest() override { SkeletonData::ClearCache(); }

    struct Input {
        const char* animation;
        float x, y;
    };
    // Adds one more tree to the same object. Tests use it to give another animation kind its own
    // inputs beside the Touch tree.
    AnimationBlendTree* Tree(MC_Animation kind, std::initializer_list<Input> inputs)
    {
        auto* tree = skeleton->gameObject()->AddComponent<AnimationBlendTree>();
        tree->animType = kind;
        for (const Input& i : inputs) tree->inputData.push_back({AnimationReference(asset, i.animation), i.x, i.y});
        return tree;
    }
    // "<name>@<alpha>" per track, "-" for an empty slot.
    std::string Tracks() const
    {
        std::string out;
        for (const auto& e : state->tracks()) {
            if (!out.empty()) out += " ";
            // The alpha is cut to four characters, not rounded: 0.250000 reads "0.25" and 1.000000
            // reads "1.00".
            out += e ? e->animation().name + "@" + std::to_string(e->alpha).substr(0, 4) : "-";
        }
        return out;
    }

    ScratchDir dir{"hush-blend-tree"};
    SkeletonDataAsset asset;
    AnimatedSkeleton* animated = nullptr;
    AnimationBlendTree* touch = nullptr;
    AnimationBlendTreeManager* manager = nullptr;
    AnimationState* state = nullptr;
};

// Each corner takes the nearest input on its side of the goal, weighted by one over the distance
// and then scaled to a sum of 1. For the goal (0, -0.5) the distances 0.5 and 1.5 give 2 and
// 0.667, which scale to 0.75 and 0.25.
TEST_F(BlendTreeTest, WeightsComeFromTheNearestInputPerCornerByInverseDistance)
{
    struct Case {
        Vector2 goal;
        const char* sorted; // "name weight" heaviest first
        float duration;
    };
    const Case cases[] = {
        // On an input: it wins all four corners at distance 0 and plays alone at weight 1.
        {{0, 1}, "HighNear 1", 1.0f},
        // Half way along the top edge: two inputs, equal weights keep corner order.
        {{0.5f, 1}, "HighNear 0.5 HighFar 0.5", 1.0f},
        // Nearer the low near corner: distances 0.5 and 1.5 on its column.
        {{0, -0.5f}, "LowNear 0.75 HighNear 0.25", 1.0f},
        // The middle: four inputs at one distance.
        {{0.5f, 0}, "HighNear 0.25 HighFar 0.25 LowNear 0.25 LowFar 0.25", 1.0f},
    };
    for (const Case& c : cases) {
        touch->CalculateWeights(c.goal);
        std::string sorted;
        for (const auto& o : touch->sortedOutput) {
            char w[16];
            // "%g" drops trailing zeros, so the weights can be compared with the short numbers in
            // the table.
            std::snprintf(w, sizeof w, "%g", static_cast<double>(o.weight));
            sorted += (sorted.empty() ? "" : " ") + o.animation.name() + " " + w;
        }
        EXPECT_EQ(sorted, c.sorted) << c.goal.x << ", " << c.goal.y;
        // The duration is not an average: HighNear lasts 1 s and HighFar 2 s, and their equal
        // blend still reports 1.
        EXPECT_FLOAT_EQ(touch->duration, c.duration);
    }
    touch->CalculateWeights({0, 1});
    EXPECT_EQ(touch->GetString(), "point (0, 1)duration 1\nBottomRight anim HighNear w 1\n")
        << "the merged weight ends on the last corner that holds the input";
}

// The inverse distances are about 1.79, 1.11 and 0.66. HighNear adds up its two corners, 2.90 of
// 3.56, which gives 0.815. No input lies right of and below the goal, so the fourth corner adds
// nothing.
TEST_F(BlendTreeTest, OneAnimationInTwoCornersIsMergedOnTheLaterCorner)
{
    AnimationBlendTree* tree = Tree(MC_Animation::Operate, {{"HighNear", 0, 1}, {"HighNear", 1, 1}, {"LowNear", 0, -1}});
    // TopLeft and TopRight hold HighNear at distances 0.56 and 0.90, BottomLeft LowNear at 1.52.
    tree->CalculateWeights({0.25f, 0.5f});
    ASSERT_EQ(tree->sortedOutput.size(), 2u);
    EXPECT_EQ(tree->sortedOutput[0].corner, AnimationBlendTree::Corner::TopRight);
    EXPECT_NEAR(tree->sortedOutput[0].weight, 0.815f, 1e-3f);
    EXPECT_EQ(tree->sortedOutput[1].animation.name(), "LowNear");
    EXPECT_TRUE(tree->ContainsAnimation(AnimationReference(asset, "LowNear")));
    EXPECT_FALSE(tree->ContainsAnimation(AnimationReference(asset, "HighFar")));
}

// The offset from the heroine is scaled and clamped. x is the forward distance over 0.75, held to
// 0..1, so 0.3 becomes 0.4. y is (height - 1.25) / 1.25, held to -1..1, so 1.875 becomes 0.5 and
// 10 becomes 1.
TEST_F(BlendTreeTest, WorldPointsMapOntoThePlaneInHerFacing)
{
    mc->SetPosition({0, 0, 0});
    struct Case {
        Vector3 point;
        bool facingLeft;
        Vector2 plane;
    };
    const Case cases[] = {
        {{0.375f, 1.25f, 0}, false, {0.5f, 0}}, {{-1, 1.25f, 0}, false, {0, 0}}, // behind her: x 0
        {{0.75f, 10, 0}, false, {1, 1}},        {{0.3f, -3, 0}, false, {0.4f, -1}},
        {{-0.375f, 1.875f, 0}, true, {0.5f, 0.5f}},                              // facing left, mirrored
    };
    for (const Case& c : cases) {
        // The call toggles her facing, so it is made only when the facing differs from what the
        // case needs.
        if ((mc->GazeXDirection() < 0) != c.facingLeft) mc->ChangeGazeXDirection();
        touch->CalculateWeightsFromTouchPoint(c.point);
        EXPECT_NEAR(touch->blendGoal.x, c.plane.x, 1e-5f) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(touch->blendGoal.y, c.plane.y, 1e-5f) << c.point.x << ", " << c.point.y;
    }
}

// Track 0 carries the heaviest animation at full alpha as a base, and the upper tracks lie over it
// with their own weights.
TEST_F(BlendTreeTest, TheManagerPlaysAfterItsDelayAndEmptiesOnlyTheTracksANewBlendLeavesOut)
{
    mc->SetPosition({0, 0, 0});
    bool started = false;
    // The middle of the plane: four tracks, a quarter each.
    manager->StartBlendAnimation(MC_Animation::Touch, {0.375f, 1.25f, 0}, 0.25f, [&] { started = true; });
    engine.RunFrames(1);
    EXPECT_FALSE(started);
    EXPECT_EQ(Tracks(), "Solenne_Idle@1.00");
    // Stops at the frame in which the blend starts, so the tracks are read fresh. The exact frame
    // is left open, within four more frames.
    for (int i = 0; i < 4 && !started; ++i) engine.RunFrames(1);
    EXPECT_TRUE(started);
    EXPECT_EQ(Tracks(), "HighNear@1.00 HighFar@0.25 LowNear@0.25 LowFar@0.25");
    EXPECT_EQ(state->GetCurrent(0)->next()->animation().name, "Solenne_Idle");
    EXPECT_TRUE(state->GetCurrent(1)->next()->isEmpty()) << "an upper track fades out when its animation ends";

    // A goal on an input of another tree: one track; tracks 1..3 are emptied at once, track 0 is not.
    AnimationBlendTree* operate = Tree(MC_Animation::Operate, {{"HighFar", 1, 1}, {"LowNear", 0, -1}});
    manager->StartBlendAnimation(MC_Animation::Operate, {0.75f, 2.5f, 0}, 0.0f);
    EXPECT_EQ(manager->currentBlendTree.Get(), operate);
    // Read before any frame runs: the surplus tracks are cleared by the request itself, while
    // track 0 keeps the old pose until the new blend replaces it. That way the figure is not left
    // without a base animation.
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(state->GetCurrent(t)->isEmpty()) << t;
    EXPECT_EQ(state->GetCurrent(0)->animation().name, "HighNear");
    engine.RunFrames(1);
    EXPECT_EQ(state->GetCurrent(0)->animation().name, "HighFar");
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->alpha, 1.0f);
}

// The Touch point maps to (0, 1), so HighNear plays alone on track 0. The PickUp request finds no
// tree; it clears the manager's current tree but leaves that animation running.
TEST_F(BlendTreeTest, AKindWithoutATreeLogsAndStartsNothing)
{
    log.Clear();
    manager->StartBlendAnimation(MC_Animation::Touch, {0, 2.5f, 0}, 0.0f);
    engine.RunFrames(1);
    manager->StartBlendAnimation(MC_Animation::PickUp, {0.75f, 0, 0}, 0.0f);
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Blendtree for animation reachAnimation PickUp"));
    EXPECT_EQ(manager->currentBlendTree.Get(), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animation().name, "HighNear");
}

// A reach has no track entry to wait for until its blend starts, even with delay 0, so the done
// track stays null for one frame.
TEST_F(BlendTreeTest, TheReachWaitsForTheBlendsFirstTrackAndAnOutputListTooShortIsReported)
{
    // The heroine's controller: her done track becomes the blend's track-0 entry when it starts.
    skeleton->StartReachAnimation(MC_Animation::Touch, true, {0, 2.5f, 0}, 0.0f);
    EXPECT_EQ(skeleton->doneTrack, nullptr);
    engine.RunFrames(1);
    ASSERT_NE(skeleton->doneTrack, nullptr);
    EXPECT_EQ(skeleton->doneTrack.get(), state->GetCurrent(0));

    log.Clear();
    // The output list holds one entry per corner. With three left the tree logs the count and
    // throws.
    touch->outputData.pop_back();
    EXPECT_THROW(touch->CalculateWeights({0, 0}), GameError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outputData.Count to short3 playing True"));
}

} // namespace
