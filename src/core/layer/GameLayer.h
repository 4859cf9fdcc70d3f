#pragma once

// One depth plane of a level scene's floor plan, on the plane's root object. It is the hub through
// which the components inside the layer reach their neighbours (named children "Tilemap", "Rooms",
// "Planes", "Visuals", "NPCs"; the heroine; the level UI; the level manager), the owner of the
// layer's presentation during a layer change (its art fades out or in, or is set at once), and the
// owner of depth: every in-layer object takes its z from the layer root's z and an integer depth
// key. The viewer looks along increasing z; a layer root lies at layerNum x 1.03, key k of the layer
// at layer z - 0.01 k, key k of tile layer t at layer z - 0.01 (3, 33 or 63 + k). At its creation
// the layer hands itself to every in-layer component below it. Lives with its scene; every
// reference it keeps is a cache of a scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

class FadeTool;
class GameObject;
class ILayerHeroine;
class ILayerGates;
class ILayerItems;
class ILayerNPC;
class ILayerRoomManager;
class ILayerTriggers;
class ILevelInterface;
class LevelManager;
class SaveFinderGameLayerObject;
class SaveFinderManuel;
class Transform;

// Depth keys of a whole layer (not numbered 0..n).
enum class ZKeyinGameLayer {
    GameLayer = 0,
    EnterDoor = 1,
    tileLayer_0 = 3,
    tileLayer_1 = 33,
    tileLayer_2 = 63,
    tileLayerLast = 93,
    NPC_Foreground = 94,
    Foreground = 95,
    ExitDoor = 100,
    RoomCovers = 101,
    Icons = 102,
    NumOfZValues = 103,
};

// Depth keys inside one tile layer, added to its base key.
enum class ZKeyinZLayer {
    Items = 1,
    Outlines = 4,
    NPC_Behind = 10,
    MainCharacter = 14,
    Railings = 20,
    MaxZValueInLayer = 30,
};

class GameLayer : public Behaviour {
public:
    static constexpr int kKeysPerLayer = static_cast<int>(ZKeyinGameLayer::NumOfZValues);

    Handle<GameObject> mainCharacter;
    int layerNum = 0;
    bool usesFarCamera = false;
    Color backgroundColor;
    std::vector<Handle<FadeTool>> visibleOnTopLayer;
    std::vector<Handle<FadeTool>> iconsOnTopLayer;
    bool isInitlialised = false;
    Handle<ILevelInterface> uiManager;
    Handle<::LevelManager> gameController;
    bool isFadedOut = false;

    // Creation: finds the heroine and the level UI by tag, then hands the layer to its components.
    void Awake() override;
    // The first frame: the layer counts as initialised from now on and its obstacles are applied, once.
    void Update() override;

    // Calls InitWithGameLayer(this) on every in-layer component below parent (not on parent itself),
    // depth first, inactive objects included, a child before its descendants.
    void InitGameLayerObjects(Transform* parent);

