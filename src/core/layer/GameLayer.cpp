/*
 * Ties a layer's root object to its neighbours, fades its art during layer changes and gives its
 * objects their depth. Awake caches the heroine and the level UI and then hands the layer to the
 * components below it; the first Update applies the obstacles. Taps, stops and fades are passed on
 * to the managers on "Rooms", and a missing manager simply drops its part. The Enter, Exit and Set
 * methods share isFadedOut, which tells EnterFromLayerAbove how much must be restored. The depth
 * setters all take their z from the two Calc methods.
 */
#include "core/layer/GameLayer.h"

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "core/level/SaveFinderGameObject.h"
#include "core/level/SaveFinderManuel.h"
#include "core/shared/DoNotTouchZ.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(GameLayer);

namespace {

// The item icons' fade time, in seconds.
constexpr float kIconFadeTime = 0.3f;

GameObject* FindTagged(const char* tag)
{
    Engine* engine = Engine::Current();
    return engine ? engine->FindFirst<GameObject>(ObjectQuery{.tag = tag}) : nullptr;
}

GameObject* Heroine()
{
    LevelContext* context = LevelContext::Current();
    return context ? context->HeroineObject() : nullptr;
}

bool HasDoNotTouchZ(const Transform* t) { return t->gameObject()->GetComponent<DoNotTouchZ>() != nullptr; }

void SetWorldZ(Transform* t, float z)
{
    Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

// Starts with the children, so components on the object passed in are not called themselves.
void InitBelow(GameLayer& layer, GameObject& parent)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject* child = parent.GetChild(i);
        for (GameLayerObject* component : child->GetComponents<GameLayerObject>()) component->InitWithGameLayer(&layer);
        if (child->childCount() > 0) InitBelow(layer, *child);
    }
}

} // namespace

void GameLayer::Describe(FieldTable<GameLayer>& t)
{
    t.Field("layerNum", &GameLayer::layerNum);
    t.Field("usesFarCamera", &GameLayer::usesFarCamera);
    t.Field("backgroundColor", &GameLayer::backgroundColor);
    t.Field("visibleOnTopLayer", &GameLayer::visibleOnTopLayer);
    t.Field("iconsOnTopLayer", &GameLayer::iconsOnTopLayer);
    t.Validate([](const GameLayer& layer, ContentIssues& issues) {
        if (layer.layerNum < 0) issues.Error("layerNum", "must not be negative");
    });
}

void GameLayer::Awake()
{
    mainCharacter = Heroine();
    // Called for its side effect: it fills the uiManager cache. Heroine and UI are looked up
    // before the hand-over below, so a component can already ask the layer for them in
    // InitWithGameLayer.
    UIManager();
    InitGameLayerObjects(&transform());
}

void GameLayer::Update()
{
    if (isInitlialised) return;
    // Set before the call, so the layer already counts as initialised while its obstacles are
    // applied.
    isInitlialised = true;
    InsertObstacles();
}

ILayerItems* GameLayer::Items() const
{
    GameObject* rooms = RoomsObject();
    return rooms ? rooms->GetComponent<ILayerItems>() : nullptr;
}

void GameLayer::InsertObstacles()
{
    if (ILayerItems* items = Items()) items->InsertObstacles();
}

void GameLayer::TapOnItems(Vector2 /*touchPoint*/)
{
    if (ILayerTriggers* triggers = Triggers()) triggers->TapOnLayer();
    // The items see the tap whatever the triggers did with it; neither call reports back.
    if (ILayerItems* items = Items()) items->TapOnLayer();
}

bool GameLayer::MustStayOnItem()
{
    ILayerItems* items = Items();
    return items && items->MustStayOnItem();
}

bool GameLayer::McStopOnTrigger()
{
    ILayerTriggers* triggers = Triggers();
    return triggers && triggers->MC_ShouldStopOnActiveTrigger();
}

int GameLayer::getMCTileIndex()
{
    ILayerHeroine* heroine = MainCharacterScript<ILayerHeroine>();
    return heroine ? heroine->GetCurrentTileIndex() : -1;
}

void GameLayer::InitGameLayerObjects(Transform* parent)
{
    if (parent) InitBelow(*this, *parent->gameObject());
}

GameObject* GameLayer::MainCharacter()
{
    // Awake may have found no heroine, so the search is repeated while the cache is empty, but
    // only for a layer that is active in the scene.
    if (!mainCharacter && gameObject()->activeInHierarchy()) mainCharacter = Heroine();
    return mainCharacter.Get();
}

