/*
 * Runs the switch between a scene's depth layers, from the request to the level save, and also
 * starts a level on one layer and saves and restores the layer records. A door or timeline request
 * sets gameLayerShiftInProgress and nextGameLayer, then goes through RaiseChangeStart and
 * ContinueOrWait to ContinueChangingLayer, at once or after a coroutine has waited for the next
 * layer. A timer then leads to FinishChangingGameLayer, the one step of a change that moves
 * currentGameLayer. Both handles are read again at each stage because a layer can be destroyed
 * between frames. A lost next layer leads to GiveUpChange, which shares EndChange with the normal
 * finish, so the flag is cleared and the done event is raised on either path.
 */
#include "flow/layer/GameLayerController.h"

#include "characters/npc/NPC_SkeletonController.h"
#include "core/fade/FadeTool.h"
#include "core/game/GameManager.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSaveHandler.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/level/SaveFinderManuel.h"
#include "flow/dumps/CameraStateDump.h"
#include "flow/dumps/CamerasStateDump.h"
#include "flow/dumps/DiscoveryStateDump.h"
#include "flow/dumps/GuardsStateDump.h"
#include "flow/dumps/HeroineStateDump.h"
#include "flow/dumps/InventoryStateDump.h"
#include "flow/dumps/ItemsStateDump.h"
#include "flow/dumps/NpcsStateDump.h"
#include "flow/dumps/PeripheryStateDump.h"
#include "flow/dumps/RoomsStateDump.h"
#include "flow/dumps/TriggersStateDump.h"
#include "items/inventory/InventoryHandler.h"
#include "items/inventory/SceneItemInventoryHandler.h"
#include "items/scene/SceneItemManager.h"
#include "items/scene/TriggerManager.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/timeline/TimelinePlayer.h"
#include "save/SaveDataGameLayer.h"
#include "save/SaveRecordValues.h"
#include "space/gates/LayerGateManager.h"
#include "space/rooms/RoomManager.h"
#include "space/tiles/TileMap.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(GameLayerController);

namespace {

// Gives log lines a printable name even when no layer is set, as with the old layer of a first
// change.
std::string NameOf(GameLayer* layer) { return layer ? layer->name() : std::string("null"); }

// A layer's companions (GameLayer's lookups), none for no layer.
SceneItemManager* ItemManagerOf(GameLayer* layer) { return layer ? layer->ItemManager<SceneItemManager>() : nullptr; }
ILayerRoomManager* RoomManagerOf(GameLayer* layer) { return layer ? layer->RoomManager() : nullptr; }
ILayerTriggers* TriggersOf(GameLayer* layer) { return layer ? layer->Triggers() : nullptr; }

} // namespace

void GameLayerController::Describe(FieldTable<GameLayerController>& t)
{
    t.Field("layerShiftDuration", &GameLayerController::layerShiftDuration, ContentRanges::kSeconds);
    t.Field("layers", &GameLayerController::layers);
    // A layer listed twice would be numbered twice, and its second position would overwrite the
    // number from its first. Empty entries are skipped, so several of them are no error.
    t.Validate([](const GameLayerController& c, ContentIssues& issues) {
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const GameLayer* layer = c.layers[i].Get();
            // Only earlier entries are compared, and the search stops at the first match. With A,
            // B, A the single error is reported at layers[2] and points back to layers[0]; with A,
            // A, A there are two errors, both pointing to layers[0].
            for (size_t j = 0; layer && j < i; ++j)
                if (c.layers[j].Get() == layer) {
                    issues.Error("layers[" + std::to_string(i) + "]", "names layer " + layer->name() + " again (first at layers[" +
                                                                          std::to_string(j) + "]): each layer is listed once");
                    break;
                }
        }
    });
}

