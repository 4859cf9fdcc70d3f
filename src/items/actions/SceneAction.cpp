/*
 * Implements the shared behaviour of scene actions: showing an icon, applying changes to objects
 * and images, running tools, switching cameras, playing sound, and finishing or restarting. An
 * action's own active state records whether it is still to be done: the finishing methods switch
 * its object off and Restart switches it on again. Changes can be applied gradually by
 * UpdateObjectsAndImages or in one step by FinishImmediately. Parents, tools and sound sources are
 * looked up on first use and kept in handles, while level services are fetched through the current
 * LevelContext on each call and may be missing. Free functions at file level check composite
 * actions for rings and begin the entry a composite has chosen.
 */
#include "items/actions/SceneAction.h"

#include "core/game/GameManager.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/SaveFinderGameObject.h"
#include "items/scene/SceneItem.h"
#include "items/actions/SceneItemActionHandler.h"
#include "items/scene/SceneItemIcon.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/InventoryObject.h"
#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "space/camera/CameraController.h"
#include "space/camera/VirtualCamera.h"
#include "space/rooms/RoomManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <unordered_set>

HUSH_REGISTER_ENUM(LookDirection, {{"Left", LookDirection::Left}, {"Right", LookDirection::Right}, {"Both", LookDirection::Both}});
HUSH_REGISTER_ENUM(ActionAnim, {{"LookAt", ActionAnim::LookAt},
                                {"Touch", ActionAnim::Touch},
                                {"Operate", ActionAnim::Operate},
                                {"Custom", ActionAnim::Custom},
                                {"None", ActionAnim::None}});
// ActionSubTypeName returns these strings, so renaming one changes its result as well as the name
// the value is registered under.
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

namespace {

// Entries are known by interface, so the name needs a cast across to Component; an entry that is
// null or no Component is called "null".
std::string EntryName(const IActionSubHandler* entry)
{
    const auto* component = dynamic_cast<const Component*>(entry);
    return component ? component->name() : std::string("null");
}

} // namespace

// Returns the chain of names that leads from the composite back to itself, or an empty string when
// there is none. If A holds B and C, B holds nothing and C holds A, then B is pushed and popped, C
// is pushed, and finding A gives "A -> C -> A".
std::string EntryRing(const IActionSubHandler& composite)
{
    // Depth first, without recursion, each entry looked into once.
    struct Step {
        // One level of the walk: the entry, a list of what it holds, and the index of the next one
        // to look at. The steps on the path are thus the chain of holders from the composite down.
        const IActionSubHandler* entry;
        std::vector<IActionSubHandler*> held;
        size_t next = 0;
    };
    std::vector<Step> path{{&composite, composite.HeldEntries()}};
    std::unordered_set<const IActionSubHandler*> seen{&composite};
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next == top.held.size()) {
            path.pop_back();
            continue;
        }
        const IActionSubHandler* entry = top.held[top.next++];
        // Tested before the seen set, which contains the composite from the start; the other way
        // round, the ring would be skipped as already visited.
        if (entry == &composite) {
            std::string ring;
            for (const Step& step : path) ring += EntryName(step.entry) + " -> ";
            return ring + EntryName(&composite);
        }
        // An entry met before was either searched without reaching the composite or is still on
        // the path, so it need not be entered again. This also ends the walk on rings that leave
        // the composite out: A holding B, with B and C holding each other, gives an empty result.
        if (!entry || !seen.insert(entry).second) continue;
        // Growing the path may move its steps in memory, so the reference top must not be used
        // after this; the loop takes it afresh.
        path.push_back({entry, entry->HeldEntries()});
    }
    return {};
}

void CheckEntryRing(const IActionSubHandler& composite, ContentReport& report)
{
    if (std::string ring = EntryRing(composite); !ring.empty()) report.Error("", "its entries lead back to it: " + ring);
}

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Climbs the parents from o, counting o itself; a null o gives false.
bool IsAtOrBelow(const GameObject* o, const GameObject* top)
{
    for (; o; o = o->parent())
        if (o == top) return true;
    return false;
}

std::string NameOf(const Component* c) { return c ? c->name() : std::string("null"); }

// The heroine's minimum stop distance (MC_StateStopAtPoint::minXDistStop's default), for the
// authoring check of the stop stretch; the characters floor lies above the items.
constexpr float kMinStopDistance = 0.2f;

} // namespace

