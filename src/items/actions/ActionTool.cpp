/*
 * Gives each action tool its MakeChanges: unlocking an achievement, tinting an NPC, revealing
 * rooms, and joining or splitting tile groups. Work that outlasts the call runs as a routine,
 * hosted outside the tool where possible, and resolves its handles again after each wait because
 * their targets may be gone by then. The two tile tools set the edge sides of a left and a right
 * tile first and then have the groups or the tile map work out the connections.
 */
#include "items/actions/ActionTool.h"

#include "core/game/GameManager.h"
#include "core/layer/GameLayer.h"
#include "core/services/AchievementManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileScript.h"

#include <memory>
#include <string>
#include <vector>

HUSH_REGISTER_COMPONENT(ActionToolAchievementUnlocker);
HUSH_REGISTER_COMPONENT(ActionToolNPCColorChanger);
HUSH_REGISTER_COMPONENT(ActionToolRevealRooms);
HUSH_REGISTER_COMPONENT(ActionToolTileGroupConnector);
HUSH_REGISTER_COMPONENT(ActionToolTileGroupSeparator);
HUSH_REGISTER_ENUM(ActionTool::ChangeOnEvent, {{"ActionStart", ActionTool::ChangeOnEvent::ActionStart},
                                               {"ActionEnd", ActionTool::ChangeOnEvent::ActionEnd},
                                               {"ActionChange", ActionTool::ChangeOnEvent::ActionChange},
                                               {"FromTimeline", ActionTool::ChangeOnEvent::FromTimeline},
                                               {"OnDialogHide", ActionTool::ChangeOnEvent::OnDialogHide}});

