/*
 * Sends the heroine up and down a four-row ladder and checks where she ends, which way she faces
 * and which pieces she passes through. The fixture builds two climbing sequences whose pieces
 * carry tile moves, and a climb action names the direction and the ladder. A climb runs through a
 * get-on piece, loops and a get-off piece. The pieces are read back from the log, while the
 * action's notes tell when its changes and its end were reported. The last tests call the state's
 * gaze and ground methods directly, without running a climb.
 */
#include "ItemStatesFixture.h"

#include "characters/states/ClimbingSequence.h"
#include "characters/states/MC_StateClimbing.h"
#include "core/audio/SoundTool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "items/actions/SceneActionClimb.h"
#include "space/tiles/ClimbableGroupScript.h"

namespace {

// A floor along row 1, a ladder at column 3 from her row (2) to row 5, beside a landing on row 5
// (columns 0 to 2) that she stands on in row 6.
const std::vector<std::string> kLadderPlan = {
    "............", "............", "[=]H........", "...H........",
    "...H........", "...H........", "[==========]", "............",
};
constexpr int kWidth = 12;
// Tile indices run along the rows from the bottom one, so column 2 on row 6 is 6 * 12 + 2 = 74.
int Cell(int column, int row) { return row * kWidth + column; }

class ClimbingTest : public HeroineStatesTest {
protected:
    ClimbingTest() : HeroineStatesTest(kLadderPlan)
    {
        climbing = world.heroineObject->AddComponent<MC_StateClimbing>();
        controller->SetStateSlot(MC_StateType::Climbing, climbing);
        // Has to come before the first Ref call, which takes the skeleton asset from this pointer.
        // Sequence needs it too, through Piece.
        animated = mc->Skeleton()->GetComponent<AnimatedSkeleton>();
        mc->Skeleton()->ChangeDefaultIdle(Ref("Solenne_Idle"));
        climbing->ladderSequence = Sequence("Ladder", "Solenne_Climb");
        climbing->ladderOnFenceSequence = Sequence("LadderOnFence", "Solenne_FenceClimb");
        ladder = map.Group<ClimbableGroupScript>(3, 2);
        Place(3, 2);
    }

    AnimationReference Ref(const std::string& name) const { return AnimationReference(animated->skeletonDataAsset, name); }
    ClimbingSequence::ClimbAnimData Piece(const std::string& name, Vector2 onEnd, const std::string& next = "")
    {
        ClimbingSequence::ClimbAnimData d;
        d.animation = Ref(name);
        // A piece without a named follower is followed by itself, which is what makes the two
        // HangToHang pieces loop.
        d.nextAnimation = Ref(next.empty() ? name : next);
        d.MoveTileOnEnd = onEnd;
        return d;
    }
    // The content's pieces: up grips, loops a row a step, steps onto the landing (one column
    // forward, two rows up); down steps onto the ladder (one forward, two down), loops down.
    ClimbingSequence* Sequence(const char* name, const std::string& prefix)
    {
        auto* s = GameObject::Create(name, world.heroineObject)->AddComponent<ClimbingSequence>();
        s->upStartStandToHang = Piece(prefix + "_StandToHang", {0, 0}, prefix + "_HangToHang");
        s->upLoopHangToHang = Piece(prefix + "_HangToHang", {0, 1});
        s->upEndHangToStand = Piece(prefix + "_HangToStand", {1, 2}, "Solenne_Idle");
        // The x of a move counts forward in the direction she faces, so the same 1 leads left onto
        // the landing going up and right onto the ladder going down.
        s->downStartStandToHang = Piece(prefix + "Down_StandToHang", {1, -2}, prefix + "Down_HangToHang");
        s->downLoopHangToHang = Piece(prefix + "Down_HangToHang", {0, -1});
        s->downEndHangToStand = Piece(prefix + "Down_HangToStand", {0, 0}, "Solenne_Idle");
        return s;
    }
    Noting<SceneActionClimb>* Climb(SceneActionClimb::ClimbDirection direction)
    {
        auto* a = GameObject::Create("Climb")->AddComponent<Noting<SceneActionClimb>>(&notes, controller);
        a->direction = direction;
        a->climbingGroup = ladder;
        return a;
    }
    // Settled standing idle where she was placed.
    void Settle()
    {
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 2.0f));
        Run(0.3f);
        // Cleared last, so that what she did while dropping into place and settling does not show
        // up in a test's expected lists.
        notes.clear();
        states.clear();
        log.Clear();
    }
    std::vector<std::string> ClimbStates() const
    {
        // Gives the climb's pieces in the order they were entered, without the leading "New State
        // ", which is 10 characters long. It covers the time since the log was last cleared, so a
        // test calls Settle before the climb it wants to read.
        std::vector<std::string> out;
        for (const LogLine& line : log.lines())
            if (line.filter == "MC_state" && line.text.rfind("New State ", 0) == 0) out.push_back(line.text.substr(10));
        return out;
    }

    MC_StateClimbing* climbing = nullptr;
    AnimatedSkeleton* animated = nullptr;
    ClimbableGroupScript* ladder = nullptr;
    std::vector<std::string> notes;
};