void SceneAction::Start()
{
    for (const Handle<FadeTool>& image : imagesFadeOut) {
        if (FadeTool* fade = image.Get()) fade->SetFadeParameters(0.0f, 1.0f, SceneItem::fadeTime);
        else Debug::LogWarning("InitImages imageFade null " + NameOf(GetItemScript()) + " " + name());
    }
    // Cleared first so that a second run does not list the handlers twice. Handlers on this object
    // are gathered, not those on its children.
    npcHandlers.clear();
    for (IActionNPC* npc : gameObject()->GetComponents<IActionNPC>()) npcHandlers.push_back(npc);
    npcHandlersGathered = true;
}

void SceneAction::UpdateIcon()
{
    SceneItem* item = GetItemScript();
    SceneItemIcon* icon = item ? item->Icon() : nullptr;
    if (!icon) return;
    icon->ChangeIcon(iconType, iconArrow);
    if (GameObject* at = changeIconPositionTo.Get()) {
        const Vector3 p = at->transform().position();
        const Vector3 old = icon->transform().position();
        // The icon takes x and y from the marker but keeps its own depth: a marker at (4, 2, 9)
        // and an icon at depth 1 give (4, 2, 1).
        icon->transform().SetPosition({p.x, p.y, old.z});
    }
}

void SceneAction::AddFocus()
{
    SceneItem* item = GetItemScript();
    SceneItemIcon* icon = item ? item->Icon() : nullptr;
    if (!icon) return;
    UpdateIcon();
    icon->ShowIcon();
}

// Here beginning an action leaves no more than a log entry.
void SceneAction::ActionBegin() { GameManager::BetaDebug("ActionBegin " + name() + " " + NameOf(GetItemScript())); }

void SceneAction::FinishAction()
{
    ::AudioSource* source = AudioSource();
    // Switching the object off would cut a sound that plays on it or below it, so the switch then
    // waits for the sound. A source elsewhere in the scene is not affected and causes no wait.
    const bool ownSound = source && source->isPlaying() && IsAtOrBelow(source->gameObject(), gameObject());
    // Set before the wait, because the object may stay active for its sound while IsLocked must
    // already answer false.
    actionFinishInProgress = true;
    if (ownSound) finishRoutine_ = StartRoutine(DisableWhenSoundStops());
    else gameObject()->SetActive(false);
}

Routine SceneAction::DisableWhenSoundStops()
{
    ::AudioSource* own = AudioSource();
    // The source is fetched again after each frame, as it may have gone or been replaced during
    // the wait.
    while (own && own->isActiveAndEnabled() && own->isPlaying()) {
        co_await Wait::NextFrame{};
        own = AudioSource();
    }
    // The first loop watched one source; this one holds the switch until no active source found
    // among the children plays, including one that started in the meantime.
    for (;;) {
        bool playing = false;
        for (::AudioSource* s : gameObject()->GetComponentsInChildren<::AudioSource>(false))
            if (s->isActiveAndEnabled() && s->isPlaying()) playing = true;
        if (!playing) break;
        co_await Wait::NextFrame{};
    }
    // Switching the object off also ends this routine.
    finishRoutine_.Reset();
    gameObject()->SetActive(false);
}

// Warns about a list entry that is the action's own item or the action itself; the callers go on
// to switch the object all the same.
void SceneAction::WarnOwnDeactivate(GameObject* entry)
{
    SceneItem* item = GetItemScript();
    if (item && entry == item->gameObject())
        Debug::LogWarning("You should not deactivate an item from it's own actions " + item->name() + " action " + name());
    if (entry == gameObject())
        Debug::LogWarning("You should not deactivate an action from it's own deactivate list " + NameOf(item) + " action " + name());
}

// Applies the end state in one step, without fades, tools or waiting for sound. The activate list
// is handled after the deactivate list, so an object in both ends up on, and the action's own
// object goes off last, whatever the lists did to it.
void SceneAction::FinishImmediately()
{
    const std::string itemName = NameOf(GetItemScript());
    for (const Handle<FadeTool>& image : imagesFadeOut) {
        if (FadeTool* fade = image.Get()) fade->gameObject()->SetActive(false);
        else Debug::LogWarning("Item tries to fade out null image " + itemName);
    }
    for (const Handle<FadeTool>& image : imagesFadeIn)
        if (FadeTool* fade = image.Get()) fade->gameObject()->SetActive(true);
    for (const Handle<GameObject>& entry : deactivate) {
        GameObject* o = entry.Get();
        if (!o) continue;
        WarnOwnDeactivate(o);
        o->SetActive(false);
    }
    for (const Handle<GameObject>& entry : activate)
        if (GameObject* o = entry.Get()) o->SetActive(true);
    gameObject()->SetActive(false);
}

