/*
 * Sends the heroine to a stop point and acts when she arrives. ActionBegin makes the request and
 * moves the state from NotStarted to AnimToStop; her stop state later calls MC_AnimationDone,
 * which shows the line and passes her through a layer gate or calls the next-event step.
 * FinishItemFocus returns the state to NotStarted, which ActionBegin needs before it will send her
 * again.
 */
#include "items/actions/SceneActionStop.h"

#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/text/TextManager.h"
#include "items/scene/SceneItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/gates/LayerGate.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(SceneActionStop);
HUSH_REGISTER_ENUM(SceneActionStop::State, {{"NotStarted", SceneActionStop::State::NotStarted},
                                           {"AnimToStop", SceneActionStop::State::AnimToStop},
                                           {"AnimationDone", SceneActionStop::State::AnimationDone}});

std::string SceneActionStopStateName(SceneActionStop::State state) { return EnumToString(state); }

void SceneActionStop::Describe(FieldTable<SceneActionStop>& t)
{
    SceneAction::Describe(t);
    t.Field("stopInterval", &SceneActionStop::stopInterval);
    t.Field("stopMarginHasMoved", &SceneActionStop::stopMarginHasMoved);
    t.Field("waitTime", &SceneActionStop::waitTime, ContentRanges::kSecondsOrNone);
    t.Field("stopForObject", &SceneActionStop::stopForObject);
    t.Field("actionTextKey", &SceneActionStop::actionTextKey);
    t.Field("dialogText", &SceneActionStop::dialogText);
}

void SceneActionStop::Start()
{
    actionText = "Enter";
    SceneAction::Start();
    // Only an unset target is filled in, so an authored one stays.
    if (!stopForObject) stopForObject = gameObject();
}

Vector2 SceneActionStop::StopPoint()
{
    // Falls back by itself as well, so the point can be asked for before Start has run.
    GameObject* at = stopForObject ? stopForObject.Get() : gameObject();
    const Vector3 p = at->transform().position();
    return {p.x, p.y};
}

::LayerGate* SceneActionStop::LayerGate()
{
    // The gate is looked up on the item's object, not on the action's own.
    SceneItem* item = GetItemScript();
    return item ? item->gameObject()->GetComponent<::LayerGate>() : nullptr;
}

void SceneActionStop::ActionBegin()
{
    // The base part runs on every call, even when the state check below ends the rest.
    SceneAction::ActionBegin();
    if (state != State::NotStarted) return;
    ILayerController* controller = GameLayerController();
    if (!controller)
        if (LevelContext* context = LevelContext::Current()) controller = context->Layers<ILayerController>();
    // Leaves the state at NotStarted, so a later begin can still work once the shift is over.
    if (controller && controller->LayerShiftInProgress()) return;
    AddActionBeginToAnalytics();
    if (IActionHeroine* heroine = Heroine()) heroine->StopAtAction(this);
    // Texts found by key replace the authored ones, and a missing part becomes empty: an entry
    // with only an action text clears dialogText, so no line shows on arrival. Without a text
    // manager both stay as they are.
    if (!actionTextKey.empty()) {
        LevelContext* context = LevelContext::Current();
        if (TextManager* texts = context ? context->Level<TextManager>() : nullptr) {
            const TextManager::ItemDialogText entry = texts->ItemActionTextFromTag(actionTextKey);
            actionText = entry.actionText.value_or("");
            dialogText = entry.dialogText.value_or("");
        }
    }
    UpdateObjectsAndImages();
    ChangeLocalState(State::AnimToStop);
}

// The line comes before the state check and so shows in any state; the gate step needs AnimToStop.
void SceneActionStop::MC_AnimationDone(MC_StateType)
{
    if (!dialogText.empty()) {
        LevelContext* context = LevelContext::Current();
        if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr)
            ui->DialogHideAndShow(dialogText, SpriteAsset(), DialogButtonType::Cancel, 0.0f);
    }
    if (state != State::AnimToStop) return;
    // Set before the gate is used, so a repeated report stops at the check above and does not take
    // her through twice.
    ChangeLocalState(State::AnimationDone);
    if (::LayerGate* gate = LayerGate()) {
        // A gate of neither kind does nothing, and the return still keeps the next-event step from
        // running.
        if (auto* exit = dynamic_cast<ExitLayerGate*>(gate)) exit->ExitToNextLayer();
        else if (auto* enter = dynamic_cast<EnterLayerGate*>(gate)) enter->EnterLayer();
        return;
    }
    ActionBeginNextEvent();
}

void SceneActionStop::FinishItemFocus()
{
    SceneAction::FinishItemFocus();
    ChangeLocalState(State::NotStarted);
}

void SceneActionStop::SetIconType()
{
    // Without a gate iconType keeps its value.
    if (LayerGate()) iconType = SceneItemIcon::ActionIconType::DobbeltArrowVertical;
    Debug::Log("SceneAction " + EnumToString(iconType));
}

// An unchanged state returns early and logs nothing. The log line comes before the assignment
// because it prints the old state too.
void SceneActionStop::ChangeLocalState(State newState)
{
    if (newState == state) return;
    SceneItem* item = GetItemScript();
    Console::Log("Action", "SceneActionStop ChangeLocalState new " + SceneActionStopStateName(newState) + " old " +
                               SceneActionStopStateName(state) + " " + name() + " " + (item ? item->name() : std::string("null")));
    state = newState;
}
