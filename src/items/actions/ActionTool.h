#pragma once

// A small component on the object of a scene action (or a trigger) that applies one extra change to
// the level when that action reaches a chosen moment: unlock an achievement, tint an NPC, reveal
// rooms, or join or split floor tile groups (opening a passage, closing a gap). ActionTool is the
// base; the kinds below derive from it and do their work in MakeChanges. Tools act when called and
// live with their object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

class AchievementManager;
class GameLayer;
class GroundGroupScript;
class RoomScript;
class TileGround;
class TileScript;

class ActionTool : public GameLayerObject {
public:
    // The moment of the owning action at which the tool runs. FromTimeline is reached only by a
    // trigger's run of all its tools; OnDialogHide when the line of a general action starts to hide.
    enum class ChangeOnEvent { ActionStart = 0, ActionEnd = 1, ActionChange = 2, FromTimeline = 3, OnDialogHide = 4 };

    ChangeOnEvent changeEvent = ChangeOnEvent::ActionChange;
    bool changesIsDone = false;

    // The base marks the change as done.
    virtual void MakeChanges() { changesIsDone = true; }

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("changeEvent", &D::changeEvent);
    }
};

// Unlocks an achievement through the game manager's achievement manager, at once or after a delay
// of game time, which the achievement manager waits out (the tool's action may be gone by then).
// It acts on every call.
class ActionToolAchievementUnlocker : public ActionTool {
public:
    std::string achievementID;
    // Seconds; used when above 0, else oldDelay.
    float newDelay = -1.0f;
    int oldDelay = 0;

    // Logs "<type> MakeChanges Unlocking achievement: <id> with delay: <d> changeEvent: <e>".
    void MakeChanges() override;

    static void Describe(FieldTable<ActionToolAchievementUnlocker>& t);

private:
    // Runs on the achievement manager and uses only its arguments: it may outlive the tool. A member
    // rather than a static one because clang's coverage build cannot compile a static routine.
    Routine UnlockAfter(Handle<::AchievementManager> achievements, std::string id, float delay);
};

// What the colour changer needs of an NPC's skeleton: its tint, read and set.
class IActionNPCTint {
public:
    virtual ~IActionNPCTint() = default;
    virtual Color TintColor() = 0;
    virtual void SetShaderColor(Color color) = 0;
};

// Tints an NPC to newColor, at once (fadeTime 0) or evenly over fadeTime seconds of game time; the
// fade runs on the NPC, so it goes on after the tool's action has finished. A call while its fade
// runs is ignored.
class ActionToolNPCColorChanger : public ActionTool {
public:
    Handle<IActionNPCTint> npcSkeleton;
    Color newColor = Color::white();
    float fadeTime = 0.0f;

    void MakeChanges() override;
    bool IsFading() const { return colorFade.IsRunning(); }

    static void Describe(FieldTable<ActionToolNPCColorChanger>& t);

private:
    // Holds the tool by handle and what it needs by value, and never uses this: it may outlive the
    // tool. A member rather than a static one because clang's coverage build cannot compile a static
    // routine.
    Routine ColorFade(Handle<ActionToolNPCColorChanger> tool, Handle<IActionNPCTint> target, Color color, float seconds);
    RoutineHandle colorFade;
};

// Sets its rooms to revealed, once.
class ActionToolRevealRooms : public ActionTool {
public:
    std::vector<Handle<RoomScript>> setRoomsToRevealed;

    void MakeChanges() override;

    static void Describe(FieldTable<ActionToolRevealRooms>& t);
};

// Joins two tiles' groups: two floors become one walkable group; a floor and a group she cannot
// stand on recompute their connectors.
class ActionToolTileGroupConnector : public ActionTool {
public:
    Handle<::GameLayer> layerContainingTileGroups;
    Handle<TileScript> tileLeftNew;
    Handle<TileScript> tileRightNew;
    // Older authored forms, copied once into the new fields when those are empty.
    Handle<TileGround> tileLeft;
    Handle<TileGround> tileRight;
    Handle<GroundGroupScript> groupLeft;
    Handle<GroundGroupScript> groupRight;

    // Fills the empty new tile fields from the older ones.
    void OnEnable() override;
    void MakeChanges() override;
    // Editor checks: the new tile on that side is missing or in no tile group.
    bool TileLeftWarning();
    bool TileRightWarning();

    static void Describe(FieldTable<ActionToolTileGroupConnector>& t);

private:
    void FillNewTiles();
};

class ActionToolTileGroupSeparator : public ActionTool {
public:
    Handle<::GameLayer> layerContainingTileGroups;
    Handle<TileScript> tileLeft;
    Handle<TileScript> tileRight;

    // With a game layer: marks the change done and separates the tile groups between the two tiles,
    // then the walkable groups are rebuilt. A missing tile only warns
    // ("You need to add two tiles on a TileGroupSeparaptor <name>").
    void MakeChanges() override;

    static void Describe(FieldTable<ActionToolTileGroupSeparator>& t);
};