namespace {

std::string FloatText(float f)
{
    // std::to_string writes six decimals, so 2.500000 becomes 2.5. For 100.000000 the stripping
    // stops at the point, which is removed next, and the zeros of 100 survive.
    std::string s = std::to_string(f);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string TileName(const TileScript* tile) { return tile ? tile->name() : std::string("null"); }

} // namespace

// --- Achievement unlocker ----------------------------------------------------------------------

void ActionToolAchievementUnlocker::Describe(FieldTable<ActionToolAchievementUnlocker>& t)
{
    ActionTool::Describe(t);
    t.Field("achievementID", &ActionToolAchievementUnlocker::achievementID);
    t.Field("newDelay", &ActionToolAchievementUnlocker::newDelay, ContentRanges::kSecondsOrNone);
    t.Field("oldDelay", &ActionToolAchievementUnlocker::oldDelay, ContentRanges::kSeconds);
}

void ActionToolAchievementUnlocker::MakeChanges()
{
    // A newDelay of zero or less means it is not set: with newDelay -1 and oldDelay 2 the wait is
    // 2 seconds. An immediate unlock therefore needs oldDelay to be 0 as well.
    const float delay = newDelay > 0.0f ? newDelay : static_cast<float>(oldDelay);
    Debug::Log(TypeName() + " MakeChanges Unlocking achievement: " + achievementID + " with delay: " + FloatText(delay) +
               " changeEvent: " + EnumToString(changeEvent));
    ::GameManager* game = GameManager();
    ::AchievementManager* achievements = game ? game->AchievementManager() : nullptr;
    if (!achievements) return;
    // Unlocks within this call, without starting a routine.
    if (delay == 0.0f) {
        achievements->UnlockAchievement(achievementID);
        return;
    }
    // The wait runs on the achievement manager: the action carrying the tool may finish and switch
    // its object off before the delay is over.
    achievements->StartRoutine(UnlockAfter(achievements, achievementID, delay));
}

// The parameters are taken by value because a coroutine keeps its own copies across the wait,
// while a reference to the tool's string could dangle.
Routine ActionToolAchievementUnlocker::UnlockAfter(Handle<::AchievementManager> achievements, std::string id, float delay)
{
    co_await Wait::Seconds{delay};
    // The manager may have gone during the wait; then the unlock is dropped.
    if (::AchievementManager* a = achievements.Get()) a->UnlockAchievement(id);
}

// --- NPC colour changer ------------------------------------------------------------------------

void ActionToolNPCColorChanger::Describe(FieldTable<ActionToolNPCColorChanger>& t)
{
    ActionTool::Describe(t);
    t.Field("npcSkeleton", &ActionToolNPCColorChanger::npcSkeleton);
    t.Field("newColor", &ActionToolNPCColorChanger::newColor);
    t.Field("fadeTime", &ActionToolNPCColorChanger::fadeTime, ContentRanges::kSeconds);
}

void ActionToolNPCColorChanger::MakeChanges()
{
    // Set before anything is checked, so the tool counts as done even without an NPC and while the
    // fade is still running.
    changesIsDone = true;
    IActionNPCTint* npc = npcSkeleton.Get();
    if (!npc) return;
    if (fadeTime == 0.0f) {
        npc->SetShaderColor(newColor);
        return;
    }
    // A second call does not start a competing fade. The running one reads newColor from the tool
    // every frame, so it still turns towards a changed colour.
    if (colorFade.IsRunning()) return;
    // The fade runs on the NPC, as long as the NPC is there: the action carrying the tool may finish
    // and switch its object off first. An NPC that is switched off cannot run it; the tool does.
    Component* host = dynamic_cast<Component*>(npc);
    // The cast gives null when the tinted object is not a Component; the tool hosts the fade in
    // that case too.
    if (!host || !host->isActiveAndEnabled()) host = this;
    colorFade = host->StartRoutine(ColorFade(this, npcSkeleton, newColor, fadeTime));
}

Routine ActionToolNPCColorChanger::ColorFade(Handle<ActionToolNPCColorChanger> tool, Handle<IActionNPCTint> target,
                                             Color color, float seconds)
{
    IActionNPCTint* npc = target.Get();
    // The starting colour is read once, so every step blends from the same base instead of from
    // the previous step's result.
    const Color oldColor = npc ? npc->TintColor() : color;
    const float endTime = Time::time() + seconds;
    float timeLeft = seconds;
    while (timeLeft > 0.0f) {
        // The tool's colour counts while the tool is there; once it is gone, the last one.
        if (ActionToolNPCColorChanger* t = tool.Get()) color = t->newColor;
        // Measured against a fixed end time, so frame lengths do not add up to an error. In a 2
        // second fade, 0.5 seconds in, timeLeft is 1.5 and share 0.25; a late last frame makes
        // timeLeft negative and the clamp holds share at 1.
        timeLeft = endTime - Time::time();
        const float share = Mathf::Clamp01(1.0f - timeLeft / seconds);
        if (IActionNPCTint* n = target.Get()) n->SetShaderColor(Color::Lerp(oldColor, color, share));
        co_await Wait::NextFrame{};
    }
    // newColor may have changed during the last wait, so the final colour is read and set once
    // more.
    if (ActionToolNPCColorChanger* t = tool.Get()) color = t->newColor;
    if (IActionNPCTint* n = target.Get()) n->SetShaderColor(color);
}

// --- Room revealer -----------------------------------------------------------------------------

void ActionToolRevealRooms::Describe(FieldTable<ActionToolRevealRooms>& t)
{
    ActionTool::Describe(t);
    t.Field("setRoomsToRevealed", &ActionToolRevealRooms::setRoomsToRevealed);
}

void ActionToolRevealRooms::MakeChanges()
{
    // Rooms are revealed once per tool until changesIsDone is cleared.
    if (changesIsDone) return;
    for (const Handle<RoomScript>& entry : setRoomsToRevealed) {
        // An empty entry is reported and skipped, and the remaining rooms are still revealed.
        if (RoomScript* room = entry.Get()) room->SetRoomToRevealed();
        else Debug::LogWarning("Null added to list roomsToReveal in " + name());
    }
    changesIsDone = true;
}

// --- Tile-group connector ----------------------------------------------------------------------

void ActionToolTileGroupConnector::Describe(FieldTable<ActionToolTileGroupConnector>& t)
{
    ActionTool::Describe(t);
    t.Field("layerContainingTileGroups", &ActionToolTileGroupConnector::layerContainingTileGroups);
    t.Field("tileLeftNew", &ActionToolTileGroupConnector::tileLeftNew);
    t.Field("tileRightNew", &ActionToolTileGroupConnector::tileRightNew);
    t.Field("tileLeft", &ActionToolTileGroupConnector::tileLeft);
    t.Field("tileRight", &ActionToolTileGroupConnector::tileRight);
    t.Field("groupLeft", &ActionToolTileGroupConnector::groupLeft);
    t.Field("groupRight", &ActionToolTileGroupConnector::groupRight);
}

// FillNewTiles only touches empty fields, so enabling the tool again keeps tiles that are already
// set.
void ActionToolTileGroupConnector::OnEnable() { FillNewTiles(); }

void ActionToolTileGroupConnector::FillNewTiles()
{
    // An end tile of an older group field counts only when it is a floor tile.
    auto groundOnly = [](TileScript* tile) -> TileScript* { return dynamic_cast<TileGround*>(tile) ? tile : nullptr; };
    if (!tileLeftNew) {
        // The single-tile field goes before the group field. The left group offers its right end
        // and the right group its left end, as these are the ends that face each other.
        if (tileLeft) tileLeftNew = static_cast<TileScript*>(tileLeft.Get());
        else if (GroundGroupScript* group = groupLeft.Get()) tileLeftNew = groundOnly(static_cast<TileGroupScript*>(group)->GetRightEndTile());
    }
    if (!tileRightNew) {
        if (tileRight) tileRightNew = static_cast<TileScript*>(tileRight.Get());
        else if (GroundGroupScript* group = groupRight.Get()) tileRightNew = groundOnly(static_cast<TileGroupScript*>(group)->GetLeftEndTile());
    }
}

void ActionToolTileGroupConnector::MakeChanges()
{
    ::GameLayer* layer = layerContainingTileGroups ? layerContainingTileGroups.Get() : GameLayer();
    if (!layer) return;
    // Set only once a layer is found, so a call without one leaves the tool open. Missing tiles
    // still count as done.
    changesIsDone = true;
    TileScript* left = tileLeftNew.Get();
    TileScript* right = tileRightNew.Get();
    if (!left || !right) return;
    TileGroupScript* leftGroup = left->GetTileGroup();
    TileGroupScript* rightGroup = right->GetTileGroup();
    // Leaves before the edge sides are touched. Two tiles without any group are not caught here;
    // they end at the check that needs at least one floor.
    if (leftGroup && leftGroup == rightGroup) {
        Debug::LogWarning(left->name() + " and " + right->name() + " is already connected. They belong to the same tileGoup");
        return;
    }
    auto* leftFloor = dynamic_cast<GroundGroupScript*>(leftGroup);
    auto* rightFloor = dynamic_cast<GroundGroupScript*>(rightGroup);
    if (leftFloor && rightFloor) {
        // Both facing edges are cleared before the map joins the two floors, so neither tile still
        // marks an end at the seam.
        left->edgeSide = TileScript::EdgeSide::None;
        right->edgeSide = TileScript::EdgeSide::None;
        if (::TileMap* map = leftFloor->TileMap()) map->ConnectWalkableGroup(leftFloor, rightFloor);
        return;
    }
    // With no floor on either side, both tiles keep their edge sides.
    if (!leftFloor && !rightFloor) return;
    GroundGroupScript* floor = leftFloor ? leftFloor : rightFloor;
    // The tile on the side that is not a floor group decides how the connection is made.
    TileScript* other = leftFloor ? right : left;
    left->edgeSide = TileScript::EdgeSide::None;
    right->edgeSide = TileScript::EdgeSide::None;
    TileGroupScript* otherGroup = other->GetTileGroup();
    if (!other->CanStandOnTile() && otherGroup) {
        // The groups stay separate here: each looks for its connectors again now that the edge
        // sides are cleared.
        floor->FindConnectors();
        otherGroup->FindConnectors();
        return;
    }
    Debug::Log("Connection for " + TileName(left) + " " + TileName(right) + " not implemented");
}

// True in the cases where MakeChanges has nothing to connect on this side: no tile, or a tile
// outside any group.
bool ActionToolTileGroupConnector::TileLeftWarning() { return !tileLeftNew || !tileLeftNew->GetTileGroup(); }

bool ActionToolTileGroupConnector::TileRightWarning() { return !tileRightNew || !tileRightNew->GetTileGroup(); }

// --- Tile-group separator ----------------------------------------------------------------------

void ActionToolTileGroupSeparator::Describe(FieldTable<ActionToolTileGroupSeparator>& t)
{
    ActionTool::Describe(t);
    t.Field("layerContainingTileGroups", &ActionToolTileGroupSeparator::layerContainingTileGroups);
    t.Field("tileLeft", &ActionToolTileGroupSeparator::tileLeft);
    t.Field("tileRight", &ActionToolTileGroupSeparator::tileRight);
}

void ActionToolTileGroupSeparator::MakeChanges()
{
    // The layer is only tested for presence; the map used below comes from the tiles' group.
    if (!GameLayer()) return;
    changesIsDone = true;
    TileScript* left = tileLeft.Get();
    TileScript* right = tileRight.Get();
    if (!left || !right) {
        Debug::LogWarning("You need to add two tiles on a TileGroupSeparaptor " + name());
        return;
    }
    // The cut is marked on both tiles before any connectors or groups are worked out again, so
    // that work starts from the new edges.
    left->edgeSide = TileScript::EdgeSide::Right;
    right->edgeSide = TileScript::EdgeSide::Left;

    TileGroupScript* leftGroup = left->GetTileGroup();
    TileGroupScript* rightGroup = right->GetTileGroup();
    if (!leftGroup || !rightGroup) {
        Debug::LogWarning("TileGroupSeparaptor " + name() + ": a tile has no tile group");
        return;
    }
    // The tiles are already in separate groups, so nothing has to be split: both groups refresh
    // their connectors, and then the map rebuilds its walkable groups.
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
    std::vector<Handle<GameObject>> tiles;
    // The tiles are gathered completely before the first one is moved, since moving them changes
    // the children of the group being searched.
    for (TileScript* tile : groupObject->GetComponentsInChildren<TileScript>(true)) tiles.emplace_back(tile->gameObject());
    for (const Handle<GameObject>& tile : tiles)
        if (tile) tile->SetParent(parent, true);
    // These values are copied out because the group they belong to is destroyed below.
    const int groundType = leftGroup->GroundType;
    const std::string mixer = leftGroup->groundAudioMixer;
    const std::string oldName = groupObject->name();
    // Must come after the tiles have moved out, because destroying an object takes its children
    // along. From here on leftGroup, rightGroup and groupObject must not be used. The immediate
    // form has the old group gone before the map builds new ones.
    DestroyImmediate(groupObject);
    if (map) map->CreateTileGroups(tiles);
    // Carries the old settings over to the new groups on both sides of the cut. A tile that ended
    // up without a group is skipped.
    for (TileScript* tile : {left, right}) {
        if (TileGroupScript* group = tile->GetTileGroup()) {
            group->GroundType = groundType;
            group->groundAudioMixer = mixer;
        }
    }
    Debug::Log("Destroy tilegroup " + oldName);
}
