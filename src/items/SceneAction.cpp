/*
 * Supplies the common behaviour of scene actions: finishing and restarting, goal and stop
 * positions, sound, NPC handlers and level events. An action's own active flag doubles as its
 * finished mark: both finish methods switch the object off, Restart switches it on and
 * IsDeactivated reads it. The owning item and action handler are found through the parents on
 * first need and then kept. The event methods go through the current level context and do nothing
 * without one.
 */
#include "items/SceneAction.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "items/SceneItem.h"
#include "items/SceneItemActionHandler.h"
#include "items/SceneItemIcon.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_ENUM(LookDirection, {{"Left", LookDirection::Left}, {"Right", LookDirection::Right}, {"Both", LookDirection::Both}});
HUSH_REGISTER_ENUM(ActionAnim, {{"LookAt", ActionAnim::LookAt},
                                {"Touch", ActionAnim::Touch},
                                {"Operate", ActionAnim::Operate},
                                {"Custom", ActionAnim::Custom},
                                {"None", ActionAnim::None}});
HUSH_REGISTER_ENUM(ActionSubType, {{"LookAt", ActionSubType::LookAt},
                                   {"Touch", ActionSubType::Touch},
                                   {"Operate", ActionSubType::Operate},
                                   {"PickUp", ActionSubType::PickUp},
                                   {"Dialog", ActionSubType::Dialog},
                                   {"Remove", ActionSubType::Remove},
                                   {"Locked", ActionSubType::Locked},
                                   {"Timer", ActionSubType::Timer},
                                   {"Hide", ActionSubType::Hide},
                                   {"Inactivate", ActionSubType::Inactivate},
                                   {"ActionSwitch", ActionSubType::ActionSwitch},
                                   {"ActionToggle", ActionSubType::ActionToggle},
                                   {"ActionSideSelector", ActionSubType::ActionSideSelector},
                                   {"Stop", ActionSubType::Stop},
                                   {"Climb", ActionSubType::Climb},
                                   {"HorizontalRoomGate", ActionSubType::HorizontalRoomGate},
                                   {"None", ActionSubType::None}});


std::string ActionSubTypeName(ActionSubType type) { return EnumToString(type); }

void SceneAction::Start()
{
    // Cleared first so that a repeated Start doesn't list an NPC twice. Only components on the
    // action's own object are gathered, not those on its children.
    npcHandlers.clear();
    for (IActionNPC* npc : gameObject()->GetComponents<IActionNPC>()) npcHandlers.push_back(npc);
    // Tells an empty list of handlers apart from one that has not been gathered yet.
    npcHandlersGathered = true;
}

void SceneAction::AddFocus()
{
    if (SceneItem* item = GetItemScript()) item->ShowIcon();
}

void SceneAction::ActionBegin()
{
    SceneItem* item = GetItemScript();
    // An action without an item is still logged, with the word null in place of the item's name.
    GameManager::BetaDebug("ActionBegin " + name() + " " + (item ? item->name() : std::string("null")));
}

void SceneAction::FinishAction()
{
    // Set before the object goes inactive, so code that reacts to the deactivation can already see
    // that the action is finishing.
    actionFinishInProgress = true;
    gameObject()->SetActive(false);
}

void SceneAction::FinishImmediately()
{
    actionFinishInProgress = true;
    // FinishAction leaves these lists alone; here they are applied at once, before the action's
    // own object is switched off.
    UpdateGameObjects(activate, deactivate);
    gameObject()->SetActive(false);
}

// Looks at the object's own flag only, so an action under an inactive parent does not count as
// deactivated.
bool SceneAction::IsDeactivated() { return !gameObject()->activeSelf(); }

