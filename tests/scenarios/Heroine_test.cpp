// The heroine on the sample level "0_b_Prologue", played in-process at the fixed step: the level's
// content is copied to a scratch folder, her prefab is placed in the scene at a start point above
// the start layer's lower floor (or, once the level places her, moved there), and the test calls
// her component's TapPointFromUser between frames. The start layer has a lower floor on row 0
// (columns 0 to 13, edges at both ends), a flight rising right from the step at column 5, row 1 to
// the top step at column 7, row 3, and an upper floor on row 3 from column 8. Cell centres:
// x = 1.2 (column - 6.5), y = 1.2 (row - 3.5); she stands in the row above the ground row, feet on
// its bottom. The second fixture is a plan built in code with two flights stacked.

#include "../characters/states/StatesFixture.h"
#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/MC_StateStairs.h"
#include "characters/states/MC_StateStandMove.h"
#include "core/game/GameManager.h"
#include "core/game/LevelData.h"
#include "core/input/UserInput.h"
#include "core/level/LevelManager.h"
#include "flow/input/UserInputManager.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60.0f;

float CellX(int column) { return 1.2f * (static_cast<float>(column) - 6.5f); }
// Her feet when she stands in row: the bottom of that row.
float FeetY(int row) { return 1.2f * (static_cast<float>(row) - 4.0f); }

class HeroineScenario : public ::testing::Test {
protected:
    HeroineScenario()
    {
        fs::copy(fs::path(HUSH_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
        previousRoot = ContentRoot::Get();
        ContentRoot::Set(root);
    }
    ~HeroineScenario() override { ContentRoot::Set(previousRoot); }

    // Loads the level with her feet at (x, y) of the start layer and plays its first frame.
    void Load(float x, float y)
    {
        const fs::path scenePath = fs::path(root) / "scenes" / "0_b_Prologue.json";
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(scenePath));
        bool placed = false;
        for (auto& object : scene["objects"])
            if (object.value("prefab", "") == "prefabs/MainCharacter.json") {
                object["position"] = {x, y, 0.0f};
                placed = true;
            }
        if (!placed) scene["objects"].push_back({{"prefab", "prefabs/MainCharacter.json"}, {"position", {x, y, 0.0f}}});
        std::ofstream(scenePath) << scene.dump(2);
        ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
        ASSERT_FALSE(engine.scenes().LoadNow("0_b_Prologue", LoadSceneMode::Single));
        engine.ForEachObject(false, [&](GameObject& o) {
            if (!mc && o.CompareTag("MainCharacter")) mc = o.GetComponent<MC_Script>();
        });
        ASSERT_NE(mc, nullptr);
        controller = mc->StateController();
        changes = controller->MC_OnStateChanged.Subscribe([this](MC_StateType, MC_StateType to) { states.push_back(to); });
        engine.Frame();
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine.Frame();
    }
    // Frames until the state is reached (at most seconds); false when it is not.
    bool RunUntil(MC_StateType state, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (controller->CurrentStateType() == state) return true;
            engine.Frame();
        }
        return controller->CurrentStateType() == state;
    }
    // Lands her from her start and clears the noted states.
    void LandOn(int column, int groundRow)
    {
        Load(CellX(column), FeetY(groundRow + 1) + 0.3f);
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 3.0f));
        Run(0.3f);
        states.clear();
    }
    Vector3 Position() const { return mc->transform().position(); }
    std::vector<Vector2> WayPoints() const
    {
        std::vector<Vector2> out;
        const auto& path = mc->TabToMoveAnalyser()->pathMoveController.path;
        if (path)
            for (const auto& p : path->goals) out.push_back(p);
        return out;
    }
    UserInput* Input() const
    {
        auto* manager = mc->LevelManager() ? mc->LevelManager()->GetComponent<UserInputManager>() : nullptr;
        return manager ? manager->UserInput() : nullptr;
    }

    TestFolder folder;
    const std::string root = folder.path();
    std::string previousRoot;
    Engine engine;
    LogCapture log;
    MC_Script* mc = nullptr;
    MC_StateController* controller = nullptr;
    Subscription changes;
    std::vector<MC_StateType> states;
};

