/*
 * Puts the heroine into known situations and reads the "heroine" entry of a freshly built state
 * dump. A dump is a snapshot, so the tests build a new one after each change instead of looking at
 * the old one again. Values that do not apply, such as a room before one is entered, are null and
 * not left at a default.
 */
#include "characters/HeroineFixture.h"

#include "characters/states/MC_StateHide.h"
#include "flow/dumps/HeroineStateDump.h"
#include "items/actions/SceneActionHide.h"
#include "platform/engine/StateDump.h"

#include <gtest/gtest.h>

namespace {

using HeroineDump = HeroineTest;

TEST_F(HeroineDump, ReportsPlaceTileStateFacingAndRoom)
{
    State(MC_StateType::StandIdle);
    Ground(2);
    Room("Hall", {0, 0}, {12, 8});
    PlaceInCell(2, 1);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    mc->UpdateCurrentTile();
    auto dump = StateDump::Build()["heroine"];
    EXPECT_EQ(dump["tile"], 12);
    EXPECT_EQ(dump["state"], "StandIdle");
    EXPECT_EQ(dump["facingRight"], true);
    // Hall exists by now, but the room stays null until EnterRoom is called.
    EXPECT_TRUE(dump["room"].is_null());
    EXPECT_NEAR(dump["position"][0].get<float>(), -3.0f, 1e-4f);

    rooms->EnterRoom(0, 0, 0);
    mc->ChangeGazeXDirection();
    dump = StateDump::Build()["heroine"];
    EXPECT_EQ(dump["room"], "Hall");
    EXPECT_EQ(dump["facingRight"], false);

    // Destroyed at once, so the very next dump has no heroine and its whole entry is null.
    Engine::Current()->DestroyImmediate(heroine);
    EXPECT_TRUE(StateDump::Build()["heroine"].is_null());
}

TEST_F(HeroineDump, ShowsTheItemPhaseAndWhetherSheIsHidden)
{
    State(MC_StateType::StandIdle);
    auto* hide = heroine->AddComponent<MC_StateHide>();
    // StartHideState switches to ItemHide, so the slot for that state is filled beforehand.
    controller->SetStateSlot(MC_StateType::ItemHide, hide);
    controller->ChangeStateTo(MC_StateType::StandIdle);
    auto dump = StateDump::Build()["heroine"];
    // Standing idle has no item phase to report.
    EXPECT_TRUE(dump["phase"].is_null());
    EXPECT_EQ(dump["hidden"], false);

    // A hiding place without animations hides her at once.
    mc->StartHideState(GameObject::Create("Hide")->AddComponent<SceneActionHide>());
    dump = StateDump::Build()["heroine"];
    EXPECT_EQ(dump["state"], "ItemHide");
    EXPECT_EQ(dump["phase"], "Hiding");
    EXPECT_EQ(dump["hidden"], true);
}

} // namespace