bool SceneAction::IsDeactivated() { return !gameObject()->activeSelf(); }

Vector2 SceneAction::StopPoint()
{
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

// With the flag set, the end state of FinishImmediately is turned round: images and objects that
// were switched off come on and the others go off. An object in both lists ends up off. Without
// the flag, just the action's own object is switched on and the lists are left alone.
void SceneAction::Restart(bool resetActivateAndDeactivate)
{
    // A finish still waiting for its sound would switch the restarted action off again.
    if (finishRoutine_) StopRoutine(finishRoutine_);
    finishRoutine_.Reset();
    if (resetActivateAndDeactivate) {
        const std::string itemName = NameOf(GetItemScript());
        for (const Handle<FadeTool>& image : imagesFadeOut) {
            if (FadeTool* fade = image.Get()) fade->gameObject()->SetActive(true);
            else Debug::LogWarning("Item tries to fade out null image " + itemName);
        }
        for (const Handle<FadeTool>& image : imagesFadeIn)
            if (FadeTool* fade = image.Get()) fade->gameObject()->SetActive(false);
        for (const Handle<GameObject>& entry : deactivate) {
            GameObject* o = entry.Get();
            if (!o) continue;
            WarnOwnDeactivate(o);
            o->SetActive(true);
        }
        for (const Handle<GameObject>& entry : activate)
            if (GameObject* o = entry.Get()) o->SetActive(false);
    }
    gameObject()->SetActive(true);
}

Transform* SceneAction::GetTransform() { return &transform(); }

void SceneAction::ArrivedAtPoint()
{
    if (LevelContext* context = LevelContext::Current()) context->onArrived.Raise(GameLayer());
}

void SceneAction::MC_AnimationDone(MC_StateType) {}

// Falls back in steps: the child "Goal", then a child "Handle" under its former name, with a
// warning on each call, then the action's own position. Depth is dropped.
Vector2 SceneAction::GetActionGoal()
{
    const GameObject* goal = Goal();
    if (!goal) {
        goal = gameObject()->FindChild("Handle");
        if (goal) Debug::LogWarning("Action " + name() + " Handle should be renamed to Goal");
    }
    const Vector3 p = goal ? goal->transform().position() : transform().position();
    return {p.x, p.y};
}

// A delay of 0 plays at once. A missing, inactive or disabled source is skipped silently.
void SceneAction::PlaySound(float withDelay)
{
    ::AudioSource* source = AudioSource();
    if (!source || !source->isActiveAndEnabled()) return;
    if (withDelay != 0.0f) source->PlayDelayed(withDelay);
    else source->Play();
}

// True while the action is still to be done: its object is on and no finish has begun.
bool SceneAction::IsLocked() { return gameObject()->activeSelf() && !actionFinishInProgress; }

void SceneAction::GotTimelineEvent(TimelineEvent) {}

// Adds the action's text to the first list if there is one; the other three lists stay untouched
// here.
void SceneAction::AddUsedTextTags(std::vector<std::string>& actionTags, std::vector<std::string>&,
                                  std::vector<std::string>&, std::vector<std::string>&)
{
    if (!actionText.empty()) actionTags.push_back(actionText);
}

void SceneAction::PrintTextTagsFromEditor()
{
    if (actionText.empty()) return;
    Debug::Log("Texttag " + actionText + " used on " + name() + " active " + TrueFalse(gameObject()->activeSelf()));
}

bool SceneAction::GoalWarning() { return viewDirection != LookDirection::Both && HasAddedGoal(); }

::AudioSource* SceneAction::AudioSource()
{
    // A source on this object is preferred to one on its children. Finding none is not remembered,
    // so a source added later is picked up by the next call.
    if (audio_) return audio_.Get();
    ::AudioSource* source = gameObject()->GetComponent<::AudioSource>();
    if (!source) source = gameObject()->GetComponentInChildren<::AudioSource>();
    audio_ = source;
    return source;
}

GameObject* SceneAction::Goal()
{
    if (goal_) return goal_.Get();
    // Unlike a missing sound source, a missing goal is remembered, which spares the child search
    // on later calls; a "Goal" child added after the first look goes unnoticed while that flag
    // stands.
    if (noGoal_) return nullptr;
    GameObject* goal = gameObject()->FindChild("Goal");
    goal_ = goal;
    noGoal_ = goal == nullptr;
    return goal;
}

const std::vector<Handle<ActionTool>>& SceneAction::ActionTools()
{
    // The flag, rather than an empty list, marks the search as done, so an action without tools is
    // searched once.
    if (!toolsLooked_) {
        for (ActionTool* tool : gameObject()->GetComponents<ActionTool>()) tools_.push_back(tool);
        toolsLooked_ = true;
    }
    return tools_;
}

// With several item parents the first one found is used and a warning is logged. The result is
// kept, so the warning does not return on later calls; finding no item is not kept and is tried
// again.
SceneItem* SceneAction::GetItemScript()
{
    if (item_) return item_.Get();
    const std::vector<SceneItem*> items = gameObject()->GetComponentsInParent<SceneItem>(true);
    if (items.empty()) return nullptr;
    if (items.size() > 1) Debug::LogWarning("action has more scene item parents " + name());
    item_ = items.front();
    return item_.Get();
}

SceneItemActionHandler* SceneAction::ActionHandler()
{
    if (!handler_) handler_ = gameObject()->GetComponentInParent<SceneItemActionHandler>(true);
    return handler_.Get();
}

::InventoryHandler* SceneAction::InventoryHandler() { return ::InventoryHandler::Find(); }

void SceneAction::SetItemCamera(VirtualCamera* camera) { _itemCamera = camera; }

// Tools whose moment matches run in the order they were gathered. The done mark is not looked at
// here: raising the same moment twice calls MakeChanges twice, and a tool that must act once has
// to see to it itself.
void SceneAction::UpdateTools(ActionTool::ChangeOnEvent changeEvent)
{
    for (const Handle<ActionTool>& tool : ActionTools())
        if (tool && tool->changeEvent == changeEvent) tool->MakeChanges();
}

// Applies the action's changes over time: images fade while the activate and deactivate lists are
// passed on at once.
void SceneAction::UpdateObjectsAndImages()
{
    const std::string itemName = NameOf(GetItemScript());
    for (const Handle<FadeTool>& image : imagesFadeOut) {
        FadeTool* fade = image.Get();
        if (!fade) {
            Debug::LogWarning("Item tries to fade out null image " + itemName + " action " + name());
            continue;
        }
        GameObject* o = fade->gameObject();
        if (o->activeInHierarchy()) {
            fade->SetToDeactivateOnLayerChange();
            // The image's object may be gone when the fade ends, so the callback holds it by
            // handle.
            Handle<GameObject> target = o;
            fade->StartFadeOut([target] {
                if (GameObject* t = target.Get()) t->SetActive(false);
            });
        } else {
            // An image that is not showing needs no fade, but it may be off merely because a
            // parent is. Its own switch is turned off too, so that it does not appear when the
            // parent comes on.
            o->SetActive(false);
        }
    }
    for (const Handle<FadeTool>& image : imagesFadeIn) {
        FadeTool* fade = image.Get();
        if (!fade) {
            Debug::LogWarning("Item tries to fade in null image " + itemName);
            continue;
        }
        fade->gameObject()->SetActive(true);
        // The image is made invisible before its fade starts, so it rises from nothing and not
        // from the alpha it last had.
        fade->SetToMinAlpha();
        fade->StartFadeIn(false, {});
    }
    UpdateGameObjects(activate, deactivate);
}

// Starts those NPC handlers whose own start event equals the given moment; the others wait for
// theirs.
void SceneAction::StartNPCIfReady(int moment)
{
    for (const Handle<IActionNPC>& npc : npcHandlers)
        if (npc && npc->StartEventOf() == moment) npc->StartNPC();
}

void SceneAction::LeaveNPC()
{
    for (const Handle<IActionNPC>& npc : npcHandlers)
        if (npc) npc->LeaveNPC();
}

// A level that is not taking the player's input counts as a running timeline, even with a null
// player. Without a player and a level the answer is false.
bool SceneAction::TimelineStillRuns(const TimelinePlayer* player)
{
    LevelContext* context = LevelContext::Current();
    ::LevelManager* level = context ? context->Level<::LevelManager>() : nullptr;
    return (player && player->isPlaying()) || (level && level->GameState() != ::LevelManager::InputState::GameUserInput);
}

bool SceneAction::SoundPlaysOnOrBelow()
{
    if (::AudioSource* own = gameObject()->GetComponent<::AudioSource>(); own && own->isPlaying()) return true;
    for (::AudioSource* a : gameObject()->GetComponentsInChildren<::AudioSource>(false))
        if (a->isActiveAndEnabled() && a->isPlaying()) return true;
    return false;
}

// Passes the object held by the nearest holder above to the inventory branch above. Both must be
// found; otherwise nothing is evaluated, and false tells the caller so.
bool SceneAction::UseInventoryObject()
{
    auto* branch = gameObject()->GetComponentInParent<SceneItemInventoryHandler>(true);
    auto* holder = gameObject()->GetComponentInParent<InventoryObjectHolder>(true);
    if (branch && holder) {
        branch->EvaluateInventory(holder->InventoryObject());
        return true;
    }
    Debug::LogWarning("Uncheck UseInventoryObject on " + name() + " name " + NameOf(GetItemScript()));
    return false;
}

// Gives the held object back to the player. Without a branch above, or without an object to
// return, nothing happens.
void SceneAction::ReturnInventoryObject()
{
    auto* branch = gameObject()->GetComponentInParent<SceneItemInventoryHandler>(true);
    auto* holder = gameObject()->GetComponentInParent<InventoryObjectHolder>(true);
    InventoryObject* obj = holder ? holder->InventoryObject() : nullptr;
    if (!branch || !obj) return;
    // Wanted again, unless the branch takes it again and again anyway (or still lists it).
    auto listed = [obj](const std::vector<Handle<InventoryObject>>& list) {
        return std::find(list.begin(), list.end(), obj) != list.end();
    };
    // Checking both lists first keeps the object from being listed twice.
    if (!listed(branch->desiredObjects) && !listed(branch->reusableObjects)) branch->desiredObjects.emplace_back(obj);
    obj->PickUpObj();
}

bool SceneAction::IsInventoryAction() { return gameObject()->GetComponentInParent<SceneItemInventoryHandler>(true) != nullptr; }

// Stores the camera and its delay without switching; the switch comes with UseItemCamera.
void SceneAction::SetItemCameraToUseWhenReady(VirtualCamera* camera, float delay)
{
    _itemCamera = camera;
    cameraDelayForAction = delay;
}

// Switches to the item camera and returns the delay that goes with the switch. With a delay of
// 1.5, the switching call returns 1.5, and a further call while that camera is current returns 0,
// so nobody waits for a switch that did not happen. No camera or no controller gives 0 as well.
float SceneAction::UseItemCamera()
{
    VirtualCamera* camera = _itemCamera.Get();
    if (!camera) return 0.0f;
    LevelContext* context = LevelContext::Current();
    CameraController* controller = context ? context->Camera<CameraController>() : nullptr;
    if (!controller || controller->IsCurrentCamera(camera)) return 0.0f;
    controller->SwitchZoomedInCamera(camera);
    // Asked after the switch: when the view is already zoomed in, changing the camera is enough.
    // Otherwise the room covers zoom together with the view.
    if (!controller->IsZoomedIn()) {
        controller->ZoomIn();
        ::GameLayer* layer = GameLayer();
        if (auto* rooms = dynamic_cast<RoomManager*>(layer ? layer->RoomManager() : nullptr)) rooms->ZoomInCovers();
    }
    return cameraDelayForAction;
}

// Changes the camera on the item as well as the action's own reference, so the two agree; without
// an item neither is touched.
void SceneAction::SetNewItemCamera(VirtualCamera* camera)
{
    SceneItem* item = GetItemScript();
    if (!item) return;
    item->SwitchItemCamera(camera);
    _itemCamera = camera;
}

void SceneAction::RemoveItemCameraAndUseRoomCamera()
{
    SceneItem* item = GetItemScript();
    if (!item) return;
    item->RemoveItemCamera();
    UseRoomCamera();
}

void SceneAction::UseRoomCamera()
{
    ::GameLayer* layer = GameLayer();
    if (ILayerRoomManager* rooms = layer ? layer->RoomManager() : nullptr) rooms->StartUsingRoomCamera();
}

std::string SceneAction::LogPrefix() { return NameOf(GetItemScript()) + " " + name() + " " + TypeName(); }

// The log line is written even outside a level; the event, which carries the action's
// hideInventoryWhenInactive choice, needs a level context.
void SceneAction::ActionControlStartEvent()
{
    Console::Log("Action", LogPrefix() + " ActionControlStartEvent ");
    LevelContext* context = LevelContext::Current();
    if (context) context->onHideUI.Raise(hideInventoryWhenInactive);
}

void SceneAction::ActionControlCompleteEvent()
{
    Console::Log("Action", LogPrefix() + " ActionControlCompleteEvent ");
    LevelContext* context = LevelContext::Current();
    if (context) context->onActionControlComplete.Raise(GameLayer());
}

void SceneAction::ActionsNeedUpdateEvent()
{
    LevelContext* context = LevelContext::Current();
    if (context) context->onActionsNeedUpdate.Raise(GameLayer());
}

IActionHeroine* SceneAction::Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Heroine<IActionHeroine>() : nullptr;
}

