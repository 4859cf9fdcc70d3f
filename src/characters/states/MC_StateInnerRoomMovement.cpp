/*
 * Turns a single tap into a move goal through the heroine's path analyser, and otherwise only logs
 * its start.
 */
#include "characters/states/MC_StateInnerRoomMovement.h"

#include "characters/MC_Script.h"
#include "characters/paths/MC_PathManager.h"
#include "core/input/UserInput.h"
#include "core/input/UserInputSeams.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "space/rooms/InnerRoom.h"
#include "space/tiles/TileMapGuide.h"

HUSH_REGISTER_COMPONENT(MC_StateInnerRoomMovement);

void MC_StateInnerRoomMovement::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    Console::Log("MC_state", "ChangeToState MC_StateInnerRoomMovement ");
}

void MC_StateInnerRoomMovement::TabPointFromUser(Vector2 tabPoint, bool doubleTap, bool tileCenter)
{
    MC_Script* mc = MainCharacter();
    if (!mc || doubleTap) return;
    // The level set on this component is preferred; the heroine's own level stands in when there
    // is none.
    LevelManager* level = game.Get() ? game.Get() : mc->LevelManager();
    auto* inputManager = level ? level->GetComponent<ILevelUserInput>() : nullptr;
    UserInput* input = inputManager ? inputManager->UserInput() : nullptr;
    // The user's last tap; a tap handed in from elsewhere stands for it when there is no user input.
    const Vector2 touch = input ? input->touchPoint : tabPoint;
    // The touch point only decides whether the tap counts. The goal is built from tabPoint, and
    // tileCenter is passed on unchanged, so the caller chooses the snapping.
    if (touch == Shared::Vector2UnDefined()) return;
    mc->TabToMoveAnalyser()->UpdateMoveGoal(Vector3(tabPoint.x, tabPoint.y, 0.0f), tileCenter);
}
