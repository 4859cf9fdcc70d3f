/*
 * Brings the heroine to the entry point of a horizontal gate and, once she has stopped, has the
 * layer's items update from the tile she stands on. Start ties the action to its gate, ActionBegin
 * sets the stop position and sends her there, and MC_AnimationDone completes the run. The state
 * then returns to NotStarted instead of to a finished state, so the same gate can be used again
 * and again.
 */
#include "items/actions/SceneActionRoomGate.h"

#include "core/game/LogText.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/text/TextManager.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/gates/RoomGate.h"
#include "ui/level/LevelUIManager.h"

HUSH_REGISTER_COMPONENT(SceneActionRoomGate);
HUSH_REGISTER_ENUM(SceneActionRoomGate::State, {{"NotStarted", SceneActionRoomGate::State::NotStarted},
                                               {"AnimToStop", SceneActionRoomGate::State::AnimToStop},
                                               {"AnimationDone", SceneActionRoomGate::State::AnimationDone}});

namespace {

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

} // namespace

std::string SceneActionRoomGateStateName(SceneActionRoomGate::State state) { return EnumToString(state); }

void SceneActionRoomGate::Describe(FieldTable<SceneActionRoomGate>& t)
{
    SceneAction::Describe(t);
    t.Field("waitTime", &SceneActionRoomGate::waitTime, ContentRanges::kSecondsOrNone);
    t.Field("roomGate", &SceneActionRoomGate::roomGate);
    t.Field("actionTextKey", &SceneActionRoomGate::actionTextKey);
    t.Field("stopInterval", &SceneActionRoomGate::stopInterval);
    t.Field("stopIntervalHasMoved", &SceneActionRoomGate::stopIntervalHasMoved);
    t.Field("dialogText", &SceneActionRoomGate::dialogText);
}

void SceneActionRoomGate::Start()
{
    // Stands until a run with an actionTextKey replaces it; it is set first so that the base start
    // already finds it.
    actionText = "Enter";
    SceneAction::Start();
    // An authored gate wins; only without one is the gate looked for above this object.
    if (!roomGate) roomGate = gameObject()->GetComponentInParent<HorizontalGate>(true);
    HorizontalGate* gate = roomGate.Get();
    if (!gate) {
        Console::LogWarning("Action", "SceneActionRoomGate without a HorizontalGate " + name() + " " + NameOf(GetItemScript()));
        return;
    }
    // A gate that has its own direction selector keeps it; otherwise the picture of the item's
    // icon becomes the point for selecting the room.
    if (gate->directionSelector) return;
    SceneItem* item = GetItemScript();
    if (SceneItemIcon* icon = item ? item->Icon() : nullptr)
        if (GameObject* picture = icon->ImageGameObject()) gate->SetRoomSelectPoint(picture);
}

// The gate's touch area may be switched off, so focus makes sure it is on.
void SceneActionRoomGate::AddFocus()
{
    SceneAction::AddFocus();
    HorizontalGate* gate = roomGate.Get();
    GameObject* area = gate ? gate->TouchArea() : nullptr;
    if (area && !area->activeSelf()) area->SetActive(true);
}

void SceneActionRoomGate::ActionBegin()
{
    SceneAction::ActionBegin();
    // A begin while she is still on her way is ignored; the stop position and the texts stay those
    // of the current run.
    if (state != State::NotStarted) return;
    HorizontalGate* gate = roomGate.Get();
    if (!gate) return;
    // Set before StopAtAction, since she is handed this action and its stop position has to be the
    // gate's entry point by then.
    stopPosition = gate->GetEnterPointToNextRoom();
    if (IActionHeroine* heroine = Heroine()) heroine->StopAtAction(this);
    LevelContext* context = LevelContext::Current();
    if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr) ui->HideDialog();
    // Looked up anew in each run. The entry replaces the authored dialogText, even with an empty
    // string when it has no line; without a key the authored text stays.
    if (!actionTextKey.empty()) {
        if (TextManager* texts = context ? context->Level<TextManager>() : nullptr) {
            const TextManager::ItemDialogText entry = texts->ItemActionTextFromTag(actionTextKey);
            actionText = entry.actionText.value_or("");
            dialogText = entry.dialogText.value_or("");
        }
    }
    UpdateObjectsAndImages();
    ChangeState(State::AnimToStop);
}

void SceneActionRoomGate::MC_AnimationDone(MC_StateType)
{
    LevelContext* context = LevelContext::Current();
    if (!dialogText.empty())
        if (LevelUIManager* ui = context ? context->Interface<LevelUIManager>() : nullptr)
            ui->DialogHideAndShow(dialogText, SpriteAsset(), DialogButtonType::Cancel, 0.0f);
    // The tile update belongs to a run in progress, so a report that comes after focus was lost
    // stops here.
    if (state != State::AnimToStop) return;
    // Reset before the items are updated, so that if the update leads back to this action, it can
    // begin again.
    ChangeState(State::NotStarted);
    ILayerHeroine* heroine = context ? context->Heroine<ILayerHeroine>() : nullptr;
    ::GameLayer* layer = GameLayer();
    if (ILayerItems* items = layer ? layer->Items() : nullptr; items && heroine)
        items->UpdateCurrentIndexBeginSelected(heroine->GetCurrentTileIndex(), true);
}

// Drops a run in whatever state it is; she may still arrive, but the items are then not updated
// from her tile.
void SceneActionRoomGate::FinishItemFocus() { ChangeState(State::NotStarted); }

void SceneActionRoomGate::SetIconType()
{
    iconType = SceneItemIcon::ActionIconType::DobbeltArrowHorizontal;
    Debug::Log("SceneAction " + EnumToString(iconType) + " " + name());
}

void SceneActionRoomGate::ChangeState(State newState)
{
    // Returns before the log, so the log holds real changes only.
    if (newState == state) return;
    Console::Log("Action", name() + " SceneActionRoomGate ChangeState " + SceneActionRoomGateStateName(newState) + " old " +
                               SceneActionRoomGateStateName(state) + " " + NameOf(GetItemScript()) + " time " +
                               FloatText(Time::time()));
    state = newState;
}
