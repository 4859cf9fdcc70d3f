#pragma once

// One cell of a game layer's tile grid: the component on a cell object under the tile map's "Tiles"
// object (or under one of its tile groups). Its kind says what a character does there (stand on a
// floor tile, climb a ladder tile, walk a stair step, fall through air), its edge side where a floor
// ends, its tile-layer range in which depth planes she may stand on it, and its footstep settings
// the sound of a step. The kinds are the subclasses below; the outside tile and tiles of kind none
// are plain TileScripts. Tiles come from the scene, except air tiles, which the tile map guide
// makes for empty cells when they are first asked for. A tile lives as long as its scene.

#include "core/audio/FootstepGround.h"
#include "core/layer/GameLayerObject.h"
#include "core/shared/MoveDirection.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"

#include <string>
#include <string_view>

class AudioSource;
class FadeTool;
class GameObject;
class StairGroupScript;
class TileGroupScript;

class TileScript : public GameLayerObject {
public:
    enum class TileType { ground = 2, climbable = 5, stairs = 6, air = 8, none = 9 };
    enum class EdgeSide { Left = 0, Right = 1, Both = 2, None = 3 };
    enum class EdgeType { NotAnEdge = 0, EdgeAround = 1, EdgeFlat = 2 };

    // The footstep ground kind that means "the group's kind applies" (FootstepManager.GroundType None).
    static constexpr int kGroundTypeNone = 8;

    TileType type = TileType::none;
    EdgeSide edgeSide = EdgeSide::None;
    // The cell index; -1 means the index is read from the object name ("Ground_812") at start.
    int tileIndex = -1;
    Handle<FadeTool> outlineFade;
    Handle<GameObject> outlineGO;
    float fadeDuration = 0.2f;
    float minTransparancy = 0.6f;
    int minTileLayer = 0;
    int maxTileLayer = 0;
    // FootstepManager.GroundType by number; None (8) lets the group's kind apply.
    int GroundType = kGroundTypeNone;
    // Footstep mixer group by name; empty lets the group's apply.
    std::string groundAudioMixer;
    bool flashInProgress = false;

    // Reads the index from the name when it is -1, then runs the kind's start step.
    void Start() override;

    // 1 when this tile's index is larger, -1 when smaller, 0 when equal.
    virtual int CompareTo(const TileScript& tile) const;
    // The kind's start step; a stair step finds its flight.
    virtual void StartSubClass() {}
    virtual bool IsBalconyTile() const { return false; }
    // (minTileLayer, maxTileLayer); the arguments are not used.
    virtual Vector2 GetPossibleMCTileLayers(int mcTileLayer, int mcTileIndex) const;
    virtual bool CanLandOnBalcony(int /*tileLayer*/) const { return false; }
    // Whether the layer range fromTileLayers (x, y) meets this tile's range, ends included.
    virtual bool CanLandInTileLayer(int mcLandIndex, Vector2 fromTileLayers) const;
    virtual bool IsInsideBalcony(int /*mcTileLayer*/) const { return false; }
    // Whether a character can stand here: per kind (floor tiles yes, air and plain tiles no).
    virtual bool CanStandOnTile() const { return false; }
    // Whether a character can climb here: per kind (a floor tile by its isClimbable).
    virtual bool IsClimbable() const { return true; }

    // The tile group on the parent object, or none.
    TileGroupScript* GetTileGroup() const;
    // False when the parent holds no tile group; else whether both tiles share the parent.
    bool IsInSameTileGroup(const TileScript& otherTile) const;
    bool isGroundTile() const { return type == TileType::ground; }
    bool isAtEdge() const { return edgeSide != EdgeSide::None; }
    bool HasRightEdge() const { return edgeSide == EdgeSide::Right || edgeSide == EdgeSide::Both; }
    bool HasLeftEdge() const { return edgeSide == EdgeSide::Left || edgeSide == EdgeSide::Both; }
    // Both becomes Left, Right becomes None, others stay.
    void RemoveRightEdge();
    // Both becomes Right, Left becomes None, others stay.
    void RemoveLeftEdge();
    // Both; or Left with mcDir < 0; or Right with mcDir > 0 (so mcDir 0 is true only for Both).
    bool HasEdgeInDir(int mcDir) const;
    bool IsInTileLayer(int tileLayer) const { return minTileLayer <= tileLayer && tileLayer <= maxTileLayer; }
    Vector2 TileLayers() const;
    // A stair step of a flight (the parent's StairGroupScript) that rises in mcXDir.
    bool IsStairsUpInDir(int mcXDir) const;
    // A stair step of a flight that falls in mcXDir.
    bool IsStairsDownInDir(int mcXDir) const;
    // The audio source on the tile's object, else the one on its group's object, else none.
    AudioSource* GetTileSound() const;
    // The ground of a step here: its own kind unless None, else its group's; its own mixer group
    // when set, else its group's.
    FootstepGroundInfo GetFootStepGroundInfo() const;
    // GroundType becomes the kind of that name (FootstepManager's names; an unknown one gives None
    // with an error).
    void ChangeGroundType(const std::string& groundTypeAsString);