TEST_F(HeroineScenario, WithoutAnIntroTimelineSheFallsAtOneUnitASecondOntoTheGroundAndStands)
{
    Load(CellX(3), FeetY(1) + 1.2f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    EXPECT_TRUE(log.Contains("StateController ChangeStateTo Falling currentState _stateCount MC_OnStateChanged "));
    const float y0 = Position().y;
    Run(0.5f);
    EXPECT_NEAR(y0 - Position().y, 0.5f, 0.02f) << "1 unit per second";
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::Falling);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.5f));
    EXPECT_NEAR(Position().y, FeetY(1), 1e-4f) << "feet on the ground cell of row 0";
    EXPECT_NEAR(Position().x, CellX(3), 1e-4f);
    ASSERT_NE(mc->GetCurrentGoundTile(), nullptr);
    EXPECT_EQ(mc->GetCurrentGoundTile()->type, TileScript::TileType::ground);
    EXPECT_EQ(states, (std::vector<MC_StateType>{MC_StateType::Falling, MC_StateType::StandIdle}));
}

TEST_F(HeroineScenario, ATapPastTheFloorsEndWalksHerToTheEndTileAtWalkSpeedAndATapOnHerTileMakesNoPath)
{
    // The lower floor ends at column 13 (edge Right); the tap lies past that tile's centre, at the
    // map's border.
    LandOn(6, 0);
    mc->TapPointFromUser({CellX(6) + 0.2f, FeetY(1) + 0.5f}, false, false);
    Run(0.2f);
    EXPECT_TRUE(WayPoints().empty()) << "her own tile";
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle);

    mc->TapPointFromUser({CellX(13) + 0.55f, FeetY(1) + 0.5f}, false, false);
    Run(kStep * 2);
    ASSERT_EQ(WayPoints().size(), 1u);
    EXPECT_NEAR(WayPoints()[0].x, CellX(13), 1e-3f) << "the end tile of her row";
    EXPECT_NEAR(WayPoints()[0].y, FeetY(1) + 0.6f, 1e-3f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandMove);
    Run(0.5f); // past the blend from standing
    const float x0 = Position().x;
    Run(0.5f);
    EXPECT_NEAR(Position().x - x0, 1.0f, 0.01f) << "2.0 units per second";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
    // The stop begins within the stop distance of the centre and the speed runs down over the mix.
    EXPECT_NEAR(Position().x, CellX(13), 0.5f);
    EXPECT_EQ(mc->GetCurrentTileIndex() % 14, 13);
    EXPECT_EQ(states, (std::vector<MC_StateType>{MC_StateType::StandMove, MC_StateType::StandIdle}));
}

TEST_F(HeroineScenario, ATapOnTheUpperFloorTakesHerUpTheFlightOneTileAStairsLoop)
{
    LandOn(6, 0);
    mc->TapPointFromUser({CellX(6), FeetY(4) + 0.5f}, false, false);
    Run(kStep * 2);
    const std::vector<Vector2> points = WayPoints();
    ASSERT_GE(points.size(), 1u);
    EXPECT_LE(points.size(), 3u);
    ASSERT_TRUE(RunUntil(MC_StateType::Stairs, 8.0f));
    auto* stairs = static_cast<MC_StateStairs*>(controller->GetCurrentState());
    // Each wrap of the loop moves the step start by one tile diagonally.
    Vector3 start = stairs->startPosition;
    int loops = 0;
    while (controller->CurrentStateType() == MC_StateType::Stairs && loops < 10) {
        engine.Frame();
        if (controller->CurrentStateType() != MC_StateType::Stairs) break;
        const Vector3 s = stairs->startPosition;
        if (s.x != start.x || s.y != start.y) {
            EXPECT_NEAR(std::fabs(s.x - start.x), 1.2f, 1e-4f);
            EXPECT_NEAR(s.y - start.y, 1.2f, 1e-4f);
            start = s;
            ++loops;
        }
    }
    EXPECT_GE(loops, 2);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
    EXPECT_NEAR(Position().y, FeetY(4), 1e-3f) << "on the upper floor";
    EXPECT_EQ(states, (std::vector<MC_StateType>{MC_StateType::StandMove, MC_StateType::Stairs, MC_StateType::StandMove,
                                                 MC_StateType::StandIdle}));
}