// On a Ladder two loops take her from row 2 to row 4, and the get-off moves her one column left
// and two rows up to (2, 6). On a fence a third loop reaches row 5 and she ends at (2, 7). Both
// rounds share one fixture, so she is placed and settled again before the ladder's type changes.
TEST_F(ClimbingTest, ALadderLoopsToOneRowBelowItsTopALadderOnAFenceToItsTopAndTapsAreIgnored)
{
    struct Case {
        ClimbableGroupScript::ClimbableType type;
        int endRow;
    };
    // Up from row 2: the loops stop at row 4 (a Ladder) or row 5 (on a fence); the get-off adds two.
    for (const Case c : {Case{ClimbableGroupScript::ClimbableType::Ladder, 6}, Case{ClimbableGroupScript::ClimbableType::LadderOnFence, 7}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Place(3, 2);
        Settle();
        ladder->type = c.type;
        auto* up = Climb(SceneActionClimb::ClimbDirection::Up);
        ASSERT_TRUE(mc->StartClimbing(up));
        EXPECT_EQ(climbing->climbState, MC_StateClimbing::ClimbState::ClimbUpStandHang);
        EXPECT_EQ(mc->GazeXDirection(), -1) << "a left-side ladder with a front start faces left going up";
        Run(1.5f);
        // Sent 1.5 s in, while the climb is still under way; a tap that got through would add a
        // state to the list checked below.
        mc->TapPointFromUser(map.Centre(9, 2), false, false);
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 8.0f));
        EXPECT_EQ(mc->GetCurrentTileIndex(), Cell(2, c.endRow));
        EXPECT_EQ(ClimbStates(), (std::vector<std::string>{"ClimbUpStandHang", "ClimbUpHangHang", "ClimbFrontUpHangStand"}));
        EXPECT_EQ(states, (std::vector<MC_StateType>{MC_StateType::Climbing, MC_StateType::StandIdle})) << "the tap changed nothing";
        // The last word is her state at the moment of the call, so the end is reported while she
        // is still Climbing, before she turns to StandIdle.
        EXPECT_EQ(notes, (std::vector<std::string>{"changes Climbing", "done Climbing Climbing"}));
    }
}

// From (2, 6) the get-on piece takes her one column right and two rows down to (3, 4). Two loops
// of one row bring her to (3, 2), and the last piece does not move her. The 0.6 is half a tile,
// from the cell's centre down to its lower edge.
TEST_F(ClimbingTest, TheWayDownStepsOntoTheLadderAndLoopsDownToItsBottomTile)
{
    Place(2, 6);
    Settle();
    if (mc->GazeXDirection() != -1) mc->ChangeGazeXDirection();
    ASSERT_TRUE(mc->StartClimbing(Climb(SceneActionClimb::ClimbDirection::Down)));
    EXPECT_EQ(mc->GazeXDirection(), 1) << "turned to face the ladder";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 8.0f));
    EXPECT_EQ(mc->GetCurrentTileIndex(), Cell(3, 2));
    EXPECT_NEAR(Position().y, map.Centre(3, 2).y - 0.6f, 1e-3f) << "on the floor";
    EXPECT_EQ(ClimbStates(), (std::vector<std::string>{"ClimbBackDownStandHang", "ClimbDownHangHang", "ClimbDownHangStand"}));
    EXPECT_EQ(climbing->climbState, MC_StateClimbing::ClimbState::ClimbDownHangStand) << "kept after the climb";
}