    // Flashes the whole group's outlines when the tile has a group, else its own active outline.
    void StartFlashOutline();
    // Flashes the outline over 1 s, once: a second call while flashInProgress does nothing.
    void FlashOutlineAfterStart();
    // Fades the outline out over its default duration.
    void FadeOutOutline();
    // The outline's fader, made on first use (alpha 0 to minTransparancy over fadeDuration, shown at
    // its maximum); none when the tile has no "Outline" child.
    FadeTool* OutlineFade();
    // The child "Outline", looked up while none is cached; none when missing.
    GameObject* Outline();

    // The part of a name before the first "_", then "_" and the new index.
    static std::string nameWithNewIndex(std::string_view nameWithIndex, int newIndex);
    // The index the tile stands for: tileIndex, else the number after "_" in its name, else -1.
    int ResolvedIndex() const;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("type", &TileScript::type);
        t.Field("edgeSide", &TileScript::edgeSide);
        t.Field("tileIndex", &TileScript::tileIndex);
        t.Field("fadeDuration", &TileScript::fadeDuration, ContentRanges::kSeconds);
        t.Field("minTransparancy", &TileScript::minTransparancy);
        t.Field("minTileLayer", &TileScript::minTileLayer);
        t.Field("maxTileLayer", &TileScript::maxTileLayer);
        t.Field("GroundType", &TileScript::GroundType);
        t.Field("groundAudioMixer", &TileScript::groundAudioMixer);
        t.Method("ChangeGroundType", &TileScript::ChangeGroundType);
    }
};

// A floor tile: one can stand and walk on it.
class TileGround : public TileScript {
public:
    bool isClimbable = true;

    TileGround() { type = TileType::ground; }
    bool CanStandOnTile() const override { return true; }
    bool IsClimbable() const override { return isClimbable; }

    static void Describe(FieldTable<TileGround>& t);
};

// A tile of a ladder or drain pipe.
class TileClimbable : public TileScript {
public:
    // A stop point of its ladder.
    bool isIntersection = false;
    bool canStandOnTop = false;

    TileClimbable()
    {
        type = TileType::climbable;
        minTileLayer = 0;
        maxTileLayer = 0;
    }
    bool CanStandOnTile() const override { return canStandOnTop; }
    bool IsClimbable() const override { return true; }

    static void Describe(FieldTable<TileClimbable>& t);
};

// One step of a stair flight; the group scan writes its flags and rising direction.
class TileStairs : public TileScript {
public:
    Handle<StairGroupScript> stairGroup;
    bool topStep = false;
    bool bottomStep = false;
    // The x direction in which the flight rises: +1 or -1.
    int downToUpXDir = 1;
    bool canStandOnTop = false;

    TileStairs() { type = TileType::stairs; }
    // Takes the parent's StairGroupScript (none when the parent holds another kind or none).
    void StartSubClass() override;
    bool CanStandOnTile() const override { return canStandOnTop; }
    bool IsClimbable() const override { return true; }

    // mcDir 1 gives SlopeUpRight when the flight rises right, else SlopeDownRight; any other mcDir
    // gives SlopeUpLeft when it equals downToUpXDir, else SlopeDownLeft (so mcDir 0 gives SlopeDownLeft).
    MoveDirection GetMCDirection(int mcDir) const;
    // When xDir differs: the "Outline" child's x scale becomes xDir and downToUpXDir becomes xDir.
    void ChangeDownToUpXDir(int xDir);
    // The bottom (top) step of the flight, or this step when it has no flight.
    TileStairs* GetBottomSteps();
    TileStairs* GetTopSteps();

    static void Describe(FieldTable<TileStairs>& t);
};

// An empty cell made into a tile on demand: nothing stands on it; a character falls through.
class TileAir : public TileScript {
public:
    TileAir()
    {
        type = TileType::air;
        minTileLayer = -1;
        maxTileLayer = -1;
    }
    bool CanStandOnTile() const override { return false; }
    bool IsClimbable() const override { return true; }

    static void Describe(FieldTable<TileAir>& t);
};

// Authored outline templates of a layer's tiles; nothing reads them in play.
class TileSettings : public Behaviour {
public:
    Handle<GameObject> balconyOutline;
    Handle<GameObject> fanOutline;
    Handle<GameObject> doorOutline;

    static void Describe(FieldTable<TileSettings>& t);
};