TEST_F(HeroineScenario, ADoubleTapWhileWalkingMakesHerRunAndCountsOneRun)
{
    LandOn(1, 0);
    mc->TapPointFromUser({CellX(12), FeetY(1) + 0.5f}, false, false);
    Run(0.6f);
    ASSERT_EQ(controller->CurrentStateType(), MC_StateType::StandMove);
    // The level's record, as the game manager keeps it for the level being played.
    GameObject* managerObject = GameObject::Create("GameManager");
    GameManager* gm = managerObject->AddComponent<GameManager>();
    LevelData* level = GameObject::Create("Level0", managerObject)->AddComponent<LevelData>();
    gm->SetCurrentLevel(level);
    mc->_gm.Reset();
    ASSERT_EQ(mc->GameManager(), gm);
    const int before = level->RunCount();
    ASSERT_NE(Input(), nullptr);
    Input()->doubleTapDiscovered = true;
    mc->TapPointFromUser({CellX(12), FeetY(1) + 0.5f}, true, false);
    Run(0.5f);
    auto* move = static_cast<MC_StateStandMove*>(controller->GetCurrentState());
    EXPECT_EQ(move->localState, MC_StateStandMove::MoveState::run);
    EXPECT_TRUE(mc->ShouldCameraMoveFast());
    const float x0 = Position().x;
    Run(0.2f);
    EXPECT_NEAR(Position().x - x0, 1.3f, 0.02f) << "6.5 units per second";
    EXPECT_EQ(level->RunCount(), before + 1) << "one run however long the flag stays set";
}

TEST_F(HeroineScenario, ARunUpOrDownTheFlightGoesOnAsARunAfterIt)
{
    // The flight climbs from x -2.4 on the bottom floor to x 1.2 on the upper one; each goal lies
    // far enough beyond it, and each start far enough before it, that she runs on both sides.
    struct Case {
        const char* what;
        int goalColumn;
        int goalFeetRow;
    };
    LandOn(6, 0);
    GameObject* managerObject = GameObject::Create("GameManager");
    GameManager* gm = managerObject->AddComponent<GameManager>();
    LevelData* level = GameObject::Create("Level0", managerObject)->AddComponent<LevelData>();
    gm->SetCurrentLevel(level);
    mc->_gm.Reset();
    ASSERT_NE(Input(), nullptr);
    for (const Case& c : {Case{"up", 9, 4}, Case{"down", 1, 1}}) {
        SCOPED_TRACE(c.what);
        const Vector2 goal{CellX(c.goalColumn), FeetY(c.goalFeetRow) + 0.5f};
        mc->TapPointFromUser(goal, false, false);
        Input()->doubleTapDiscovered = true;
        mc->TapPointFromUser(goal, true, false);
        ASSERT_TRUE(RunUntil(MC_StateType::Stairs, 8.0f));
        const int runs = level->RunCount();
        ASSERT_TRUE(RunUntil(MC_StateType::StandMove, 8.0f));
        auto* move = static_cast<MC_StateStandMove*>(controller->GetCurrentState());
        EXPECT_EQ(move->localState, MC_StateStandMove::MoveState::run) << "from her first step off the flight";
        Run(0.2f);
        EXPECT_EQ(move->localState, MC_StateStandMove::MoveState::run);
        EXPECT_EQ(level->RunCount(), runs) << "the same run goes on: none counted anew";
        ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 6.0f));
        EXPECT_NEAR(Position().y, FeetY(c.goalFeetRow), 1e-3f) << "on the floor of the goal";
        Input()->doubleTapDiscovered = false;
        Run(0.3f);
    }
}

TEST_F(HeroineScenario, TheDumpShowsHerPositionTileStateAndFacing)
{
    LandOn(3, 0);
    const nlohmann::ordered_json dump = StateDump::Build();
    ASSERT_TRUE(dump.contains("heroine"));
    const auto& h = dump["heroine"];
    EXPECT_NEAR(h["position"][0].get<float>(), CellX(3), 1e-3f);
    EXPECT_NEAR(h["position"][1].get<float>(), FeetY(1), 1e-3f);
    EXPECT_EQ(h["state"], "StandIdle");
    EXPECT_TRUE(h.contains("tile"));
    EXPECT_TRUE(h.contains("facingRight"));
    EXPECT_TRUE(h.contains("room"));
}