void GameLayerController::Awake()
{
    RegisterHeroineStateDump();
    RegisterItemsStateDump();
    RegisterInventoryStateDump();
    RegisterCameraStateDump();
    RegisterRoomsStateDump();
    RegisterNpcsStateDump();
    RegisterDiscoveryStateDump();
    RegisterCamerasStateDump();
    RegisterGuardsStateDump();
    RegisterTriggersStateDump();
    RegisterPeripheryStateDump();
    LevelContext* context = LevelContext::Current();
    // This may stay empty when the level context is not there yet; Heroine() asks again on each
    // call until it gets an object.
    mainCharacter = context ? context->HeroineObject() : nullptr;
    // The outside objects are part of the level scene, whose objects need not carry a component.
    outsideOnlyLayer1.clear();
    if (LoadedScene* scene = gameObject()->scene())
        for (GameObject* root : scene->roots())
            root->VisitSubtree(false, [&](const GameObject& o) {
                // The visitor hands out const objects, but the list is kept in order to call
                // SetActive on them later, hence the cast. Handles are stored, so an object
                // destroyed during play is skipped in SetOutsideOnlyLayer1Active.
                if (o.CompareTag("OutsideOnlyLayer1")) outsideOnlyLayer1.push_back(const_cast<GameObject*>(&o));
                return true;
            });
}

void GameLayerController::Start()
{
    for (const Handle<GameLayer>& layer : layers) {
        // Empty list entries are passed over, so one missing layer does not keep the handlers of
        // the others from pairing.
        if (!layer || !layer->gameObject()) continue;
        for (SceneItemInventoryHandler* handler : layer->gameObject()->GetComponentsInChildren<SceneItemInventoryHandler>())
            handler->PairWithInventory();
    }
}

::LevelManager* GameLayerController::LevelManager()
{
    // Only a successful lookup is kept. While the handle is empty, whether the manager was not
    // found or has since gone, each call asks the level context again.
    if (_levelController) return _levelController.Get();
    if (LevelContext* context = LevelContext::Current()) _levelController = context->Level<::LevelManager>();
    return _levelController.Get();
}

GameLayer* GameLayerController::CurrentGameLayer() const { return currentGameLayer.Get(); }

void GameLayerController::SetCurrentGameLayer(GameLayer* layer) { currentGameLayer = layer; }

GameLayer* GameLayerController::FindLayerFromNumber(int layerNum) const
{
    // Compares the layer's own layerNum, not its position in the list. The two can differ until
    // StartLevelOnLayer has renumbered the layers, or when the list has empty entries.
    for (const Handle<GameLayer>& layer : layers)
        if (layer && layer->layerNum == layerNum) return layer.Get();
    return nullptr;
}

ILayerHeroine* GameLayerController::Heroine()
{
    // Fills in what Awake could not find. The component is fetched anew on each call, and callers
    // must accept null.
    if (!mainCharacter)
        if (LevelContext* context = LevelContext::Current()) mainCharacter = context->HeroineObject();
    return mainCharacter ? mainCharacter->GetComponent<ILayerHeroine>() : nullptr;
}

ILayerCamera* GameLayerController::Camera()
{
    // Searched for on every call and never cached, so callers that need the camera several times
    // keep the result in a local.
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<ILayerCamera>() : nullptr;
}

InventoryHandler* GameLayerController::Inventory()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->Inventory<InventoryHandler>() : nullptr;
}

void GameLayerController::SetOutsideOnlyLayer1Active(bool active)
{
    for (const Handle<GameObject>& object : outsideOnlyLayer1)
        if (object) object->SetActive(active);
}

void GameLayerController::StartLevelOnActiveLayer()
{
    // The first pass looks for a layer that is already switched on, and the first one in list
    // order wins. StartLevelOnLayer then switches off the other listed layers, so a scene with
    // several active layers ends up with one.
    for (const Handle<GameLayer>& layer : layers) {
        if (!layer) {
            Debug::LogWarning("A gamelayer is null");
            continue;
        }
        if (layer->gameObject()->activeSelf()) {
            StartLevelOnLayer(layer.Get());
            return;
        }
    }
    // Reached only when no listed layer is active: the first non-empty entry is switched on and
    // becomes the start.
    for (const Handle<GameLayer>& layer : layers) {
        if (!layer) continue;
        layer->gameObject()->SetActive(true);
        StartLevelOnLayer(layer.Get());
        return;
    }
    Debug::LogWarning("GameLayerController " + name() + " has no game layer to start on");
}

void GameLayerController::StartLevelOnLayerOf(GameObject* room)
{
    // The search goes up from the room to its layer; a null room or one outside any layer falls
    // back to the active layer.
    GameLayer* layer = room ? room->GetComponentInParent<GameLayer>(true) : nullptr;
    if (layer) StartLevelOnLayer(layer);
    else StartLevelOnActiveLayer();
}