TEST_F(ClimbingTest, ALoopThatNeverReachesTheEndIsCutAfterTheLaddersHeightAndOneWithAnError)
{
    Settle();
    // With no move in the loop she stays on row 2 however often it plays, so the row she is on
    // can't end the climb. The cap has to, and the get-off then leads from (3, 2) to (2, 4).
    climbing->ladderSequence->upLoopHangToHang.MoveTileOnEnd = {0, 0};
    ASSERT_TRUE(mc->StartClimbing(Climb(SceneActionClimb::ClimbDirection::Up)));
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 12.0f)) << "she gets off after at most 4 + 1 loop steps";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "would pass the ladder's 5 loop steps"));
    EXPECT_EQ(mc->GetCurrentTileIndex(), Cell(2, 4)) << "the get-off from where the loops left her";
}

TEST_F(ClimbingTest, ARequestWithoutAClimbActionLadderOrSequenceIsRefusedWithAnError)
{
    Settle();
    auto* plain = GameObject::Create("Look")->AddComponent<Noting<SceneAction>>(&notes, controller);
    auto* noLadder = Climb(SceneActionClimb::ClimbDirection::Up);
    noLadder->climbingGroup = nullptr;
    auto* fence = Climb(SceneActionClimb::ClimbDirection::Up);
    struct Case {
        SceneAction* action;
        std::function<void()> setUp;
        const char* error;
    };
    // The order matters, since what one case sets up stays for the next. The third turns the
    // ladder into a LadderOnFence and takes that sequence away; the fourth relies on this type and
    // lends it the ladder's sequence with one animation emptied. That animation belongs to the way
    // down while the request goes up, so a gap in the other direction is refused as well.
    const Case cases[] = {
        {plain, [] {}, "the request carries no climb action"},
        {noLadder, [] {}, "has no ladder"},
        {fence, [&] { ladder->type = ClimbableGroupScript::ClimbableType::LadderOnFence; climbing->ladderOnFenceSequence = nullptr; },
         "no climbing sequence for a LadderOnFence"},
        {fence, [&] { climbing->ladderOnFenceSequence = climbing->ladderSequence; climbing->ladderSequence->downLoopHangToHang.animation = {}; },
         "has no animation in downLoopHangToHang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        c.setUp();
        EXPECT_FALSE(mc->StartClimbing(c.action));
        EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    // A refused request must not reach the action: neither its changes nor its end are reported.
    EXPECT_TRUE(notes.empty());
}

TEST_F(ClimbingTest, TheSlideSoundPlaysWhileSheSlidesDownAndFadesOutWhenAnotherRequestTakesHer)
{
    AudioSystem audio{base.engine};
    GameObject* slideObject = GameObject::Create("SlideAudioSource", GameObject::Create("Audio", world.heroineObject));
    auto* slide = slideObject->AddComponent<AudioSource>();
    // Ten seconds outlast the whole test, so when the source stops it is not because the clip ran
    // out.
    slide->SetClip(AudioClip::Silence("slide", 10.0f));
    slideObject->AddComponent<SoundTool>();
    Place(2, 6);
    Settle();
    ASSERT_TRUE(mc->StartClimbing(Climb(SceneActionClimb::ClimbDirection::Down)));
    EXPECT_FALSE(slide->isPlaying()) << "not while she gets on";
    // Long enough for the get-on piece to finish and the downward loop to begin, as the next check
    // confirms.
    Run(1.2f);
    ASSERT_EQ(climbing->climbState, MC_StateClimbing::ClimbState::ClimbDownHangHang);
    EXPECT_TRUE(slide->isPlaying());
    controller->ChangeStateTo(MC_StateType::Falling, nullptr);
    // Leaves time for the fade, so the sound is looked for after it and not in the moment of the
    // change.
    Run(0.5f);
    EXPECT_FALSE(slide->isPlaying()) << "faded out with the climb";
}

TEST_F(ClimbingTest, AnotherRequestMidClimbStopsTheClimbWhereItIs)
{
    Settle();
    ASSERT_TRUE(mc->StartClimbing(Climb(SceneActionClimb::ClimbDirection::Up)));
    Run(1.2f);
    controller->ChangeStateTo(MC_StateType::Falling, nullptr);
    const float x = Position().x;
    // Longer than the rest of the climb would take. A get-off still pending would shift her by one
    // column, 1.2 units, within this time, while a plain fall leaves x alone.
    Run(6.0f);
    EXPECT_NEAR(Position().x, x, 1e-4f) << "no get-off move";
    EXPECT_EQ(notes, (std::vector<std::string>{"changes Climbing"})) << "the climb never told its end";
    EXPECT_EQ(mc->CameraTarget()->transform().localPosition().y, 1.1f);
}

// The expected side is a product of three signs: a ladder on the right, a Front start and the way
// Up count as 1, their opposites as -1. A left ladder with a Back start going down gives -1 * -1 *
// -1 = -1, so she faces left.
TEST_F(ClimbingTest, SheTurnsToTheSideTheLadderAndTheStartGazeAskForNeverWithoutAFacing)
{
    using Gaze = ClimbingSequence::GazeDirection;
    struct Case {
        bool right;
        Gaze gaze;
        MC_StateClimbing::Direction way;
        int faces;
    };
    const Case cases[] = {
        {true, Gaze::Front, MC_StateClimbing::Direction::Down, -1}, {true, Gaze::Front, MC_StateClimbing::Direction::Up, 1},
        {false, Gaze::Back, MC_StateClimbing::Direction::Down, -1}, {false, Gaze::Back, MC_StateClimbing::Direction::Up, 1},
        {true, Gaze::Back, MC_StateClimbing::Direction::Down, 1},   {true, Gaze::Back, MC_StateClimbing::Direction::Up, -1},
        {false, Gaze::Front, MC_StateClimbing::Direction::Down, 1}, {false, Gaze::Front, MC_StateClimbing::Direction::Up, -1},
    };
    Settle();
    // Both starting directions are tried, so each row is checked once where she has to turn and
    // once where she already faces the right way.
    for (const Case& c : cases)
        for (int start : {-1, 1}) {
            SCOPED_TRACE(std::to_string(c.right) + " " + std::to_string(static_cast<int>(c.gaze)) + " " +
                         std::to_string(static_cast<int>(c.way)) + " from " + std::to_string(start));
            if (mc->GazeXDirection() != start) mc->ChangeGazeXDirection();
            climbing->climbDirection = c.way;
            climbing->SetGazeDirection(c.right, c.gaze, mc->GazeXDirection());
            EXPECT_EQ(mc->GazeXDirection(), c.faces);
            // The opposite start gaze would ask for the other side, so if the facing of 0 were not
            // respected she would turn here.
            climbing->SetGazeDirection(c.right, c.gaze == Gaze::Front ? Gaze::Back : Gaze::Front, 0);
            EXPECT_EQ(mc->GazeXDirection(), c.faces) << "without a facing she is not turned";
        }
}

} // namespace

namespace {

// Sets the piece by hand and asks for the ground. On a ladder tile it is that tile itself. In the
// air beside the ladder it depends on the piece: one row down for ClimbBackDownStandHang and
// ClimbFrontUpHangStand, two rows down for ClimbDownHangStand, and the ladder's bottom tile (3, 2)
// for ClimbUpStandHang.
TEST_F(ClimbingTest, HerGroundWhileClimbingFollowsThePieceSheIsIn)
{
    using S = MC_StateClimbing::ClimbState;
    Settle();
    // No climb is started here, so the state is handed its action directly; through it the state
    // can reach the ladder.
    climbing->action = Climb(SceneActionClimb::ClimbDirection::Up);
    struct Case {
        int column, row;
        S piece;
        int groundColumn, groundRow;
    };
    // (5, 4) is an air cell beside the ladder, (3, 4) a ladder tile.
    const Case cases[] = {
        {5, 4, S::ClimbBackDownStandHang, 5, 3}, {3, 4, S::ClimbBackDownStandHang, 3, 4},
        {5, 4, S::ClimbFrontUpHangStand, 5, 3},  {5, 4, S::ClimbDownHangStand, 5, 2},
        {5, 4, S::ClimbUpStandHang, 3, 2},       {3, 4, S::ClimbUpStandHang, 3, 4},
        {3, 4, S::ClimbUpHangHang, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MC_ClimbStateName(c.piece) + " at " + std::to_string(c.column) + ", " + std::to_string(c.row));
        Place(c.column, c.row);
        // She has been moved by hand, so her current tile is refreshed before the ground is worked
        // out from it.
        mc->UpdateCurrentTile();
        climbing->climbState = c.piece;
        TileScript* ground = climbing->GetGroundTile();
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->ResolvedIndex(), Cell(c.groundColumn, c.groundRow));
    }
}

} // namespace
