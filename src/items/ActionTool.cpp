/*
 * Turns the border between two tiles into an edge while the level runs. MakeChanges marks the
 * facing sides of both tiles, then takes one of two paths: tiles in different groups only get
 * their connectors and walkable groups refreshed, while tiles that share a group have it dissolved
 * and built anew by the tile map. The edge marks come first in both cases, so they are in place
 * when connectors or groups are worked out.
 */
#include "items/ActionTool.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

#include <memory>
#include <string>
#include <vector>

HUSH_REGISTER_COMPONENT(ActionToolTileGroupSeparator);
HUSH_REGISTER_ENUM(ActionTool::ChangeOnEvent, {{"ActionStart", ActionTool::ChangeOnEvent::ActionStart},
                                               {"ActionEnd", ActionTool::ChangeOnEvent::ActionEnd},
                                               {"ActionChange", ActionTool::ChangeOnEvent::ActionChange}});

void ActionToolTileGroupSeparator::Describe(FieldTable<ActionToolTileGroupSeparator>& t)
{
    ActionTool::Describe(t);
    t.Field("layerContainingTileGroups", &ActionToolTileGroupSeparator::layerContainingTileGroups);
    t.Field("tileLeft", &ActionToolTileGroupSeparator::tileLeft);
    t.Field("tileRight", &ActionToolTileGroupSeparator::tileRight);
}

void ActionToolTileGroupSeparator::MakeChanges()
{
    if (!GameLayer()) return;
    // Set before the tile checks, so the change also counts as done after a return with a warning.
    // Without a game layer it stays unset.
    changesIsDone = true;
    TileScript* left = tileLeft.Get();
    TileScript* right = tileRight.Get();
    if (!left || !right) {
        Debug::LogWarning("You need to add two tiles on a TileGroupSeparaptor " + name());
        return;
    }
    left->edgeSide = TileScript::EdgeSide::Right;
    right->edgeSide = TileScript::EdgeSide::Left;

    TileGroupScript* leftGroup = left->GetTileGroup();
    TileGroupScript* rightGroup = right->GetTileGroup();
    if (!leftGroup || !rightGroup) {
        Debug::LogWarning("TileGroupSeparaptor " + name() + ": a tile has no tile group");
        return;
    }
    if (leftGroup != rightGroup) {
        leftGroup->UpdateConnectors();
        rightGroup->UpdateConnectors();
        if (::TileMap* map = leftGroup->TileMap()) map->CreateWalkableGroups();
        return;
    }

    // One floor run: its tiles move up beside the group, the group goes, and the tile map builds new
    // groups from those tiles; the run now ends after the left tile.
    ::TileMap* map = leftGroup->TileMap();
    GameObject* groupObject = leftGroup->gameObject();
    GameObject* parent = groupObject->parent();
    // The list is complete before the first tile moves, because SetParent changes the very
    // children being searched. Inactive tiles are taken along too.
    std::vector<Handle<GameObject>> tiles;
    for (TileScript* tile : groupObject->GetComponentsInChildren<TileScript>(true)) tiles.emplace_back(tile->gameObject());
    for (const Handle<GameObject>& tile : tiles)
        if (tile) tile->SetParent(parent, true);
    // These values are copied now because leftGroup is a component of the object destroyed below
    // and can't be read afterwards.
    const int groundType = leftGroup->GroundType;
    const std::string mixer = leftGroup->groundAudioMixer;
    const std::string oldName = groupObject->name();
    // The tiles must have left this object by now, or they would be destroyed together with it.
    DestroyImmediate(groupObject);
    if (map) map->CreateTileGroups(tiles);
    // Each tile is asked for its group again, since the old pointers are dead. Only the groups
    // holding these two tiles take over the ground type and mixer.
    for (TileScript* tile : {left, right}) {
        if (TileGroupScript* group = tile->GetTileGroup()) {
            group->GroundType = groundType;
            group->groundAudioMixer = mixer;
        }
    }
    Debug::Log("Destroy tilegroup " + oldName);
}