void GameLayerController::SetRoomAfterIntro(GameObject* room, float ambienceFadeInTime)
{
    // Relies on currentGameLayer, so a StartLevel call has to come first; without a current layer
    // or a room manager the request is dropped.
    if (ILayerRoomManager* rooms = RoomManagerOf(currentGameLayer.Get())) rooms->SetHeroineRoomAfterIntro(room, ambienceFadeInTime);
}

// Makes startLayer the only active layer in the list and the current one, then registers its
// contents. The list loop comes first because it also gives startLayer its final number, which the
// check on the outside objects at the end reads.
void GameLayerController::StartLevelOnLayer(GameLayer* startLayer)
{
    if (!startLayer) {
        Debug::LogWarning("StartLevelOnLayer without a layer on " + name());
        return;
    }
    GameManager::BetaDebug("StartLevelOnLayer " + startLayer->name());
    int counter = 0;
    for (const Handle<GameLayer>& entry : layers) {
        GameLayer* layer = entry.Get();
        if (!layer) {
            Debug::LogWarning("A gamelayer is null");
            continue;
        }
        if (layer == startLayer) {
            layer->gameObject()->SetActive(true);
            layer->StartAsCurrentLayer();
        } else {
            // A lower number means in front. With layers 0, 1, 2 and a start on 1, layer 0 is set
            // to faded out while layer 2 is only switched off. The layer's own number is compared
            // here before the end of the loop body replaces it.
            if (layer->layerNum < startLayer->layerNum) layer->SetLayerToFadedOut();
            layer->gameObject()->SetActive(false);
        }
        // Numbers follow list order and empty entries take none, so A, null, C become A 0 and C 1.
        layer->layerNum = counter++;
    }
    currentGameLayer = startLayer;

    if (SceneItemManager* items = ItemManagerOf(startLayer)) items->InsertActiveItemsOnIndexes();
    if (ILayerTriggers* triggers = TriggersOf(startLayer)) triggers->FindAndInsertAllTriggers(&startLayer->RoomsObject()->transform());
    if (ILayerCamera* camera = Camera()) camera->SetBackgroundColor(startLayer->backgroundColor);
    // The tagged objects belong to the view from layer 0, so a start on any deeper layer hides
    // them. A start on layer 0 leaves them as the scene has them.
    if (startLayer->layerNum != 0) SetOutsideOnlyLayer1Active(false);
}

void GameLayerController::TimelineControlStarted()
{
    if (SceneItemManager* items = ItemManagerOf(currentGameLayer.Get())) items->HideSelectableIcons();
}

void GameLayerController::TimelineControlEnded()
{
    GameLayer* layer = currentGameLayer.Get();
    if (!layer) return;
    ILayerHeroine* heroine = Heroine();
    // Without a heroine the tile is -1, and the items and triggers are still updated with that
    // value.
    const int tile = heroine ? heroine->GetCurrentTileIndex() : -1;
    if (SceneItemManager* items = ItemManagerOf(layer)) {
        // Timeline control ends first, then the heroine's tile is looked at, since she may stand
        // on another tile than before the timeline. The triggers below follow the same order.
        items->EndTimelineControl();
        items->UpdateCurrentIndexBeginSelected(tile, false);
    }
    if (ILayerTriggers* triggers = TriggersOf(layer)) {
        triggers->EndTimelineControl();
        triggers->ActivateTriggersAtTileIndex(tile);
    }
}