    // Accessors; each caches and returns none when the thing is missing.
    GameObject* MainCharacter();
    ILevelInterface* UIManager();
    ::LevelManager* LevelManager();
    Transform* VisibleOnTopLayerParent();
    Transform* NPCs();
    Transform* PlanesParent();
    // Looked up once only: the child is optional.
    Transform* VisualsParent();
    // The layer's companions on its child "Rooms"; none when missing. Not cached.
    GameObject* RoomsObject() const { return gameObject() ? gameObject()->FindChild("Rooms") : nullptr; }
    ILayerRoomManager* RoomManager() const;
    // The layer's gate manager as the layer fades use it; none when "Rooms" lacks one.
    ILayerGates* Gates() const;
    ILayerTriggers* Triggers() const;
    // The layer's item manager of type T (the scene items' manager): on "Rooms", else the first
    // one below the layer, inactive objects included.
    template <class T>
    T* ItemManager() const
    {
        if (GameObject* rooms = RoomsObject())
            if (T* found = rooms->GetComponent<T>()) return found;
        return gameObject() ? gameObject()->GetComponentInChildren<T>(true) : nullptr;
    }
    // The layer's item manager as the layer uses it; none when "Rooms" lacks one.
    ILayerItems* Items() const;
    // The component of type T (the tile map guide) on the child "Tilemap"; none when missing.
    template <class T>
    T* TileMapGuide() const
    {
        GameObject* tilemap = gameObject() ? gameObject()->FindChild("Tilemap") : nullptr;
        return tilemap ? tilemap->GetComponent<T>() : nullptr;
    }
    // The trigger manager and the gate manager of type T, on "Rooms"; none when missing.
    template <class T>
    T* TriggerManager() const
    {
        GameObject* rooms = RoomsObject();
        return rooms ? rooms->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* LayerGateManager() const
    {
        GameObject* rooms = RoomsObject();
        return rooms ? rooms->GetComponent<T>() : nullptr;
    }
    // The heroine's component of type T on MainCharacter; not cached.
    template <class T>
    T* MainCharacterScript()
    {
        GameObject* heroine = MainCharacter();
        return heroine ? heroine->GetComponent<T>() : nullptr;
    }

    // The item manager applies its obstacles to the tile map.
    void InsertObstacles();
    // A tap on the layer: the trigger manager sees it, then the item manager. The point is not passed on.
    void TapOnItems(Vector2 touchPoint = {});
    // The item manager keeps the heroine at her item; false without one.
    bool MustStayOnItem();
    // The trigger manager keeps her on an active trigger; false without one.
    bool McStopOnTrigger();
    // The heroine's current tile; -1 without her.
    int getMCTileIndex();
    // Takes a non-player character in: the child "NPCs" is made when the layer has none, the NPC's
    // object moves under it keeping its world position, and the NPC takes this layer as its home
    // (depth, room and tint). The layer's fades reach it there.
    void MoveNPCToLayer(ILayerNPC& npc);

    // The save-finder markers of the layer's objects, gathered on first use and kept: the layer
    // markers below it (inactive included), and the hand-placed ones (active only), hierarchy order.
    const std::vector<Handle<SaveFinderGameLayerObject>>& GetSaveables();
    const std::vector<Handle<SaveFinderManuel>>& SaveFindersManuelAdded();

    // The marker pass over the layer (an authoring step on the level scene; no running game calls
    // it): the item manager's and the trigger manager's passes; the objects bound to every
    // non-looping timeline player below the layer (inactive ones included) and the targets of the
    // signal reactions on every player's object; every object carrying a DeactivateObject. Each
    // object that no record of its own keeps gets its marker (SaveFinderGameObject::AddSaveFinder).
    // Then the hand-placed markers below the layer (active only) become SaveFindersManuelAdded,
    // and the layer's markers are gathered anew on their next use.
    void MakeGameObjectsSavable();
    // Forgets the hand-placed markers of the last pass: none until the next one.
    void CleanManuelSavealbles();

    bool LayerIsFadedOut() const { return isFadedOut; }
    void SetLayerIsFadedOut(bool fadedOut) { isFadedOut = fadedOut; }
    bool IsInitialised() const { return isInitlialised; }

    // The layer becomes the shown one at level start.
    void StartAsCurrentLayer();
    // Layer-change presentation over time seconds (the layer's own art, on-top art and icons, NPCs).
    void ExitToLayerAbove(float time);
    void ExitToLayerBelow(float time);
    void EnterFromLayerAbove(float time);
    void EnterFromLayerBelow(float time);
    void FadeInVisibleOnTopLayer(float time);
    void SetLayerToFadedIn(bool onlyCovers);
    void SetLayerToFadedOut();

    // Depth: layer z - 0.01 x key, from the root's current z.
    float CalcZInGameLayer(int zInGameLayer) const;
    float CalcZInGameLayer(ZKeyinGameLayer key) const { return CalcZInGameLayer(static_cast<int>(key)); }
    // Layer z - 0.01 x (base key of tile layer + key). A tile layer outside 0..2 is clamped, with a warning.
    float CalcZInTileLayer(int tileLayer, int zInTileLayer) const;
    float CalcZInTileLayer(int tileLayer, ZKeyinZLayer key) const { return CalcZInTileLayer(tileLayer, static_cast<int>(key)); }
    // Sets t's z (x, y kept) when it differs; an object with DoNotTouchZ only logs.
    void SetZInGameLayer(Transform* t, int zInGameLayer);
    // The same for a tile-layer key; DoNotTouchZ objects are left silently.
    void SetZInTileLayer(Transform* t, int tileLayer, int zInTileLayer);
    // No DoNotTouchZ and the z differs from the key's depth.
    bool ShouldZChange(Transform* t, int zInGameLayer) const;
    // As the setters above, but the children keep their world positions: only t moves.
    void SetZInGameLayerKeepChildrensZ(Transform* t, int zInGameLayer);
    void SetZInTileLayerKeepChildrensZ(Transform* t, int tileLayer, int zInTileLayer);
    // t and every descendant to the depth of layer key zValue, x and y kept.
    void InsertObjectIntoLayer(Transform* objectT, int zValue);
    // Editor tool: the root's z becomes layerNum x 1.03.
    void AdjustGameLayerZWithChildren();

    static void Describe(FieldTable<GameLayer>& t);

private:
    Transform* Child(Handle<GameObject>& cache, const char* path);
    void SetZKeepingChildren(Transform* t, float z);

    Handle<GameObject> _visibleOnTopLayer;
    Handle<GameObject> _npcs;
    Handle<GameObject> _planesParent;
    Handle<GameObject> _visualsParent;
    bool hasTestedForVisuals = false;
    std::vector<Handle<SaveFinderGameLayerObject>> saveables_;
    std::vector<Handle<SaveFinderManuel>> saveFindersManuelAdded;
    bool saveablesFound_ = false;
    bool manuelFound_ = false;
};
