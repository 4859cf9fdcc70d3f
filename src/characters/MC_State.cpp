/*
 * Gives the heroine's states their common ground: access to her component, path manager and level,
 * default answers to the controller's calls, and helpers to change state, animate and shift her.
 * Start must run before a state uses tabMoveAnalyser or game, and StartSubClass comes last so that
 * a subclass finds both filled in. State changes go back through the controller on the same
 * object, which may refuse them.
 */
#include "characters/MC_State.h"

#include "characters/MC_Script.h"
#include "characters/MC_StateController.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "platform/scene/GameObject.h"

void MC_State::Start()
{
    MC_Script* mc = MainCharacter();
    // Stays null when her component is not on the object.
    if (mc) tabMoveAnalyser = mc->TabToMoveAnalyser();
    // Every state starts on her object: the heroine's cached level manager spares a scene search each.
    LevelContext* context = mc ? nullptr : LevelContext::Current();
    game = mc ? mc->LevelManager() : context ? context->Level<::LevelManager>() : nullptr;
    StartSubClass();
}

bool MC_State::CanChangeToState(MC_StateType /*oldState*/, const MC_StateParametersPtr& /*newParameters*/)
{
    return true;
}

void MC_State::StateBegin(const MC_StateParametersPtr& /*parameters*/) {}

void MC_State::LeaveState(MC_StateType /*newState*/) {}

void MC_State::TabPointFromUser(Vector2 /*tabPoint*/, bool /*doubleTap*/, bool /*tileCenter*/) {}

MC_Script* MC_State::MainCharacter()
{
    if (!mcScript) mcScript = GetComponent<MC_Script>();
    return mcScript.Get();
}

void MC_State::ChangeToNewState(MC_StateType newState, MC_StateParametersPtr parameters)
{
    if (auto* controller = GetComponent<MC_StateController>()) controller->ChangeStateTo(newState, std::move(parameters));
}

void MC_State::StartAnimation(MC_Animation animation, float animationSpeed)
{
    MC_Script* mc = MainCharacter();
    if (MC_SkeletonController* skeleton = mc ? mc->Skeleton() : nullptr) skeleton->StartAnimation(animation, animationSpeed);
}

void MC_State::MoveTileVec(Vector2 moveTiles)
{
    // Converts tiles to world units: moveTiles of (0, -2) with a tile size of 1.2 lowers her by
    // 2.4. The position is set at once, without a path or a collision test here.
    transform().SetPosition(transform().position() + Vector3(moveTiles * Shared::tileSize));
}

void MC_State::MoveTileY(int tileYDir) { MoveTileVec({0.0f, static_cast<float>(tileYDir)}); }

void MC_State::MoveTileXDir(int tileXDir) { MoveTileVec({static_cast<float>(tileXDir), 0.0f}); }

void MC_State::Describe(FieldTable<MC_State>& /*t*/) {}

void MC_State::WalkOffWhenPathLeads()
{
    MC_Script* mc = MainCharacter();
    MC_AnimationFinder* analyser = mc ? mc->TileMapAnalyser() : nullptr;
    if (!analyser) return;
    // The path is judged from StandIdle rather than from her real state, because the question is
    // what she would do if she were free to go.
    const UserCommand command = mc->TabToMoveAnalyser()->UpdatePath(MC_StateType::StandIdle, analyser->stateParamArray);
    const MC_StateParametersPtr p = analyser->ParametersForComand(command);
    // Stairs also leads to StandMove: she first returns to the walking state, and no stairs
    // parameters are passed on. With no parameters for the command she stays as she is.
    if (p && (p->state == MC_StateType::StandMove || p->state == MC_StateType::Stairs))
        ChangeToNewState(MC_StateType::StandMove, nullptr);
}