void GameLayerController::StartChangingGameLayer(int newLayerNumber)
{
    GameLayer* current = currentGameLayer.Get();
    GameManager::BetaDebug("StartChangingGameLayer number " + std::to_string(newLayerNumber));
    Console::Log("Layer", "startChangingGameLayer old " + NameOf(current) + " newLayerNumber " + std::to_string(newLayerNumber) +
                              " gameLayerShiftInProgress " + (gameLayerShiftInProgress ? "True" : "False"));
    // One change runs at a time: the flag stays set until EndChange, so a second door request
    // during the fade is dropped. A request for the layer the heroine is already on does nothing.
    if (gameLayerShiftInProgress || (current && current->layerNum == newLayerNumber)) return;
    // A door naming a layer the list does not hold is refused instead of reading past the list.
    if (newLayerNumber < 0 || newLayerNumber >= static_cast<int>(layers.size()) || !layers[newLayerNumber]) {
        Debug::LogWarning("StartChangingGameLayer: no game layer at number " + std::to_string(newLayerNumber) + " on " + name());
        return;
    }
    // Locked for the length of the change; EndChange unlocks it, whether the change finishes or is
    // given up.
    if (InventoryHandler* inventory = Inventory()) inventory->DisableInteractivity(true);

    gameLayerShiftInProgress = true;
    GameLayer* next = layers[newLayerNumber].Get();
    nextGameLayer = next;
    // The next layer is switched on while the current one is still active, because both are
    // visible during the fade. The old one is switched off in FinishChangingGameLayer.
    next->gameObject()->SetActive(true);

    // The far camera has to cover the whole fade if either layer needs it. It is therefore
    // switched on here, before the fade, and switched off only at the end. No current layer counts
    // as not using it.
    const bool currentFar = current && current->usesFarCamera;
    if (next->usesFarCamera && !currentFar)
        if (ILayerCamera* camera = Camera()) camera->ActivateFarCamera(true);

    // The outside objects change only when layer 0 is left or entered: 0 to 2 hides them and
    // records false, 2 to 0 shows them and records true. A change from 1 to 2 leaves the record
    // empty, so GiveUpChange has nothing to turn back.
    if (current && current->layerNum == 0) {
        SetOutsideOnlyLayer1Active(false);
        outsideSwitchedTo_ = false;
    } else if (current && newLayerNumber == 0) {
        SetOutsideOnlyLayer1Active(true);
        outsideSwitchedTo_ = true;
    }

    RaiseChangeStart();
    ContinueOrWait();
}

void GameLayerController::ChangeGameLayerFromTimeline(GameLayer* layer, float /*duration*/, TimelinePlayer* timelineAfterChange)
{
    GameLayer* current = currentGameLayer.Get();
    Console::Log("Layer", "ChangeGameLayerFromTimeline old " + NameOf(current) + " newLayer " + NameOf(layer));
    // All refusals come before any state is touched, so an ignored request leaves the running
    // change and its stored timeline name as they were.
    if (gameLayerShiftInProgress || !layer || layer == current) return;

    gameLayerShiftInProgress = true;
    // Only the name is kept, since it is handed to the level save at the end of the change. A null
    // timeline stores an empty string.
    timelineToStartAfterChange = timelineAfterChange ? timelineAfterChange->name() : std::string();
    nextGameLayer = layer;
    layer->gameObject()->SetActive(true);

    if (current) {
        // Gives the list position of a layer, or -1 for one that is not listed. With -1 on either
        // side the layers in between are left alone.
        auto position = [&](GameLayer* wanted) {
            for (size_t i = 0; i < layers.size(); ++i)
                if (layers[i] == wanted) return static_cast<int>(i);
            return -1;
        };
        const int from = position(current);
        const int to = position(layer);
        if (from >= 0 && to >= 0) {
            // A timeline can jump over layers, and the skipped ones must look as if they had been
            // passed through. From position 0 to 3, layers 1 and 2 are set to faded out because
            // they now lie in front; from 3 to 0 they are set to faded in. Neighbours give an
            // empty range.
            for (int i = std::min(from, to) + 1; i < std::max(from, to); ++i) {
                GameLayer* between = layers[i].Get();
                if (!between) continue;
                if (to > from) between->SetLayerToFadedOut();
                else between->SetLayerToFadedIn(true);
            }
        }
    }

    RaiseChangeStart();
    if (ILayerHeroine* heroine = Heroine()) heroine->ResetMoveGoal();
    ContinueOrWait();
}

void GameLayerController::RaiseChangeStart()
{
    GameLayer* current = currentGameLayer.Get();
    GameLayer* next = nextGameLayer.Get();
    // Compares layer numbers, so 0 to 2 gives true and 2 to 0 gives false. It is also false when
    // there is no current layer.
    const bool moveIn = current && next && current->layerNum < next->layerNum;
    if (LevelContext* context = LevelContext::Current()) context->onChangeGameLayerStart.Raise(layerShiftDuration, moveIn);
}

void GameLayerController::ContinueOrWait()
{
    GameLayer* next = nextGameLayer.Get();
    // Nothing has faded at this point, so false tells GiveUpChange that there is no fade to undo.
    if (!next) GiveUpChange(false);
    else if (next->IsInitialised()) ContinueChangingLayer();
    else waitRoutine_ = StartRoutine(WaitForInitialisation());
}