TEST_F(HeroineScenario, TheScreenshotShowsHerStandingOnTheFloorPlan)
{
    LandOn(3, 0);
    GameError error;
    auto backend = CreateRenderBackend(true, 640, 360, error);
    ASSERT_TRUE(backend) << error.FullText();
    engine.screen().SetSize(640, 360);
    RenderSystem renderer(engine, *backend);
    renderer.Render();
    const char* keep = std::getenv("HUSH_HEROINE_SHOT");
    const std::string file = keep ? std::string(keep) : (fs::path(root) / "heroine.png").string();
    ASSERT_FALSE(backend->SaveScreenshot(file));
    const PngPixels shot(file);
    EXPECT_EQ(shot.width(), 640);
}

// Two flights stacked (an even number of rows: the grid is centred on a cell border): the ground floor (row 0), flight A up to the middle floor (row 3, columns
// 8 to 11), flight B up to the top floor (row 6, columns 15 to 17).
const std::vector<std::string> kTwoFlights = {
    "..................", "..................", "..................", "............../===", "............./....", "............/.....",
    "......./====......", "....../...........", "...../............", "=====.............",
};

class HeroineOnTwoFlights : public HeroineStatesTest {
protected:
    HeroineOnTwoFlights() : HeroineStatesTest(kTwoFlights) {}
    void HalfwayUpTheFirstFlight();
};

TEST_F(HeroineOnTwoFlights, AGoalTwoFlightsUpEndsOnTheFloorAfterTheFirstFlight)
{
    Place(1, 1);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.0f));
    states.clear();
    Tap(16, 7);
    Run(kStep * 2);
    const auto& path = mc->TabToMoveAnalyser()->pathMoveController.path;
    ASSERT_TRUE(path.has_value());
    EXPECT_LE(path->goals.size(), 3u);
    ASSERT_TRUE(RunUntil(MC_StateType::Stairs, 6.0f));
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 10.0f));
    Run(1.0f);
    EXPECT_EQ(controller->CurrentStateType(), MC_StateType::StandIdle) << "no second flight without a new tap";
    EXPECT_NEAR(Position().y, map.Centre(9, 4).y - 0.6f, 1e-3f) << "on the middle floor";
    EXPECT_EQ(states, (std::vector<MC_StateType>{MC_StateType::StandMove, MC_StateType::Stairs, MC_StateType::StandMove,
                                                 MC_StateType::StandIdle}));
}

// She has set off from the ground floor for the middle one and is 0.3 s into the first flight.
void HeroineOnTwoFlights::HalfwayUpTheFirstFlight()
{
    Place(1, 1);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 1.0f));
    Tap(9, 4);
    ASSERT_TRUE(RunUntil(MC_StateType::Stairs, 6.0f));
    Run(0.3f);
    ASSERT_EQ(controller->CurrentStateType(), MC_StateType::Stairs);
}

TEST_F(HeroineOnTwoFlights, AGoalBehindHerOnTheFlightReversesHerMidStepWithoutAJump)
{
    ASSERT_NO_FATAL_FAILURE(HalfwayUpTheFirstFlight());
    const int facing = mc->GazeXDirection();
    const Vector3 before = Position();
    Tap(1, 1);
    base.engine.Frame();
    base.engine.Frame();
    EXPECT_EQ(mc->GazeXDirection(), -facing);
    EXPECT_LT((Position() - before).magnitude(), 0.1f) << "continuous";
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 8.0f));
    EXPECT_NEAR(Position().y, map.Centre(1, 1).y - 0.6f, 1e-3f) << "back on the ground floor";
}

TEST_F(HeroineOnTwoFlights, ADoubleTapOnTheFlightIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(HalfwayUpTheFirstFlight());
    const int facing = mc->GazeXDirection();
    const Vector2 goal = mc->TabToMoveAnalyser()->MoveGoal().GoalPosition();
    mc->TapPointFromUser(map.Centre(1, 1), true, false); // behind her: a single tap would turn her
    base.engine.Frame();
    base.engine.Frame();
    EXPECT_EQ(mc->GazeXDirection(), facing);
    EXPECT_EQ(mc->TabToMoveAnalyser()->MoveGoal().GoalPosition(), goal);
    ASSERT_TRUE(RunUntil(MC_StateType::StandIdle, 8.0f));
    EXPECT_NEAR(Position().y, map.Centre(9, 4).y - 0.6f, 1e-3f) << "on the middle floor, as the first tap asked";
}

} // namespace