ILevelInterface* GameLayer::UIManager()
{
    if (!uiManager) {
        if (GameObject* ui = FindTagged("GameUI")) uiManager = ui->GetComponent<ILevelInterface>();
    }
    return uiManager.Get();
}

::LevelManager* GameLayer::LevelManager()
{
    if (!gameController)
        if (LevelContext* context = LevelContext::Current()) gameController = context->Level<::LevelManager>();
    return gameController.Get();
}

ILayerRoomManager* GameLayer::RoomManager() const
{
    GameObject* rooms = RoomsObject();
    return rooms ? rooms->GetComponent<ILayerRoomManager>() : nullptr;
}

ILayerTriggers* GameLayer::Triggers() const
{
    GameObject* rooms = RoomsObject();
    return rooms ? rooms->GetComponent<ILayerTriggers>() : nullptr;
}

// Only a hit fills the cache. A missing child is searched for again on each call, so one that is
// added later is still found.
Transform* GameLayer::Child(Handle<GameObject>& cache, const char* path)
{
    if (!cache) cache = gameObject()->Find(path);
    return cache ? &cache->transform() : nullptr;
}

Transform* GameLayer::VisibleOnTopLayerParent() { return Child(_visibleOnTopLayer, "Planes/VisibleOnTopLayer"); }
Transform* GameLayer::NPCs() { return Child(_npcs, "NPCs"); }
void GameLayer::MoveNPCToLayer(ILayerNPC& npc)
{
    // NPCs() fills _npcs when the child exists. A new object goes into the same cache, so the
    // SetParent below and later NPCs() calls use it.
    if (!NPCs()) _npcs = GameObject::Create("NPCs", gameObject());
    // The seam is implemented by a component: its object is the NPC's.
    if (auto* component = dynamic_cast<Component*>(&npc)) component->gameObject()->SetParent(_npcs.Get(), true);
    // Comes last, so the NPC already hangs under this layer when it adapts to it.
    npc.ChangeGameLayer(*this);
}

Transform* GameLayer::PlanesParent() { return Child(_planesParent, "Planes"); }

Transform* GameLayer::VisualsParent()
{
    // The flag, not the handle, ends the search: a layer without "Visuals" is asked once, and a
    // child added after that is not noticed.
    if (!hasTestedForVisuals) {
        hasTestedForVisuals = true;
        _visualsParent = gameObject()->FindChild("Visuals");
    }
    return _visualsParent ? &_visualsParent->transform() : nullptr;
}

ILayerGates* GameLayer::Gates() const
{
    GameObject* rooms = RoomsObject();
    return rooms ? rooms->GetComponent<ILayerGates>() : nullptr;
}

void GameLayer::StartAsCurrentLayer()
{
    if (ILayerRoomManager* rooms = RoomManager()) rooms->SetCoversOn();
    isFadedOut = false;
}

// Only the on-top art, the icons and the heroine's room ambience fade here. The layer's planes
// stay visible and isFadedOut is not touched, so coming back from above needs no full restore.
void GameLayer::ExitToLayerAbove(float time)
{
    Shared::FadeOutChildrenWithFadeTool(VisibleOnTopLayerParent(), time, 0.0f, 1.0f);
    for (const Handle<FadeTool>& tool : visibleOnTopLayer)
        if (tool) tool->StartFadeOut({}, time);
    for (const Handle<FadeTool>& tool : iconsOnTopLayer)
        if (tool) tool->StartFadeOut({}, kIconFadeTime);
    if (ILayerRoomManager* rooms = RoomManager()) rooms->FadeOutHeroineRoomAmbience(time);
}

// Fades the planes, gates, rooms and NPCs, and marks the layer at once, while the fades are still
// running.
void GameLayer::ExitToLayerBelow(float time)
{
    Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(PlanesParent(), time);
    if (ILayerGates* gates = Gates()) gates->FadeOut(time);
    if (ILayerRoomManager* rooms = RoomManager()) rooms->FadeOutGameLayer(time);
    Shared::FadeOutChildrenWithFadeToolKeepAlphaMinMax(NPCs(), time);
    isFadedOut = true;
}