// Checks the next layer once per frame until it reports that it is initialised, then goes on with
// the change. There is no time limit; apart from success, only the loss of the layer ends the
// loop.
Routine GameLayerController::WaitForInitialisation()
{
    Console::Log("Layer", "WaitForInitialisation " + NameOf(nextGameLayer.Get()));
    if (SceneItemManager* items = ItemManagerOf(nextGameLayer.Get())) items->InsertActiveItemsOnIndexes();
    while (true) {
        // Read afresh on each pass, because the layer may have been destroyed while the coroutine
        // was suspended.
        GameLayer* next = nextGameLayer.Get();
        if (!next) {
            GiveUpChange(false);
            co_return;
        }
        if (next->IsInitialised()) break;
        co_await Wait::NextFrame{};
    }
    if (SceneItemManager* items = ItemManagerOf(currentGameLayer.Get())) items->InsertObstacles();
    ContinueChangingLayer();
}

void GameLayerController::ContinueChangingLayer()
{
    GameLayer* current = currentGameLayer.Get();
    GameLayer* next = nextGameLayer.Get();
    ILayerCamera* camera = Camera();
    Console::Log("Layer", "ContinueChangingLayer " + (camera ? camera->LiveVirtualCameraName() : std::string()));
    if (!next) {
        GiveUpChange(false);
        return;
    }
    // One duration feeds the fades, the camera colour, the room change and the closing timer, so
    // they end together. A different value for the timer would switch the old layer off too early
    // or too late.
    const float d = layerShiftDuration;
    if (current) {
        // The number decides which pair of calls is used. From 0 to 1 the old layer exits to the
        // one below and the new one enters from above; from 1 to 0 it is the other way round.
        // Without a current layer neither call is made.
        if (current->layerNum < next->layerNum) {
            current->ExitToLayerBelow(d);
            next->EnterFromLayerAbove(d);
        } else {
            current->ExitToLayerAbove(d);
            next->EnterFromLayerBelow(d);
        }
    }
    if (camera) {
        camera->ZoomIn();
        // The colour blend is skipped when both layers share a background colour; without a
        // current layer it always runs.
        if (!current || current->backgroundColor != next->backgroundColor) camera->ChangeBackgroundColor(next->backgroundColor, d);
    }
    if (ILayerRoomManager* nextRooms = RoomManagerOf(next)) {
        ILayerRoomManager* currentRooms = RoomManagerOf(current);
        // The heroine's room is read before the old manager leaves its layer, so that the new
        // manager is told which room she comes from.
        GameObject* heroineRoom = currentRooms ? currentRooms->HeroineRoom() : nullptr;
        if (currentRooms) currentRooms->ExitLayer();
        nextRooms->EnterRoomOnLayerChange(heroineRoom, d, d, d);
        nextRooms->StartUsingRoomCamera();
    }
    // The old layer's items and triggers are shut off as the fade begins, not at its end, although
    // the layer itself stays active until then.
    if (SceneItemManager* items = ItemManagerOf(current)) items->UnactivateItems();
    if (ILayerTriggers* triggers = TriggersOf(current)) triggers->UnactivateAllTriggers();
    finishRoutine_ = StartRoutine(FinishAfter(d));
}

Routine GameLayerController::FinishAfter(float seconds)
{
    co_await Wait::Seconds{seconds};
    FinishChangingGameLayer();
}

void GameLayerController::FinishChangingGameLayer()
{
    GameLayer* old = currentGameLayer.Get();
    GameLayer* next = nextGameLayer.Get();
    ILayerCamera* camera = Camera();
    Console::Log("Layer", "finishChangingGameLayer " + (camera ? camera->LiveVirtualCameraName() : std::string()));
    // The next layer was present when the fade began but may have gone while the timer ran. The
    // value true makes GiveUpChange bring the half-faded current layer back.
    if (!next) {
        GiveUpChange(true);
        return;
    }
    if (old) {
        old->gameObject()->SetActive(false);
        // Only a move towards the front, such as 2 to 1, covers the rooms of the layer that was
        // left.
        if (next->layerNum < old->layerNum)
            if (ILayerRoomManager* rooms = RoomManagerOf(old)) rooms->CoverAllRooms();
        // Counterpart of the switch-on at the start of a door change: with the old layer now off,
        // nothing on view needs the far camera any more.
        if (old->usesFarCamera && !next->usesFarCamera && camera) camera->ActivateFarCamera(false);
    }
    // Must come before EndChange, which places the heroine and updates triggers and items through
    // currentGameLayer. nextGameLayer is not cleared, so after a finished change both handles name
    // the same layer.
    currentGameLayer = next;
    EndChange();
    // Saved after EndChange, so the record holds the new layer's number and the heroine's new
    // place. The timeline name is cleared only after it has been passed on.
    if (::LevelManager* level = LevelManager()) level->LevelSave()->UpdateDataAndSaveLevel(timelineToStartAfterChange);
    timelineToStartAfterChange.clear();
}

