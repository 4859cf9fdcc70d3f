#pragma once

// A small component on the object of a scene action (or a trigger) that applies one extra change to
// the level when that action reaches a chosen moment. ActionTool is the base; the tile-group
// separator splits a floor between two tiles (closing a gap) and rebuilds the walkable groups.
// Tools act when called and live with their object.

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"

class GameLayer;
class TileScript;

class ActionTool : public GameLayerObject {
public:
    enum class ChangeOnEvent { ActionStart = 0, ActionEnd = 1, ActionChange = 2 };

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