Vector2 SceneAction::StopPoint()
{
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

// The two lists are swapped, not restored from a saved state. If finishing turned a door on and a
// lamp off, a restart with true turns the door off and the lamp on, whatever they were before;
// with false both stay as they are.
void SceneAction::Restart(bool resetActivateAndDeactivate)
{
    // Undoing the changes means switching back what the action switched.
    if (resetActivateAndDeactivate) UpdateGameObjects(deactivate, activate);
    gameObject()->SetActive(true);
}

Transform* SceneAction::GetTransform() { return &transform(); }

void SceneAction::ArrivedAtPoint()
{
    if (LevelContext* context = LevelContext::Current()) context->onArrived.Raise(GameLayer());
}

void SceneAction::MC_AnimationDone(MC_StateType) {}

Vector2 SceneAction::GetActionGoal()
{
    // Goal takes precedence, then a child with the older name Handle, then the action's own
    // position, so there is a result in every case. The Handle warning appears on each call that
    // falls back to it.
    const GameObject* goal = gameObject()->FindChild("Goal");
    if (!goal) {
        goal = gameObject()->FindChild("Handle");
        if (goal) Debug::LogWarning("Action " + name() + " Handle should be renamed to Goal");
    }
    const Vector3 p = goal ? goal->transform().position() : transform().position();
    return {p.x, p.y};
}

// Counts only a child named Goal. With just a Handle child this is false, although GetActionGoal
// still uses that child's position.
bool SceneAction::HasAddedGoal() { return gameObject()->FindChild("Goal") != nullptr; }

void SceneAction::PlaySound(float withDelay)
{
    AudioSource* source = gameObject()->GetComponent<AudioSource>();
    // A source on the action's own object is preferred; the children are searched only when it has
    // none.
    if (!source) source = gameObject()->GetComponentInChildren<AudioSource>();
    // There is no second choice: if the source found is disabled or inactive, nothing plays, even
    // if another one exists further down.
    if (!source || !source->isActiveAndEnabled()) return;
    if (withDelay != 0.0f) source->PlayDelayed(withDelay);
    else source->Play();
}

void SceneAction::GotTimelineEvent(TimelineEvent) {}

void SceneAction::StartNPCIfReady(int currentStartTime)
{
    // Only NPCs whose start event equals the given value begin, so the rest wait for a call with
    // their own value. Handlers that no longer exist are skipped.
    for (const Handle<IActionNPC>& npc : npcHandlers)
        if (npc && npc->StartEventOf() == currentStartTime) npc->StartNPC();
}

void SceneAction::LeaveNPC()
{
    // Every remaining handler is told to leave, whether or not StartNPCIfReady ever started it.
    for (const Handle<IActionNPC>& npc : npcHandlers)
        if (npc) npc->LeaveNPC();
}

SceneItem* SceneAction::GetItemScript()
{
    // Once found, the item is kept, so the parents are not searched again and the warning below is
    // not repeated on every call. A search without a result is not remembered, and the next call
    // tries again.
    if (item_) return item_.Get();
    const std::vector<SceneItem*> items = gameObject()->GetComponentsInParent<SceneItem>(true);
    if (items.empty()) return nullptr;
    if (items.size() > 1) Debug::LogWarning("action has more scene item parents " + name());
    // With several item parents, the first one in the search result is used.
    item_ = items.front();
    return item_.Get();
}

SceneItemActionHandler* SceneAction::ActionHandler()
{
    // Inactive parents are included, so the handler is found even while its branch is switched
    // off.
    if (!handler_) handler_ = gameObject()->GetComponentInParent<SceneItemActionHandler>(true);
    return handler_.Get();
}

void SceneAction::ActionControlStartEvent()
{
    // The action's own setting travels with the event, so listeners learn whether the inventory is
    // to be hidden as well.
    if (LevelContext* context = LevelContext::Current()) context->onHideUI.Raise(hideInventoryWhenInactive);
}

void SceneAction::ActionControlCompleteEvent()
{
    // The layer goes along so that listeners can tell which layer's action has given control back.
    if (LevelContext* context = LevelContext::Current()) context->onActionControlComplete.Raise(GameLayer());
}

void SceneAction::ActionsNeedUpdateEvent()
{
    if (LevelContext* context = LevelContext::Current()) context->onActionsNeedUpdate.Raise(GameLayer());
}
