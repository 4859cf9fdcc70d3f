#pragma once

// The action that opens a hidden flight of stairs for one walk: when begun it switches the stair
// group on, sends the heroine to a goal on another row of the tile grid (up or down the flight),
// and when she reaches it switches the stairs off again and hands control back, so the flight
// cannot be used otherwise. It never finishes or deactivates itself. Lives with its object below
// an item's action handler.

#include "items/actions/SceneAction.h"

#include <functional>
#include <string>
#include <vector>

class TileGroupScript;

// The heroine as the tile-group action walks her (her MC_Script implements it).
class ITileGroupHeroine {
public:
    virtual ~ITileGroupHeroine() = default;
    // Her path manager's move goal; tileCenter: aim at the centre of the goal's tile.
    virtual void UpdateMoveGoal(Vector2 goal, bool tileCenter) = 0;
    // Her goal-reached notice (she stands on the goal's tile), for as long as the subscription lives.
    virtual Subscription SubscribeMoveGoalReached(std::function<void()> handler) = 0;
    // Her walking state (StandMove), requested without parameters unless she is in it already.
    virtual void ChangeToWalkingState() = 0;
};

class SceneActionTileGroup : public SceneAction {
public:
    enum class State { NotStarted = 0, MoveToGoal = 1, GoalReached = 2 };

    // Authored; not read during play.
    float waitTime = -1.0f;
    // Candidate goals, one per row that the stairs join.
    std::vector<Handle<GameObject>> goals;
    // The hidden stairs: a stair group (StairGroupScript), off while the action is idle.
    Handle<TileGroupScript> tileGroup;
    // Authored; not read during play.
    std::string actionTextKey;
    // The line shown when her state reports the end of an animation to this action; may be empty.
    std::string dialogText;
    State state = State::NotStarted;

    // In NotStarted: the goal is the last goal off her row. With it the stairs come on, her
    // neighbourhood is read again, the flight initialises, she walks to the goal and the action
    // takes control (MoveToGoal). A group that is not a flight, or no goal off her row, is warned
    // about and nothing begins.
    void ActionBegin() override;
    // The base, NotStarted, the stairs off and her goal no longer heard.
    void FinishItemFocus() override;
    bool CanLeaveAction() override { return state != State::MoveToGoal; }
    void MC_AnimationDone(MC_StateType type) override;
    ActionSubType GetActionType() override { return ActionSubType::Stop; }

    static void Describe(FieldTable<SceneActionTileGroup>& t);

private:
    // She stands on the goal's tile: the stairs off, control back, NotStarted.
    void GoalReached();
    void ChangeState(State newState);
    void SetStairsActive(bool on);

    Subscription goalReached_;
};

std::string SceneActionTileGroupStateName(SceneActionTileGroup::State state);