// Reaching this version is logged as an error, and no next action is begun.
void SceneAction::ActionBeginNextEvent() { Debug::LogError("ActionBeginNextEvent " + NameOf(GetItemScript()) + " " + name()); }

// Looks for a SceneItem on the listed objects themselves; one on a child of a listed object is not
// noticed.
bool SceneAction::DeactivateWarning()
{
    for (const Handle<GameObject>& entry : deactivate)
        if (GameObject* o = entry.Get(); o && o->GetComponent<SceneItem>()) return true;
    return false;
}

bool SceneAction::StopIntervalWarning()
{
    ::GameLayer* layer = GameLayer();
    if (!layer || !layer->MainCharacter()) return true;
    // An interval of 0 or less raises no warning. With the minimum of 0.2, an interval of 0.1
    // warns and 0.3 does not.
    return stopIntervalNew > 0.0f && stopIntervalNew < kMinStopDistance;
}

// Custom and None have no matching sub type and both give None.
ActionSubType ActionTypeFromAnim(ActionAnim anim)
{
    switch (anim) {
    case ActionAnim::LookAt: return ActionSubType::LookAt;
    case ActionAnim::Touch: return ActionSubType::Touch;
    case ActionAnim::Operate: return ActionSubType::Operate;
    default: return ActionSubType::None;
    }
}

