/*
 * Runs one walk over a stair group that is off while the action is idle. ActionBegin first settles
 * what can refuse the walk, then switches the stairs on, sends the heroine off and takes control.
 * Her goal-reached notice leads to GoalReached, which gives control back, while FinishItemFocus
 * ends a walk from outside. Both endings switch the stairs off, drop the subscription and return
 * the state to NotStarted, the one state in which a begin is accepted.
 */
#include "items/actions/SceneActionTileGroup.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMapGuide.h"
#include "ui/level/LevelUIManager.h"

#include <optional>

HUSH_REGISTER_COMPONENT(SceneActionTileGroup);
HUSH_REGISTER_ENUM(SceneActionTileGroup::State, {{"NotStarted", SceneActionTileGroup::State::NotStarted},
                                                {"MoveToGoal", SceneActionTileGroup::State::MoveToGoal},
                                                {"GoalReached", SceneActionTileGroup::State::GoalReached}});

namespace {

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

} // namespace

std::string SceneActionTileGroupStateName(SceneActionTileGroup::State state) { return EnumToString(state); }

void SceneActionTileGroup::Describe(FieldTable<SceneActionTileGroup>& t)
{
    SceneAction::Describe(t);
    t.Field("waitTime", &SceneActionTileGroup::waitTime, ContentRanges::kSecondsOrNone);
    t.Field("goals", &SceneActionTileGroup::goals);
    t.Field("tileGroup", &SceneActionTileGroup::tileGroup);
    t.Field("actionTextKey", &SceneActionTileGroup::actionTextKey);
    t.Field("dialogText", &SceneActionTileGroup::dialogText);
}

void SceneActionTileGroup::ActionBegin()
{
    SceneAction::ActionBegin();
    if (state != State::NotStarted) return;
    auto* stairs = dynamic_cast<StairGroupScript*>(tileGroup.Get());
    if (!stairs) {
        Console::LogWarning("Action", "SceneActionTileGroup needs a stair group " + name() + " " + NameOf(GetItemScript()));
        return;
    }
    LevelContext* context = LevelContext::Current();
    ILayerHeroine* heroine = context ? context->Heroine<ILayerHeroine>() : nullptr;
    ::GameLayer* layer = GameLayer();
    ::TileMapGuide* guide = layer ? layer->TileMapGuide<::TileMapGuide>() : nullptr;
    if (!guide) guide = stairs->TileMapGuide();
    // The goals are judged before the stairs come on: without one off her row the walk would lead
    // nowhere (to the origin), so nothing begins and the stairs stay hidden.
    std::optional<Vector3> goal;
    if (heroine && guide) {
        const int herTile = heroine->GetCurrentTileIndex();
        for (const Handle<GameObject>& entry : goals) {
            const GameObject* o = entry.Get();
            if (!o) continue;
            const Vector3 p = o->transform().position();
            // A later match overwrites an earlier one, so the order of the list decides. With her
            // on row 2 and goals on rows 2, 3 and 5, the first is passed over, row 3 is taken and
            // then replaced by row 5.
            if (!guide->IsIndexesInSameRow(guide->GetIndexFromPosition(p), herTile)) goal = p;
        }
    }
    if (!goal) {
        Console::LogWarning("Action", "SceneActionTileGroup has no goal on another row " + name() + " " + NameOf(GetItemScript()));
        return;
    }
    SetStairsActive(true);
    // The stairs have to be on before her directions are read again, or the new tiles would not
    // count. The heroine is not null here: a goal is only set in the branch that tested her.
    heroine->RefreshDirectionsForNewTiles();
    stairs->Init();
    if (auto* walker = context->Heroine<ITileGroupHeroine>()) {
        walker->UpdateMoveGoal({goal->x, goal->y}, false);
        // Subscribed before she is put into her walking state, so that a notice sent on that
        // change is heard.
        goalReached_ = walker->SubscribeMoveGoalReached([this] { GoalReached(); });
        walker->ChangeToWalkingState();
    }
    ChangeState(State::MoveToGoal);
    ActionControlStartEvent();
}

void SceneActionTileGroup::GoalReached()
{
    // The state stays GoalReached while the complete event runs: the action may be left already,
    // but a begin made from that event is still refused. NotStarted comes last and opens the
    // action for another walk.
    ChangeState(State::GoalReached);
    SetStairsActive(false);
    goalReached_.Reset();
    ActionControlCompleteEvent();
    ChangeState(State::NotStarted);
}

void SceneActionTileGroup::FinishItemFocus()
{
    SceneAction::FinishItemFocus();
    ChangeState(State::NotStarted);
    SetStairsActive(false);
    // A walk cut short by the item losing focus must not end later as if this action still ran.
    goalReached_.Reset();
}

void SceneActionTileGroup::MC_AnimationDone(MC_StateType)
{
    // The type is not looked at: whichever animation ended, the line is shown as long as there is
    // one.
    if (dialogText.empty()) return;
    LevelContext* context = LevelContext::Current();
    if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr)
        ui->DialogHideAndShow(dialogText, SpriteAsset(), DialogButtonType::Cancel, 0.0f);
}

void SceneActionTileGroup::SetStairsActive(bool on)
{
    if (TileGroupScript* group = tileGroup.Get()) group->gameObject()->SetActive(on);
}

void SceneActionTileGroup::ChangeState(State newState)
{
    if (newState == state) return;
    Console::Log("Action", "SceneActionTileGroup ChangeState new " + SceneActionTileGroupStateName(newState) + " old " +
                               SceneActionTileGroupStateName(state) + " " + name() + " " + NameOf(GetItemScript()));
    state = newState;
}