void GameLayer::EnterFromLayerAbove(float time)
{
    // A layer that was faded out is set to fully visible in one step. One that stayed visible
    // needs only its room covers, since ExitToLayerAbove left the rest alone.
    if (isFadedOut) SetLayerToFadedIn(false);
    else if (ILayerRoomManager* rooms = RoomManager()) rooms->SetCoversOn();
    // The on-top art takes twice the time of the layer change: 1 second for a change of 0.5.
    FadeInVisibleOnTopLayer(2.0f * time);
    isFadedOut = false;
}

void GameLayer::FadeInVisibleOnTopLayer(float time)
{
    Shared::FadeInChildrenWithFadeTool(VisibleOnTopLayerParent(), time, 0.0f, 1.0f);
    for (const Handle<FadeTool>& tool : visibleOnTopLayer)
        if (tool) tool->StartFadeIn(false, {}, time);
}

void GameLayer::EnterFromLayerBelow(float time)
{
    for (Transform* part : {PlanesParent(), VisualsParent()}) {
        // The art is first put to its minimum alpha, so the fade starts from there whatever state
        // the layer was left in.
        Shared::MinAlphaOnChildrenWithFadeTool(part);
        Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(part, time);
    }
    if (ILayerGates* gates = Gates()) gates->FadeIn(time);
    if (ILayerRoomManager* rooms = RoomManager()) rooms->FadeInGameLayer(time);
    Shared::FadeInChildrenWithFadeToolKeepAlphaMaxMin(NPCs(), time);
    isFadedOut = false;
}

void GameLayer::SetLayerToFadedIn(bool onlyCovers)
{
    Console::Log("Layer", TypeName() + " " + name() + " SetLayerToFadedIn ");
    ILayerRoomManager* rooms = RoomManager();
    // With onlyCovers the alpha of planes, visuals, gates and NPCs is not changed, yet the layer
    // still counts as faded in afterwards.
    if (onlyCovers) {
        if (rooms) rooms->SetCoversOn();
    } else {
        Shared::MaxAlphaOnChildrenWithFadeTool(PlanesParent());
        Shared::MaxAlphaOnChildrenWithFadeTool(VisualsParent());
        if (ILayerGates* gates = Gates()) gates->SetToFadedIn();
        if (rooms) rooms->SetToFadedIn();
        Shared::MaxAlphaOnChildrenWithFadeTool(NPCs());
    }
    isFadedOut = false;
}

// The immediate counterpart of a fade out. It covers the same parts as the full branch of
// SetLayerToFadedIn, so the two undo each other; a part added to one belongs in the other too.
void GameLayer::SetLayerToFadedOut()
{
    Console::Log("Layer", TypeName() + " " + name() + " SetLayerToFadedOut ");
    Shared::MinAlphaOnChildrenWithFadeTool(PlanesParent());
    Shared::MinAlphaOnChildrenWithFadeTool(VisualsParent());
    if (ILayerGates* gates = Gates()) gates->SetToFadedOut();
    if (ILayerRoomManager* rooms = RoomManager()) rooms->SetToFadedOut();
    Shared::MinAlphaOnChildrenWithFadeTool(NPCs());
    isFadedOut = true;
}

float GameLayer::CalcZInGameLayer(int zInGameLayer) const
{
    // A larger key gives a smaller z, which is nearer to the viewer. With the root at 1.03, key 95
    // (Foreground) gives 1.03 - 0.95 = 0.08.
    return transform().position().z - Shared::ZKeyToZCoord * static_cast<float>(zInGameLayer);
}

float GameLayer::CalcZInTileLayer(int tileLayer, int zInTileLayer) const
{
    const int last = Shared::MaxNumberOfZLayers() - 1;
    if (tileLayer < 0 || tileLayer > last) {
        // A bad authored tile layer must not read outside the base keys.
        Debug::LogWarning(TypeName() + " " + name() + " tile layer " + std::to_string(tileLayer) + " is not in 0.." +
                          std::to_string(last));
        tileLayer = std::clamp(tileLayer, 0, last);
    }
    const int base = Shared::zCoordForZLayers[static_cast<std::size_t>(tileLayer)];
    // The base key and the inner key are added before scaling. With the root at 1.03,
    // MainCharacter (14) in tile layer 1 (base 33) has key 47 and lands at 1.03 - 0.47 = 0.56.
    return transform().position().z - Shared::ZKeyToZCoord * static_cast<float>(base + zInTileLayer);
}