void GameLayerController::EndChange()
{
    GameLayer* current = currentGameLayer.Get();
    outsideSwitchedTo_.reset();
    if (InventoryHandler* inventory = Inventory()) inventory->EnableInteractivity();

    ILayerHeroine* heroine = Heroine();
    // She has to be inserted before her tile index is read, or the triggers and items would be
    // updated for her tile on the layer she left.
    if (heroine) heroine->InsertIntoNewLayer();
    const int tile = heroine ? heroine->GetCurrentTileIndex() : -1;
    if (ILayerTriggers* triggers = TriggersOf(current)) triggers->ActivateTriggersAtTileIndex(tile);
    if (SceneItemManager* items = ItemManagerOf(current)) items->UpdateCurrentIndexBeginSelected(tile, false);

    // Cleared before the event is raised, so a listener can ask for the next change straight away
    // without being refused.
    gameLayerShiftInProgress = false;
    if (LevelContext* context = LevelContext::Current()) context->onChangeGameLayerDone.Raise();
}

// The faded argument says whether ContinueChangingLayer has already started the fade. If not, only
// the preparations are undone; if so, the current layer is also restored on screen.
void GameLayerController::GiveUpChange(bool faded)
{
    GameLayer* current = currentGameLayer.Get();
    Debug::LogWarning("GameLayerController " + name() + ": the change from " + NameOf(current) +
                      " is given up, its next layer is gone");
    nextGameLayer.Reset();
    timelineToStartAfterChange.clear();
    // The record holds what the objects were switched to, so its opposite is the state before:
    // leaving layer 0 stored false, and they are shown again. This has to happen before EndChange
    // empties the record.
    if (outsideSwitchedTo_) SetOutsideOnlyLayer1Active(!*outsideSwitchedTo_);
    if (current) {
        ILayerCamera* camera = Camera();
        // The far camera may have been switched on for the lost layer. If the current layer uses
        // it too, it stays on.
        if (camera && !current->usesFarCamera) camera->ActivateFarCamera(false);
        if (faded) {
            // The play went half-way: her layer comes back at once, with its colour, room and camera.
            current->SetLayerToFadedIn(false);
            if (camera) camera->SetBackgroundColor(current->backgroundColor);
            if (ILayerRoomManager* rooms = RoomManagerOf(current)) {
                // Zero durations make the room appear at once instead of playing another fade.
                rooms->EnterRoomOnLayerChange(nullptr, 0.0f, 0.0f, 0.0f);
                rooms->StartUsingRoomCamera();
            }
        }
    }
    EndChange();
}

void GameLayerController::MakeGameObjectsSavable()
{
    Debug::Log(TypeName() + "MakeGameObjectsSavable");
    for (const Handle<GameLayer>& layer : layers)
        if (layer) layer->MakeGameObjectsSavable();
}

void GameLayerController::CleanManuelSaveFinderLists()
{
    for (const Handle<GameLayer>& layer : layers)
        if (layer) layer->CleanManuelSavealbles();
}

void GameLayerController::AdjustHierarchyFromEditor(bool /*adjustChildrent*/)
{
    int number = 0;
    for (const Handle<GameLayer>& layer : layers) {
        if (!layer) {
            Debug::LogWarning("A gamelayer is null");
            continue;
        }
        Debug::Log("1. " + layer->name());
        // Uses the same numbering as StartLevelOnLayer, so layers get the same numbers in the
        // editor as at level start.
        layer->layerNum = number++;
        layer->AdjustGameLayerZWithChildren();
        Debug::Log("2. " + layer->name());
    }
}

GameObject* GameLayerController::GetItemsForActiveLayer()
{
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // The first active child decides. If it has no "Items" object, one is created there, even
        // when a later active child has its own.
        if (!child->activeSelf()) continue;
        if (GameObject* items = child->FindChild("Items")) return items;
        GameObject* items = GameObject::Create("Items", child);
        items->AddComponent<SceneItemManager>();
        return items;
    }
    return nullptr;
}

