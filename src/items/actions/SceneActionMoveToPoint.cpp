/*
 * Turns the begin of an item's action into a tap on a marked point and leaves the walking to the
 * heroine. A two-value state guards it: the first begin sends the tap, applies the object and
 * image changes and moves to MovingStarted, and FinishItemFocus returns it to NotStarted. Nothing
 * here waits for her arrival.
 */
#include "items/actions/SceneActionMoveToPoint.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/gates/LayerGate.h"

HUSH_REGISTER_COMPONENT(SceneActionMoveToPoint);
HUSH_REGISTER_ENUM(SceneActionMoveToPoint::MoveState, {{"NotStarted", SceneActionMoveToPoint::MoveState::NotStarted},
                                                       {"MovingStarted", SceneActionMoveToPoint::MoveState::MovingStarted}});

namespace {

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

} // namespace

std::string SceneActionMoveToPointStateName(SceneActionMoveToPoint::MoveState state) { return EnumToString(state); }

void SceneActionMoveToPoint::Describe(FieldTable<SceneActionMoveToPoint>& t)
{
    SceneAction::Describe(t);
    t.Field("moveTowardsGoal", &SceneActionMoveToPoint::moveTowardsGoal);
    t.Field("dialogText", &SceneActionMoveToPoint::dialogText);
}

// The base begin runs on every call, even when the guard below then drops the request.
void SceneActionMoveToPoint::ActionBegin()
{
    SceneAction::ActionBegin();
    if (state != MoveState::NotStarted) return;
    GameObject* goal = moveTowardsGoal.Get();
    // The state stays NotStarted, so each later begin tries the goal again and warns again while
    // it is missing.
    if (!goal) {
        Console::LogWarning("Action", "SceneActionMoveToPoint without a moveTowardsGoal " + name() + " " + NameOf(GetItemScript()));
        return;
    }
    LevelContext* context = LevelContext::Current();
    // Without a heroine only the tap is left out; the changes below and the new state still
    // follow.
    if (ILayerHeroine* heroine = context ? context->Heroine<ILayerHeroine>() : nullptr) {
        const Vector3 p = goal->transform().position();
        heroine->TapPointFromUser({p.x, p.y}, false, true);
    }
    UpdateObjectsAndImages();
    // From here on another begin sends no second tap and does not repeat the changes, until the
    // item loses focus.
    ChangeState(MoveState::MovingStarted);
}

void SceneActionMoveToPoint::FinishItemFocus() { ChangeState(MoveState::NotStarted); }

// Without a LayerGate on the item's object, iconType keeps the value it already had.
void SceneActionMoveToPoint::SetIconType()
{
    SceneItem* item = GetItemScript();
    if (item && item->gameObject()->GetComponent<LayerGate>())
        iconType = SceneItemIcon::ActionIconType::DobbeltArrowVertical;
    Debug::Log("SceneAction " + EnumToString(iconType));
}

void SceneActionMoveToPoint::ChangeState(MoveState newState)
{
    // Losing focus without having begun ends here, so it leaves no log line.
    if (newState == state) return;
    Console::Log("Action", "SceneActionMoveToPoint ChangeState new " + SceneActionMoveToPointStateName(newState) + " old " +
                               SceneActionMoveToPointStateName(state) + " " + name() + " " + NameOf(GetItemScript()));
    // Assigned after the log line, which still needs the old value.
    state = newState;
}