void GameLayer::SetZInGameLayer(Transform* t, int zInGameLayer)
{
    if (!t) return;
    if (HasDoNotTouchZ(t)) {
        Debug::Log("SetZInGameLayer " + t->gameObject()->name() + " has DoNotTouchZ");
        return;
    }
    const float z = CalcZInGameLayer(zInGameLayer);
    // The comparison is exact, which works because an object placed earlier with the same key and
    // root z got the very same computed value. Children move along with t.
    if (t->position().z != z) SetWorldZ(t, z);
}

void GameLayer::SetZInTileLayer(Transform* t, int tileLayer, int zInTileLayer)
{
    if (!t || HasDoNotTouchZ(t)) return;
    SetWorldZ(t, CalcZInTileLayer(tileLayer, zInTileLayer));
}

bool GameLayer::ShouldZChange(Transform* t, int zInGameLayer) const
{
    // False for a null transform too, so SetZInGameLayerKeepChildrensZ needs no null check of its
    // own.
    return t && !HasDoNotTouchZ(t) && t->position().z != CalcZInGameLayer(zInGameLayer);
}

void GameLayer::SetZKeepingChildren(Transform* t, float z)
{
    // Moving the parent would carry the children along; they are put back where they were instead
    // of being re-parented, so no child changes its place in the hierarchy or its activation.
    GameObject* owner = t->gameObject();
    // World positions are taken before the move and written back by index, so the child order must
    // not change in between. Restoring the direct children is enough, as deeper descendants follow
    // their own parents. The caller must pass a non-null t.
    std::vector<Vector3> world;
    world.reserve(static_cast<std::size_t>(owner->childCount()));
    for (int i = 0; i < owner->childCount(); ++i) world.push_back(owner->GetChild(i)->transform().position());
    SetWorldZ(t, z);
    for (int i = 0; i < owner->childCount(); ++i) owner->GetChild(i)->transform().SetPosition(world[static_cast<std::size_t>(i)]);
}

void GameLayer::SetZInGameLayerKeepChildrensZ(Transform* t, int zInGameLayer)
{
    if (!ShouldZChange(t, zInGameLayer)) return;
    SetZKeepingChildren(t, CalcZInGameLayer(zInGameLayer));
}

void GameLayer::SetZInTileLayerKeepChildrensZ(Transform* t, int tileLayer, int zInTileLayer)
{
    if (!t || HasDoNotTouchZ(t)) return;
    // Unlike the layer-key variant, this one does not compare depths first, so the children are
    // written back even when z stays the same.
    SetZKeepingChildren(t, CalcZInTileLayer(tileLayer, zInTileLayer));
}

void GameLayer::InsertObjectIntoLayer(Transform* objectT, int zValue)
{
    if (!objectT) return;
    // The parent must be set before its children: moving it carries them along, and each then gets
    // its own absolute z in the recursion. The other order would shift children that were already
    // placed.
    SetWorldZ(objectT, CalcZInGameLayer(zValue));
    GameObject* owner = objectT->gameObject();
    for (int i = 0; i < owner->childCount(); ++i) InsertObjectIntoLayer(&owner->GetChild(i)->transform(), zValue);
}

void GameLayer::AdjustGameLayerZWithChildren()
{
    Vector3 p = transform().localPosition();
    // Each layer gets 103 keys of 0.01, so neighbouring roots lie 1.03 apart and their key ranges
    // do not overlap: layer 2 goes to 206 x 0.01 = 2.06. This is the local z, so it equals the
    // world z only under a parent at z 0 without scale or rotation.
    p.z = static_cast<float>(layerNum * kKeysPerLayer) * Shared::ZKeyToZCoord;
    transform().SetLocalPosition(p);
}

const std::vector<Handle<SaveFinderGameLayerObject>>& GameLayer::GetSaveables()
{
    if (!saveablesFound_) {
        // A flag of its own, because an empty list is a valid result and must not start the search
        // again. Markers added after the first call do not appear in the kept list.
        saveablesFound_ = true;
        for (SaveFinderGameLayerObject* marker : gameObject()->GetComponentsInChildren<SaveFinderGameLayerObject>(true))
            saveables_.emplace_back(marker);
    }
    return saveables_;
}

const std::vector<Handle<SaveFinderManuel>>& GameLayer::SaveFindersManuelAdded()
{
    if (!manuelFound_) {
        manuelFound_ = true;
        // Objects that are inactive at the first call are left out, and activating them later does
        // not bring them in while the list is kept.
        for (SaveFinderManuel* marker : gameObject()->GetComponentsInChildren<SaveFinderManuel>(false))
            saveFindersManuelAdded.emplace_back(marker);
    }
    return saveFindersManuelAdded;
}