namespace {

// Finds the map through a child named exactly "Tilemap". If the child is renamed or lacks the
// component, the result is null and saving and restoring skip the tile map.
TileMap* TileMapOf(GameLayer& layer)
{
    GameObject* tilemap = layer.gameObject()->FindChild("Tilemap");
    return tilemap ? tilemap->GetComponent<TileMap>() : nullptr;
}

// Returns the concrete RoomManager, which has Save and Restore, whereas RoomManagerOf returns the
// interface used during a change.
RoomManager* RoomsOf(GameLayer& layer)
{
    GameObject* rooms = layer.RoomsObject();
    return rooms ? rooms->GetComponent<RoomManager>() : nullptr;
}

} // namespace

std::vector<NPC_SkeletonController*> GameLayerController::NpcsByName()
{
    std::vector<NPC_SkeletonController*> npcs = gameObject()->GetComponentsInChildren<NPC_SkeletonController>(true);
    // Saved NPC records carry meaning by position, so Save and Restore must both go through this
    // order. The stable sort keeps NPCs that compare equal in the order in which they were
    // collected.
    std::stable_sort(npcs.begin(), npcs.end(), [](const NPC_SkeletonController* a, const NPC_SkeletonController* b) { return a->CompareTo(*b) < 0; });
    return npcs;
}

void GameLayerController::SaveLayer(GameLayer& layer, SaveDataGameLayer& record)
{
    Console::Log("Save", "SaveDataGameLayer " + layer.gameObject()->name());
    if (RoomManager* rooms = RoomsOf(layer)) rooms->Save(record.savedRoomManager);
    if (SceneItemManager* items = layer.ItemManager<SceneItemManager>()) items->Save(record.savedItemManager);
    if (TileMap* tiles = TileMapOf(layer)) tiles->Save(record.saveDataTileMap);
    if (LayerGateManager* gates = layer.LayerGateManager<::LayerGateManager>()) gates->Save(record.savedLayerGateManager);
    if (::TriggerManager* triggers = layer.TriggerManager<::TriggerManager>()) triggers->Save(record.saveDataTriggerManager);
    const auto& markers = layer.GetSaveables();
    // One record per marker, including missing ones: with three markers and the second gone, three
    // records are written and the second keeps its default values. This keeps later indexes in
    // step for RestoreLayer. The hand-placed markers below work the same way.
    record.savedDataFromGameObjects.assign(markers.size(), SaveDataOnGameObject{});
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (SaveFinderGameLayerObject* marker = markers[i].Get()) SaveFinderGameObject::SaveObject(*marker->gameObject(), record.savedDataFromGameObjects[i]);
        else Console::LogError("Save", "SaveDataOnGameObject gameObjectsThatNeedsToBeSaved is null");
    }
    const auto& manuel = layer.SaveFindersManuelAdded();
    record.savedDataManuelAdded.assign(manuel.size(), SaveDataOnGameObject{});
    for (std::size_t i = 0; i < manuel.size(); ++i)
        if (SaveFinderManuel* marker = manuel[i].Get()) SaveFinderGameObject::SaveObject(*marker->gameObject(), record.savedDataManuelAdded[i]);
    record.layerNumber = layer.layerNum;
    record.isFadedOut = layer.LayerIsFadedOut();
}

