/*
 * Hands the scene over to a timeline and back. StartTrigger sends the heroine to a stop point with
 * McIsStopped as the callback; McIsStopped turns her, starts the player and, when
 * timelineHasControl is set, blocks the icons and the inventory until TimelineControlEnded
 * releases them. Without that flag McIsStopped calls TimelineControlEnded itself, right after
 * Play. The end then either readies the trigger for another run or removes it, at once or after
 * the timeline has stopped. Neighbours are looked up at each use and skipped when absent.
 */
#include "items/scene/TimelineTrigger.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "items/inventory/InventoryHandler.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemManager.h"
#include "items/security/GuardSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/timeline/TimelinePlayer.h"
#include "space/tiles/TileMapGuide.h"

HUSH_REGISTER_COMPONENT(TimelineTrigger);
HUSH_REGISTER_ENUM(TimelineTrigger::State, {{"NotStartet", TimelineTrigger::State::NotStartet},
                                            {"WalkToStart", TimelineTrigger::State::WalkToStart},
                                            {"WaitForTimeline", TimelineTrigger::State::WaitForTimeline},
                                            {"Done", TimelineTrigger::State::Done}});

namespace {

constexpr const char* kFilter = "Trigger";

template <class T>
T* Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Heroine<T>() : nullptr;
}

InventoryHandler* Inventory()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Inventory<InventoryHandler>() : nullptr;
}

} // namespace

void TimelineTrigger::Describe(FieldTable<TimelineTrigger>& t)
{
    t.Base<TriggerScript>();
    t.Field("showOneTime", &TimelineTrigger::showOneTime);
    t.Field("timelineDirector", &TimelineTrigger::timelineDirector);
    t.Field("viewDirection", &TimelineTrigger::viewDirection);
    t.Field("timelineHasControl", &TimelineTrigger::timelineHasControl);
    t.Field("removeShouldWaitForPlayable", &TimelineTrigger::removeShouldWaitForPlayable);
    t.Field("activateObjects", &TimelineTrigger::activateObjects);
    t.Field("deactivateObjects", &TimelineTrigger::deactivateObjects);
    t.Field("activateSceneItems", &TimelineTrigger::activateSceneItems);
    t.Field("startPoint", &TimelineTrigger::startPoint);
}

void TimelineTrigger::Start()
{
    // A start point set in the fields wins; the child is only the fallback.
    if (!startPoint)
        startPoint = gameObject()->FindChild("StartPoint");
}

SceneItemManager* TimelineTrigger::Items()
{
    ::GameLayer* layer = GameLayer();
    return layer ? layer->ItemManager<SceneItemManager>() : nullptr;
}

void TimelineTrigger::ChangeLocalState(State newState)
{
    // Setting the current state again returns here, so the log shows real transitions only.
    if (newState == state) return;
    Console::Log(kFilter, TypeName() + " ChangeLocalState new " + EnumToString(newState) + " old " + EnumToString(state));
    state = newState;
}

void TimelineTrigger::StartTrigger()
{
    TriggerScript::StartTrigger();
    Vector3 stopPoint;
    if (GameObject* point = startPoint.Get()) {
        stopPoint = point->transform().position();
    } else {
        // Without a start point she stops on the tile she stands on.
        ILayerHeroine* heroine = Heroine<ILayerHeroine>();
        ::GameLayer* layer = GameLayer();
        ::TileMapGuide* guide = layer ? layer->TileMapGuide<::TileMapGuide>() : nullptr;
        if (heroine && guide) stopPoint = guide->getTilePositionAtIndex(heroine->GetCurrentTileIndex(), 0.0f);
    }
    // The selection is dropped before the walk is ordered, so no selected item is waiting to begin
    // when she reaches a new tile.
    if (SceneItemManager* items = Items()) items->UnactivateItems();
    if (IGuardedHeroine* heroine = Heroine<IGuardedHeroine>()) heroine->StopAtPoint(stopPoint, false, [this] { McIsStopped(); });
    ChangeLocalState(State::WalkToStart);
    if (TimelinePlayer* player = timelineDirector.Get()) {
        // A director on this object or below it could be taken away together with the trigger, so
        // removal has to wait for it. The child test goes by name: a child that shares the name of
        // a director elsewhere also sets the flag. Otherwise the flag keeps its field value.
        if (player->gameObject() == gameObject() || gameObject()->FindChild(player->gameObject()->name()))
            removeShouldWaitForPlayable = true;
    }
}

