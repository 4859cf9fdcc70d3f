/*
 * Runs the climb as a state machine fed by the heroine's own state changes. ActionBegin sends her
 * to StopPoint and subscribes; OnHeroineStateChanged then sees her come to rest, hands her to
 * StartClimbing, and takes her next change as the end. Both a finished and a refused climb pass
 * through ReadyAgain, which undoes what the start had switched off. The state field decides how
 * each change is read, so it has to be set in step with the calls to her.
 */
#include "items/actions/SceneActionClimb.h"

#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "items/inventory/InventoryHandler.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemClimbable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(SceneActionClimb);
HUSH_REGISTER_ENUM(SceneActionClimb::ClimbDirection,
                   {{"Up", SceneActionClimb::ClimbDirection::Up}, {"Down", SceneActionClimb::ClimbDirection::Down}});
HUSH_REGISTER_ENUM(SceneActionClimb::State, {{"NotStarted", SceneActionClimb::State::NotStarted},
                                            {"WalkToStart", SceneActionClimb::State::WalkToStart},
                                            {"Climbing", SceneActionClimb::State::Climbing},
                                            {"Finished", SceneActionClimb::State::Finished}});

std::string SceneActionClimbStateName(SceneActionClimb::State state) { return EnumToString(state); }

// The running state and mcStateCallbackAdded are not listed, so only the direction and the ladder
// are described on top of the base fields.
void SceneActionClimb::Describe(FieldTable<SceneActionClimb>& t)
{
    SceneAction::Describe(t);
    t.Field("direction", &SceneActionClimb::direction);
    t.Field("climbingGroup", &SceneActionClimb::climbingGroup);
}

void SceneActionClimb::Start()
{
    // An authored climbingGroup stays in place when the item is not climbable or has no ladder of
    // its own.
    if (auto* climbable = dynamic_cast<SceneItemClimbable*>(GetItemScript()))
        if (climbable->climableGroup) climbingGroup = climbable->climableGroup;
    SceneAction::Start();
}

void SceneActionClimb::OnDisable() { StopListening(); }

void SceneActionClimb::ChangeState(State newState)
{
    Console::Log("Action", name() + " SceneActionClimb ChangeState " + SceneActionClimbStateName(newState) + " old " +
                               SceneActionClimbStateName(state));
    state = newState;
}

void SceneActionClimb::Listen()
{
    // Keeps a repeated call from subscribing twice. Without a heroine the flag stays false, so a
    // later call can still subscribe.
    if (mcStateCallbackAdded) return;
    IActionHeroine* heroine = Heroine();
    if (!heroine) return;
    heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
    mcStateCallbackAdded = true;
}

void SceneActionClimb::StopListening()
{
    heroineChanges_.Reset();
    mcStateCallbackAdded = false;
}

void SceneActionClimb::ActionBegin()
{
    SceneAction::ActionBegin();
    // The base begin runs on each press, but a press during the walk or the climb stops here and
    // sends no second stop request.
    if (state != State::NotStarted) return;
    if (IActionHeroine* heroine = Heroine()) heroine->StopAtAction(this);
    ChangeState(State::WalkToStart);
    LevelContext* context = LevelContext::Current();
    if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr) ui->HideDialog();
    // Comes last, so a state change raised inside StopAtAction would not reach the handler.
    Listen();
}

Vector2 SceneActionClimb::StopPoint()
{
    ClimbableGroupScript* ladder = climbingGroup.Get();
    if (!ladder) return SceneAction::StopPoint();
    const Vector3 p = direction == ClimbDirection::Down ? ladder->TopStartPoint() : ladder->BottomStartPoint();
    return {p.x, p.y};
}

void SceneActionClimb::OnHeroineStateChanged(MC_StateType from, MC_StateType to)
{
    Console::Log("Action", "OnMCStateEnded " + MC_StateTypeName(to) + " " + name() + " fromState " + MC_StateTypeName(from));
    // Only the step from StopAtPoint to StandIdle counts as arrival. Other changes during the
    // walk, such as the one into StopAtPoint, fall through to the last check and do nothing there.
    if (from == MC_StateType::StopAtPoint && to == MC_StateType::StandIdle && state == State::WalkToStart) {
        if (::InventoryHandler* inventory = InventoryHandler()) inventory->DisableInteractivity(hideInventoryWhenInactive);
        IActionHeroine* heroine = Heroine();
        // The climbing state's own change into climbing comes while the action still walks to the
        // start, and is passed over.
        if (!heroine || !heroine->StartClimbing(this)) {
            // Refused (the climbing state has logged why): the ladder is ready for another try.
            Debug::LogError(LogPrefix() + " could not start climbing");
            // The inventory was disabled before StartClimbing was tried, so a refusal needs the
            // same clean-up as a finished climb.
            ReadyAgain();
            return;
        }
        // Set only once StartClimbing has succeeded. Were it set before, her change into climbing
        // would meet the last check below and end the climb at once.
        ChangeState(State::Climbing);
        if (SceneItem* item = GetItemScript()) item->HideIcon();
        return;
    }
    // Neither from nor to is looked at: whichever change comes first after Climbing was set ends
    // the climb.
    if (state == State::Climbing) ReadyAgain();
}

void SceneActionClimb::ReadyAgain()
{
    // Goes first, so CanLeaveAction already answers true while the icon and the tile's triggers
    // are handled.
    ChangeState(State::NotStarted);
    if (SceneItem* item = GetItemScript()) item->UpdateAndShowIcon();
    LevelContext* context = LevelContext::Current();
    ILayerHeroine* she = context ? context->Heroine<ILayerHeroine>() : nullptr;
    ::GameLayer* layer = GameLayer();
    if (ILayerTriggers* triggers = layer ? layer->Triggers() : nullptr; triggers && she)
        triggers->ActivateTriggersAtTileIndex(she->GetCurrentTileIndex());
    StopListening();
    if (::InventoryHandler* inventory = InventoryHandler()) inventory->EnableInteractivity();
}

void SceneActionClimb::FinishItemFocus()
{
    StopListening();
    // Lets the next ActionBegin pass its NotStarted check and send her walking again.
    if (state == State::WalkToStart) ChangeState(State::NotStarted);
}