void GameLayerController::RestoreLayer(GameLayer& layer, const SaveDataGameLayer& record)
{
    // Set first because Restore later finds the current layer by comparing layerNum with the saved
    // number.
    layer.layerNum = record.layerNumber;
    Console::Log("Save", "SaveDataGameLayer InsertData " + layer.gameObject()->name());
    try {
        if (RoomManager* rooms = RoomsOf(layer)) rooms->Restore(record.savedRoomManager);
        if (SceneItemManager* items = layer.ItemManager<SceneItemManager>()) items->Restore(record.savedItemManager);
        if (LayerGateManager* gates = layer.LayerGateManager<::LayerGateManager>()) gates->Restore(record.savedLayerGateManager);
        if (::TriggerManager* triggers = layer.TriggerManager<::TriggerManager>()) triggers->Restore(record.saveDataTriggerManager);
        if (TileMap* tiles = TileMapOf(layer)) tiles->Restore(record.saveDataTileMap);
        layer.SetLayerIsFadedOut(record.isFadedOut);
        const auto& markers = layer.GetSaveables();
        // Records are matched to markers by position alone, so with a different count none is
        // applied; one extra marker could shift every object after it. The mismatch is logged and
        // the rest of the layer still restores.
        if (markers.size() != record.savedDataFromGameObjects.size()) {
            Console::LogError("Save", "SaveDataObjects Numbers differs save " + std::to_string(record.savedDataFromGameObjects.size()) + " " +
                                          std::to_string(markers.size()));
        } else {
            for (std::size_t i = 0; i < markers.size(); ++i)
                if (SaveFinderGameLayerObject* marker = markers[i].Get())
                    SaveFinderGameObject::RestoreObject(*marker->gameObject(), record.savedDataFromGameObjects[i]);
        }
        const auto& manuel = layer.SaveFindersManuelAdded();
        // Here differing counts are accepted: the loop stops at the shorter list, so five markers
        // and three records restore the first three.
        for (std::size_t j = 0; j < manuel.size() && j < record.savedDataManuelAdded.size(); ++j)
            if (SaveFinderManuel* marker = manuel[j].Get()) SaveFinderGameObject::RestoreObject(*marker->gameObject(), record.savedDataManuelAdded[j]);
    } catch (const std::exception& e) {
        // Adds the scene and layer name to the error and passes it up. Restore catches it, logs it
        // and stops.
        throw GameError("InsertData " + SaveRecordValues::SceneName(*layer.gameObject()) + " gameLayer " + layer.gameObject()->name(), e);
    }
}

void GameLayerController::Save(SaveDataGameLayerController& record)
{
    // One record per list entry, so an empty entry keeps a default record and the positions match
    // on restore.
    record.savedGameLayers.assign(layers.size(), SaveDataGameLayer{});
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (GameLayer* layer = layers[i].Get()) SaveLayer(*layer, record.savedGameLayers[i]);
    GameLayer* current = CurrentGameLayer();
    // Without a current layer, number 0 is stored.
    record.currentLayerNumber = current ? current->layerNum : 0;
    const std::vector<NPC_SkeletonController*> npcs = NpcsByName();
    record.savedNpcs.assign(npcs.size(), SaveDataNPCSkeletonController{});
    for (std::size_t i = 0; i < npcs.size(); ++i) npcs[i]->Save(record.savedNpcs[i]);
}

// Works in three steps: layer records, then the choice of the active layer, then the NPCs. An
// exception in the first step skips the other two, and layers already restored keep their new
// state.
void GameLayerController::Restore(const SaveDataGameLayerController& record)
{
    try {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Checked as the loop goes. With two records and three layers, the first two are
            // restored before the third raises the error. Surplus records are ignored.
            if (i >= record.savedGameLayers.size())
                throw GameError("savedGameLayers holds " + std::to_string(record.savedGameLayers.size()) + " layers; the level has " +
                                std::to_string(layers.size()));
            if (GameLayer* layer = layers[i].Get()) RestoreLayer(*layer, record.savedGameLayers[i]);
        }
        // A second loop is needed because every layer must have its saved number back before the
        // numbers are compared.
        for (const Handle<GameLayer>& handle : layers) {
            GameLayer* layer = handle.Get();
            if (!layer) continue;
            if (layer->layerNum == record.currentLayerNumber) {
                // Both handles are set to the same layer, as they are after a finished change.
                nextGameLayer = layer;
                SetCurrentGameLayer(layer);
                layer->gameObject()->SetActive(true);
                // Called with true or false, so a far camera left on from before the restore is
                // also switched off when the saved layer does not use it.
                if (ILayerCamera* camera = Camera()) camera->ActivateFarCamera(layer->usesFarCamera);
            } else {
                layer->gameObject()->SetActive(false);
            }
        }
        if (!record.savedNpcs.empty()) {
            const std::vector<NPC_SkeletonController*> npcs = NpcsByName();
            // An empty NPC list in the record skips this step. Otherwise the counts must match,
            // because records and NPCs are paired by their place in the sorted list.
            if (!SaveRecordValues::SameCount(record.savedNpcs.size(), npcs.size(), "savedNpcs")) return;
            for (std::size_t i = 0; i < npcs.size(); ++i) npcs[i]->Restore(record.savedNpcs[i], this);
        }
    } catch (const std::exception& e) {
        Console::LogError("Save", std::string("SaveDataGameLayerController InsertData: ") + e.what());
    }
}
