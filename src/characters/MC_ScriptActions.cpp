/*
 * Turns the calls that scene actions make on the heroine into state requests. A call wraps its
 * action in a new shared request, may add a delay or a custom animation, and hands it to
 * RequestState with the state that serves it. Stops at an action go through StartStopState
 * instead. The calls return without waiting for the state to run, so code that needs the outcome
 * reads the current state afterwards or subscribes to state changes.
 */
#include "characters/MC_Script.h"

// The heroine's state requests on behalf of scene actions.

#include "characters/MC_StateController.h"
#include "items/actions/SceneAction.h"

namespace {

std::shared_ptr<MC_ParametersActionItem> ActionRequest(SceneAction* itemAction)
{
    return std::make_shared<MC_ParametersActionItem>(itemAction);
}

} // namespace

void MC_Script::StartAction(SceneAction* itemAction, ActionAnim action, float animationDelay)
{
    MC_StateType type;
    switch (action) {
    case ActionAnim::LookAt: type = MC_StateType::ItemLookAt; break;
    case ActionAnim::Touch: type = MC_StateType::ItemReach; break;
    case ActionAnim::Operate: type = MC_StateType::ItemOperate; break;
    case ActionAnim::Custom: type = MC_StateType::Custom; break;
    // None is still a request: she stops at the action and no item state begins.
    case ActionAnim::None: type = MC_StateType::StopAtPoint; break;
    // A value outside the enum leaves before type is read, since type has no value yet.
    default: return;
    }
    auto request = ActionRequest(itemAction);
    request->animationDelay = animationDelay;
    RequestState(type, std::move(request));
}

void MC_Script::TouchItem(SceneAction* itemAction) { RequestState(MC_StateType::ItemReach, ActionRequest(itemAction)); }

void MC_Script::LookAtItem(SceneAction* itemAction) { RequestState(MC_StateType::ItemLookAt, ActionRequest(itemAction)); }

void MC_Script::OperateItem(SceneAction* oprateItem) { RequestState(MC_StateType::ItemOperate, ActionRequest(oprateItem)); }

void MC_Script::StartCustomAnimation(SceneAction* itemAction, const AnimationCustom* custom)
{
    auto request = ActionRequest(itemAction);
    // Only the bare pointer is stored, so the animation must outlive the request.
    request->customAnimation = custom;
    RequestState(MC_StateType::Custom, std::move(request));
}

void MC_Script::StartHideState(SceneAction* itemAction) { RequestState(MC_StateType::ItemHide, ActionRequest(itemAction)); }

bool MC_Script::StartClimbing(SceneAction* itemAction)
{
    RequestState(MC_StateType::Climbing, ActionRequest(itemAction));
    // Read after the request, so false means that it did not leave her climbing. True is also
    // returned when she was climbing already.
    return CurrentStateType() == MC_StateType::Climbing;
}

void MC_Script::StopAtAction(SceneAction* itemAction) { StartStopState(ActionRequest(itemAction)); }

Subscription MC_Script::SubscribeStateChanged(std::function<void(MC_StateType, MC_StateType)> handler)
{
    MC_StateController* controller = StateController();
    // Without a controller the handler is dropped and the caller gets an empty subscription.
    return controller ? controller->MC_OnStateChanged.Subscribe(std::move(handler)) : Subscription();
}