void TimelineTrigger::McIsStopped()
{
    if (IActionHeroine* heroine = Heroine<IActionHeroine>()) {
        const int gaze = heroine->GazeXDirection();
        // A gaze of -1 is left and 1 is right. With Left wanted, a gaze of 1 flips her and -1
        // leaves her alone; a viewDirection that is neither side never turns her.
        if ((viewDirection == LookDirection::Left && gaze != -1) || (viewDirection == LookDirection::Right && gaze != 1))
            heroine->ChangeGazeXDirection();
    }
    if (TimelinePlayer* player = timelineDirector.Get()) player->Play();
    // Nothing in this branch ends the control, so TimelineControlEnded has to be called once the
    // timeline gives it back.
    if (timelineHasControl) {
        if (SceneItemManager* items = Items()) items->StartTimelineControlFromTrigger();
        ChangeLocalState(State::WaitForTimeline);
        HideAllIcons();
        if (InventoryHandler* inventory = Inventory()) inventory->DisableInteractivity(true);
    } else {
        Console::Log(kFilter, "timeline has controlled is off " + name());
        TimelineControlEnded();
    }
    UpdateTools();
}

void TimelineTrigger::TimelineControlEnded()
{
    // Only a run that took control returns it, so the uncontrolled path does not enable an
    // inventory it never disabled.
    if (timelineHasControl) {
        ILayerHeroine* heroine = Heroine<ILayerHeroine>();
        if (SceneItemManager* items = Items()) items->EndTimelineControlFromTrigger(heroine ? heroine->GetCurrentTileIndex() : -1);
        if (InventoryHandler* inventory = Inventory()) inventory->EnableInteractivity();
        mcHasStoppedOnTrigger = false;
    }
    // A repeatable trigger is ready again at once, a one-time trigger that must wait keeps its
    // state until the routine finishes, and any other is removed now.
    if (!showOneTime) {
        ChangeLocalState(State::NotStartet);
    } else if (removeShouldWaitForPlayable) {
        // A second end during the wait replaces the running routine, so two of them never wait to
        // remove the same trigger.
        StopRoutine(removal_);
        removal_ = StartRoutine(RemoveWhenTimelineStops());
    } else {
        RemoveTrigger();
        ChangeLocalState(State::NotStartet);
    }
    // This runs in all three cases, even while the removal is still pending.
    UpdateGameObjects(activateObjects, deactivateObjects);
    ShowAllIcons();
}

Routine TimelineTrigger::RemoveWhenTimelineStops()
{
    while (timelineDirector && timelineDirector->isPlaying()) co_await Wait::NextFrame{};
    // The wait tests the director's handle again each frame, so a director that is gone also ends
    // it.
    removal_.Reset();
    ChangeLocalState(State::NotStartet);
    RemoveTrigger();
}

void TimelineTrigger::HideAllIcons()
{
    if (SceneItemManager* items = Items()) items->HideSelectableIcons();
}

void TimelineTrigger::ShowAllIcons()
{
    if (SceneItemManager* items = Items()) items->UpdateItemsChecksInventory(GameLayer());
}

void TimelineTrigger::PrepareForRestart()
{
    TriggerScript::PrepareForRestart();
    // A walk that was cut short is reset even for a one-time trigger, while its WaitForTimeline
    // state survives the restart.
    if (!showOneTime || state == State::WalkToStart) ChangeLocalState(State::NotStartet);
}