void BeginChosenAction(GameObject& composite, SceneAction* before, SceneAction* chosen)
{
    SceneItem* item = composite.GetComponentInParent<SceneItem>(true);
    SceneItemActionHandler* handler = composite.GetComponentInParent<SceneItemActionHandler>(true);
    Console::Log("Action", "ActionBegin " + composite.name() + " " + (item ? item->name() : std::string("null")) + " " +
                               (handler ? handler->name() + " " + handler->TypeName() : std::string("null")));
    // Focus moves just when the choice has changed, and the old action gives it up before the new
    // one takes it. If nothing is chosen now, the old focus still ends and no action begins.
    if (chosen != before) {
        if (before) before->FinishItemFocus();
        if (chosen) chosen->AddFocus();
    }
    if (chosen) chosen->ActionBegin();
}

// A null object logs the text passed in, so the author can find the empty entry. An object that
// already saves its data in another way is left alone, and so gets no save finder on top.
void SceneAction::MarkForSave(GameObject* object, const std::string& missing)
{
    if (!object) {
        Debug::LogWarning(missing);
        return;
    }
    if (SaveFinderGameObject::SavesDataOtherWay(*object)) return;
    SaveFinderGameObject::AddSaveFinder(*object);
    Debug::Log("MakeGameObjectsSavable " + object->name());
}

// Covers the four lists whose objects the action switches on or off, since their state has to
// outlast a save. Images are held by their FadeTool, so the object behind it is marked; an empty
// image handle becomes null and is reported.
void SceneAction::MakeGameObjectsSavable()
{
    SceneItem* item = GetItemScript();
    const std::string itemName = item ? item->name() : std::string("null");
    const std::string missing = "Remove null from " + itemName + " " + name();
    for (const Handle<GameObject>& entry : activate) MarkForSave(entry.Get(), missing);
    for (const Handle<GameObject>& entry : deactivate) MarkForSave(entry.Get(), missing);
    for (const Handle<FadeTool>& image : imagesFadeIn) MarkForSave(image ? image->gameObject() : nullptr, missing);
    for (const Handle<FadeTool>& image : imagesFadeOut) MarkForSave(image ? image->gameObject() : nullptr, "Remove null from " + itemName);
}
