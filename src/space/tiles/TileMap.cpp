/*
 * Checks a tile map as it is loaded, turns its loose tiles into floor, stair and climbable groups,
 * and saves and restores what play changes about them. The load check runs first, and the later
 * grid sums lean on the limits it enforces. Awake starts one pass over the cell array that makes a
 * group object under "Tiles" for each run it meets, then builds the walkable groups and the
 * connectors. A tile counts as ungrouped while its object is a direct child of "Tiles", so
 * parenthood is the state that the scan, Awake and Restore share. Restore moves tiles out of
 * groups whose names differ from the record, has the same scan regroup them, and then matches
 * groups to saved ones by their first and last index.
 */
#include "space/tiles/TileMap.h"

#include "core/audio/AudioManager.h"
#include "core/audio/FootstepGround.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataTileMap.h"
#include "save/SaveRecordValues.h"
#include "space/tiles/ClimbableGroupScript.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileGroupScript.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

HUSH_REGISTER_COMPONENT(TileMap);

namespace {

// Gives null both for an empty cell and for an object without a TileScript, so callers need a
// single test.
TileScript* TileOf(const Handle<GameObject>& cell)
{
    GameObject* o = cell.Get();
    return o ? o->GetComponent<TileScript>() : nullptr;
}

// NaN fails the first comparison. Infinity passes here, because its floor equals itself, and is
// caught by the kMaxSide comparison in CheckMap, which has to come before any cast to int.
bool IsWholePositive(float v) { return v >= 1.0f && std::floor(v) == v; }

std::string PairText(Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// Whether both sides are finite and within min..max.
bool InRange(Vector2 v, float min, float max)
{
    auto one = [&](float x) { return std::isfinite(x) && x >= min && x <= max; };
    return one(v.x) && one(v.y);
}

// The sizes a grid sum divides by or multiplies with.
void CheckCellSizes(const TileMap& map, ContentReport& report)
{
    if (!InRange(map.tileSize, TileMap::kMinTilePixels, TileMap::kMaxTilePixels))
        report.Error("tileSize", "each side must lie within " + std::to_string(static_cast<int>(TileMap::kMinTilePixels)) + ".." +
                                     std::to_string(static_cast<int>(TileMap::kMaxTilePixels)) + " pixels, got " +
                                     PairText(map.tileSize));
    const std::string coords = "must be finite, above 0 and at most " + std::to_string(static_cast<int>(TileMap::kMaxCoords)) +
                               " on each side, got ";
    // For float, min() is the smallest positive normal value, not the most negative one. As an
    // inclusive lower bound it refuses zero, negative sizes and values so small that dividing by
    // them could overflow.
    const float tiny = std::numeric_limits<float>::min();
    if (!InRange(map.tileSizeInCoords, tiny, TileMap::kMaxCoords))
        report.Error("tileSizeInCoords", coords + PairText(map.tileSizeInCoords));
    if (!InRange(map.halfTileSizeInCoords, tiny, TileMap::kMaxCoords))
        report.Error("halfTileSizeInCoords", coords + PairText(map.halfTileSizeInCoords));
    if (!InRange(map.mapSizeInCoordinates, tiny, TileMap::kMaxCoords))
        report.Error("mapSizeInCoordinates", coords + PairText(map.mapSizeInCoordinates));
}

// The load checks: the sizes within the limits, the array exactly W x H cells and every tile's
// index in it.
void CheckMap(const TileMap& map, ContentReport& report)
{
    CheckCellSizes(map, report);
    const std::string size = "[" + std::to_string(map.mapSize.x) + ", " + std::to_string(map.mapSize.y) + "]";
    // Width() and Height() cut the floats down to int, so a fraction has to be refused here: 48.5
    // would otherwise count as 48 columns. The early returns keep the later checks from working
    // with a meaningless cell count.
    if (!IsWholePositive(map.mapSize.x) || !IsWholePositive(map.mapSize.y)) {
        report.Error("mapSize", "must be whole numbers of at least 1, got " + size);
        return;
    }
    // Before any count: a side too large for an int would make even the sides meaningless.
    if (map.mapSize.x > static_cast<float>(TileMap::kMaxSide) || map.mapSize.y > static_cast<float>(TileMap::kMaxSide)) {
        report.Error("mapSize", "each side may have at most " + std::to_string(TileMap::kMaxSide) + " cells, got " + size);
        return;
    }
    const std::int64_t cells = map.CellCount();
    // The side limit alone is not enough: 4096 x 4096 is 16,777,216 cells. A map of 1000 x 1000 is
    // exactly at the limit and passes.
    if (cells > TileMap::kMaxCells) {
        report.Error("mapSize", "may have at most " + std::to_string(TileMap::kMaxCells) + " cells, got " +
                                    std::to_string(map.Width()) + " x " + std::to_string(map.Height()) + " = " +
                                    std::to_string(cells));
        return;
    }
    // No return follows this error, so the index checks below still run and a single load reports
    // the bad tiles as well.
    if (static_cast<std::int64_t>(map.tiles.size()) != cells) {
        report.Error("tiles", "the tile array holds " + std::to_string(map.tiles.size()) + " cells, but mapSize " +
                                  std::to_string(map.Width()) + " x " + std::to_string(map.Height()) + " needs " +
                                  std::to_string(cells));
    }
    // Valid indices end one below the count: a 48 x 30 map has 1440 cells and the range 0..1439.
    const std::string range = "0.." + std::to_string(cells - 1);
    for (std::size_t i = 0; i < map.tiles.size(); ++i) {
        const TileScript* tile = TileOf(map.tiles[i]);
        if (!tile) continue;
        const int index = tile->ResolvedIndex();
        if (index < 0 || index >= cells)
            report.Error("tiles[" + std::to_string(i) + "]", "tile '" + tile->gameObject()->Path() + "' has index " +
                                                                 std::to_string(index) + ", outside the map's " + range);
    }
    const GameObject* tilesObject = map.gameObject()->FindChild("Tiles");
    if (!tilesObject) return;
    // The array may not list every tile object, so the tiles below "Tiles" are checked too,
    // inactive and grouped ones included. Air tiles are exempt in this pass, though not in the
    // pass over the array.
    for (const TileScript* tile : tilesObject->GetComponentsInChildren<TileScript>(true)) {
        const int index = tile->ResolvedIndex();
        if (tile->type == TileScript::TileType::air) continue;
        if (index < 0 || index >= cells)
            report.Error("tiles", "tile '" + tile->gameObject()->Path() + "' has index " + std::to_string(index) +
                                      ", outside the map's " + range);
    }
}

} // namespace

// Binds each content name to its member and hooks CheckMap in as the validation. _tileListForSave
// and _tilemapGuide are left out because they are filled at run time. A member added to the class
// is not covered until it gets a line here.
void TileMap::Describe(FieldTable<TileMap>& t)
{
    t.Field("mapSize", &TileMap::mapSize);
    t.Field("mapSizeInInspector", &TileMap::mapSizeInInspector);
    t.Field("texture2D", &TileMap::texture2D);
    t.Field("textureCursor", &TileMap::textureCursor);
    t.Field("tileSize", &TileMap::tileSize);
    t.Field("tileSizeInCoords", &TileMap::tileSizeInCoords);
    t.Field("halfTileSizeInCoords", &TileMap::halfTileSizeInCoords);
    t.Field("mapSizeInCoordinates", &TileMap::mapSizeInCoordinates);
    t.Field("currentTileBrush", &TileMap::currentTileBrush);
    t.Field("tilesParent", &TileMap::tilesParent);
    t.Field("minX", &TileMap::minX);
    t.Field("minY", &TileMap::minY);
    t.Field("showGrid", &TileMap::showGrid);
    t.Field("tiles", &TileMap::tiles);
    t.Field("showTilesToggle", &TileMap::showTilesToggle);
    t.Field("showTilesInView", &TileMap::showTilesInView);
    t.Field("showBrush", &TileMap::showBrush);
    t.Field("adjust", &TileMap::adjust);
    t.Field("tilesZValue", &TileMap::tilesZValue);
    t.Validate(&CheckMap);
}

void TileMap::Awake()
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject) return;
    for (const auto& cell : tiles) {
        const GameObject* o = cell.Get();
        // A tile directly under "Tiles" belongs to no group yet. One such tile is enough to start
        // the scan, since the scan covers the whole array. With none, nothing is built here,
        // neither walkable groups nor connectors.
        if (o && o->parent() == tilesObject && o->GetComponent<TileScript>()) {
            CreateTileGroups();
            return;
        }
    }
}

GameObject* TileMap::getTileAtIndex(int index) const
{
    // The test must precede the cast: a negative index turned into size_t would become a huge
    // position.
    if (!IsInArray(index)) return nullptr;
    return tiles[static_cast<std::size_t>(index)].Get();
}

TileScript* TileMap::TileAt(int index) const
{
    GameObject* o = getTileAtIndex(index);
    return o ? o->GetComponent<TileScript>() : nullptr;
}

GameObject* TileMap::TilesParent()
{
    // The handle may already be set from the content. The search by name runs only while it is
    // empty, and its result is kept for later calls. Callers still have to expect null.
    if (!tilesParent) tilesParent = gameObject()->FindChild("Tiles");
    return tilesParent.Get();
}

::TileMapGuide* TileMap::TileMapGuide()
{
    if (!_tilemapGuide) _tilemapGuide = gameObject()->GetComponent<::TileMapGuide>();
    return _tilemapGuide.Get();
}

void TileMap::CreateTileGroups()
{
    Debug::Log("tiles " + std::to_string(tiles.size()));
    // A copy: the scan fills empty cells with nothing, but building groups must not see the array move.
    const std::vector<Handle<GameObject>> all = tiles;
    CreateTileGroups(all);
}

// Walks the cells in array order, which is row by row from the bottom, so the lowest step of a
// stair flight is met before the steps above it. The positions in tileArray must agree with those
// in tiles, because the climbable case and the stair builder read the live array.
void TileMap::CreateTileGroups(const std::vector<Handle<GameObject>>& tileArray)
{
    GameObject* tilesObject = TilesParent();
    const int w = Width();
    const int n = static_cast<int>(tileArray.size());
    int p = 0;
    while (p < n) {
        GameObject* o = tileArray[static_cast<std::size_t>(p)].Get();
        TileScript* tile = o ? o->GetComponent<TileScript>() : nullptr;
        // Grouped tiles are skipped because their parent is a group, not "Tiles". This also covers
        // tiles that a group built earlier in this same scan has taken as children.
        if (!tile || o->parent() != tilesObject) {
            ++p;
            continue;
        }
        if (tile->type == TileScript::TileType::ground) {
            std::vector<TileScript*> run;
            const int firstIndex = tile->ResolvedIndex();
            int q = p;
            while (q < n) {
                // A run ends before an empty cell, a tile of another type or a tile that already
                // has a group. The ending cell is not consumed, so the outer loop looks at it
                // next.
                TileScript* next = TileOf(tileArray[static_cast<std::size_t>(q)]);
                if (!next || next->type != TileScript::TileType::ground || next->GetTileGroup()) break;
                // A floor ends with its row: the first cell of the next row lies at the far side of the map.
                if (w > 0 && !run.empty() && next->ResolvedIndex() / w != firstIndex / w) break;
                run.push_back(next);
                ++q;
                // Tested after the push, so a tile with a right edge is still part of the floor it
                // closes. The next tile starts a floor of its own, even when it is a direct
                // neighbour.
                if (next->edgeSide == TileScript::EdgeSide::Right) break;
            }
            CreateGroundGroup(run);
            // q is the first cell that the run did not take, so there is no further step forward
            // here.
            p = q;
            continue;
        }
        // Read again from the live array, because p itself is passed on as the tile index. Stairs
        // instead pass the index the tile reports.
        const TileScript* cell = TileAt(p);
        if (cell && cell->type == TileScript::TileType::climbable && cell->gameObject()->parent() == tilesObject) {
            CreateDrainGroup(p);
        } else if (tile->type == TileScript::TileType::stairs) {
            CreateStairGroup(tile->ResolvedIndex());
        }
        ++p;
    }
    // Both steps wait until the loop is done, so that they work on all the groups this scan has
    // made and not on a half-built set.
    CreateWalkableGroups();
    UpdateConnectors();
}

GroundGroupScript* TileMap::CreateGroundGroup(const std::vector<TileScript*>& run)
{
    // An empty run has no front() to read the first index from.
    if (run.empty()) return nullptr;
    const int first = run.front()->ResolvedIndex();
    GameObject* object = GameObject::Create("GroundGroup_" + std::to_string(first), TilesParent());
    object->SetTag("Ground");
    auto* group = object->AddComponent<GroundGroupScript>();
    group->InitFromTiles(run, first);
    return group;
}

// Follows a flight upwards from its bottom step, one row up and one column to the side each time.
// With 48 columns and a first index of 100, the candidates are 149 (up and right) and 147 (up and
// left). The right side is tried first and wins if both hold a step. The direction found at the
// first step then applies to the whole flight.
void TileMap::CreateStairGroup(int firstIndex)
{
    const int w = Width();
    auto stepAt = [this](int index) -> TileStairs* {
        GameObject* o = getTileAtIndex(index);
        return o ? o->GetComponent<TileStairs>() : nullptr;
    };
    TileStairs* first = stepAt(firstIndex);
    if (!first) return;
    first->bottomStep = true;
    std::vector<TileStairs*> run;
    Vector3 sum;
    int xDir = 0;
    for (int index = firstIndex; TileStairs* step = stepAt(index); index += w + xDir) {
        run.push_back(step);
        if (xDir == 0) {
            if (stepAt(index + w + 1)) {
                xDir = 1;
            } else if (stepAt(index + w - 1)) {
                xDir = -1;
            } else {
                // A step with no step above on either diagonal is a flight of one: it keeps its
                // authored direction and is its own top.
                xDir = first->downToUpXDir;
                first->topStep = true;
            }
        }
        step->ChangeDownToUpXDir(xDir);
        sum += step->transform().position();
        // A flight climbs one row per step, so it cannot need more steps than there are rows. The
        // limit also ends a walk that stands still: with one column and xDir = -1, the index would
        // grow by 0 each time.
        if (run.size() > static_cast<std::size_t>(Height()) + 1) break;
    }
    // The run holds at least the first step, which was checked above, so back() and the division
    // by run.size() are both valid.
    run.back()->topStep = true;
    GameObject* object = GameObject::Create("StairGroup_" + std::to_string(firstIndex), TilesParent());
    // Puts the group at the mean position of its steps: steps at x = 1.2, 2.4 and 3.6 give 2.4.
    // This happens before the group receives the steps, since moving a parent later would carry
    // its children along.
    object->transform().SetPosition(sum * (1.0f / static_cast<float>(run.size())));
    auto* flight = object->AddComponent<StairGroupScript>();
    flight->InitFromTiles(run, firstIndex);
    // The place among the siblings is worked out from firstTileIndex, so this has to follow
    // InitFromTiles, which is handed the first index.
    SetSieblingIndexOnTileGroup(flight);
    // Built groups are usable at once: the path finder may ask before the flight's Start.
    flight->Init();
}

// Unlike floors and stairs, no run is collected here. The component gets the first index together
// with the cell array and the map size, and works from those.
void TileMap::CreateDrainGroup(int firstIndex)
{
    GameObject* object = GameObject::Create("DrainGroup_" + std::to_string(firstIndex), TilesParent());
    auto* ladder = object->AddComponent<ClimbableGroupScript>();
    ladder->CreateClimbableGroup(firstIndex, tiles, mapSize, TilesParent());
}

void TileMap::RemoveEmptyTileGroups()
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject) return;
    // The empty groups are listed first: outside a frame Destroy acts at once, and removing while
    // walking the children would skip the one after each removed group.
    std::vector<Handle<GameObject>> empty;
    for (int i = 0; i < tilesObject->childCount(); ++i) {
        GameObject* child = tilesObject->GetChild(i);
        if (child->GetComponent<TileGroupScript>() && child->childCount() == 0) empty.emplace_back(child);
    }
    for (const Handle<GameObject>& handle : empty) {
        GameObject* child = handle.Get();
        if (!child) continue;
        auto* group = child->GetComponent<TileGroupScript>();
        // Inside a frame the destroyed group stays around until the frame ends. With both indices
        // at -1 it no longer claims a range of real cells, so Restore does not match it to the
        // saved record of such a range.
        group->firstTileIndex = -1;
        group->lastTileIndex = -1;
        Destroy(child);
    }
}

void TileMap::UpdateConnectors()
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject) return;
    std::vector<Handle<TileGroupScript>> groups;
    for (int i = 0; i < tilesObject->childCount(); ++i) {
        GameObject* child = tilesObject->GetChild(i);
        auto* group = child->GetComponent<TileGroupScript>();
        // Groups without children are left out, which includes those already marked for
        // destruction but still present in this frame.
        if (group && child->childCount() > 0) groups.emplace_back(group);
    }
    for (auto& group : groups) {
        // Tested on each turn, so a group that has gone away while an earlier one was being
        // updated is skipped.
        if (!group) continue;
        group->UpdateGroupAfterRestructuring();
        group->FindConnectors();
    }
}

// Keeps the children of "Tiles" in descending order of index by moving the object in front of the
// first sibling with a lower key. With siblings 90, 60 and 20 and an own key of 40, two siblings
// are passed and the object goes to position 2. An equal key is passed too, so the object lands
// behind it. An object that is not a direct child, such as a grouped tile, is left alone.
void TileMap::PlaceAmongTiles(GameObject* object, int ownKey)
{
    GameObject* tilesObject = TilesParent();
    if (!tilesObject || object->parent() != tilesObject) return;
    int position = 0;
    for (int i = 0; i < tilesObject->childCount(); ++i) {
        GameObject* child = tilesObject->GetChild(i);
        // The object itself is not counted, so position is its place among the other children,
        // wherever it stood before.
        if (child == object) continue;
        // Children that are neither group nor tile keep the key -1, so anything with a real index
        // is placed ahead of them.
        int key = -1;
        if (const auto* group = child->GetComponent<TileGroupScript>()) key = group->firstTileIndex;
        else if (const auto* tile = child->GetComponent<TileScript>()) key = tile->ResolvedIndex();
        else Debug::Log("tile is either a tilegroup or a tile " + child->name());
        if (key < ownKey) {
            object->SetSiblingIndex(position);
            return;
        }
        ++position;
    }
    // No sibling has a lower key, so the object goes last. It is a child itself, so the count is
    // at least 1.
    object->SetSiblingIndex(tilesObject->childCount() - 1);
}

void TileMap::SetSieblingIndexOnTile(TileScript* tile)
{
    if (tile) PlaceAmongTiles(tile->gameObject(), tile->ResolvedIndex());
}

void TileMap::SetSieblingIndexOnTileGroup(TileGroupScript* tilegroup)
{
    if (tilegroup) PlaceAmongTiles(tilegroup->gameObject(), tilegroup->firstTileIndex);
}

// Reads the text between the first and second "_": "Tile_123_b" gives 123. A name without "_"
// gives -1 and writes no log line. "Tile_", "Tile_12a" and a number too large for an int give -1
// and are logged.
int TileMap::IndexFromName(std::string_view nameWithIndex)
{
    const auto cut = nameWithIndex.find('_');
    if (cut == std::string_view::npos) return -1;
    const std::string_view rest = nameWithIndex.substr(cut + 1);
    const std::string part(rest.substr(0, rest.find('_')));
    try {
        std::size_t used = 0;
        const int value = std::stoi(part, &used);
        // stoi stops quietly at the first character that is not a digit, so "12a" would pass as 12
        // without this comparison.
        if (used != part.size()) throw std::invalid_argument("trailing text");
        return value;
    } catch (const std::exception& e) {
        Debug::Log("IndexFromName " + std::string(nameWithIndex) + " " + e.what());
        return -1;
    }
}

// Touches only the object's name. The tile's tileIndex and its place in the array are not changed
// here, so a caller that moves a tile has to update those as well.
void TileMap::ChangeIndexInName(int newIndex, TileScript* tile)
{
    if (!tile) return;
    tile->gameObject()->SetName(TileScript::nameWithNewIndex(tile->gameObject()->name(), newIndex));
}

namespace {

// The tiles below "Tiles", inactive included, in ascending tile index.
std::vector<Handle<TileScript>> TilesForSave(GameObject* tilesObject)
{
    std::vector<TileScript*> found = tilesObject ? tilesObject->GetComponentsInChildren<TileScript>(true) : std::vector<TileScript*>{};
    // Save and Restore pair tiles with records by position, so the order must come out the same
    // both times. The stable sort keeps tiles that share an index in the order in which they were
    // found.
    std::stable_sort(found.begin(), found.end(), [](const TileScript* a, const TileScript* b) { return a->tileIndex < b->tileIndex; });
    return {found.begin(), found.end()};
}

std::vector<TileGroupScript*> ActiveGroups(GameObject* tilesObject)
{
    return tilesObject ? tilesObject->GetComponentsInChildren<TileGroupScript>(false) : std::vector<TileGroupScript*>{};
}

SaveDataTileGroup GroupRecord(const TileGroupScript& group)
{
    return SaveDataTileGroup{group.gameObject()->name(), group.firstTileIndex, group.lastTileIndex, group.GroundType,
                             group.groundAudioMixer};
}

// The saved footstep mixer group back on a tile group. The group keeps its own when that is the
// saved one; otherwise it takes the first group of the level's footstep mixer whose path holds the
// saved group's name, or the level's footstep group itself for "Master" (and when nothing matches
// and it has none of its own). Only groups of the mixers already loaded are looked at.
void RestoreGroundMixer(TileGroupScript& group, TileMap& map, const std::string& saved)
{
    // Works from the strictest match to the loosest and leaves as soon as the group already has
    // the right mixer.
    if (group.groundAudioMixer == saved) return;
    AudioSystem* audio = AudioSystem::Current();
    const std::size_t hash = saved.find('#');
    // A saved name has the form file#path or is a bare name. Only the part after "#" is compared,
    // so the same group still matches when the file part differs.
    const std::string name = hash == std::string::npos ? saved : saved.substr(hash + 1);
    AudioMixerGroup* own = audio ? audio->FindGroup(group.groundAudioMixer) : nullptr;
    // The texts differ, but the group's current mixer may still resolve to the saved name or path,
    // and then nothing needs to change.
    if (own && (own->name() == name || own->path() == name)) return;
    ::GameLayer* layer = map.gameObject()->GetComponentInParent<::GameLayer>(true);
    ::LevelManager* level = layer ? layer->LevelManager() : nullptr;
    const AudioManager* manager = level ? level->gameObject()->GetComponent<AudioManager>() : nullptr;
    const std::string footsteps = manager ? manager->footStepsMixer : std::string();
    AudioMixerGroup* footstepGroup = audio ? audio->FindGroup(footsteps) : nullptr;
    AudioMixer* mixer = footstepGroup ? footstepGroup->audioMixer() : nullptr;
    const std::vector<AudioMixerGroup*> matches = mixer && !name.empty() ? mixer->FindMatchingGroups(name) : std::vector<AudioMixerGroup*>{};
    // "Master" is excluded because it stands for the level's footstep group, not for a group found
    // by that name.
    if (!matches.empty() && name != "Master" && matches.front() != footstepGroup) {
        const std::string& file = mixer->contentPath();
        group.groundAudioMixer = file.empty() ? matches.front()->path() : file + "#" + matches.front()->path();
    } else if (name == "Master" || !own || !matches.empty()) {
        group.groundAudioMixer = footsteps;
    }
}

} // namespace

void TileMap::Save(SaveDataTileMap& record)
{
    GameObject* tilesObject = TilesParent();
    SetTileListForSave(TilesForSave(tilesObject));
    record.savedTiles.clear();
    for (const Handle<TileScript>& handle : TileListForSave()) {
        TileScript* tile = handle.Get();
        // Restore filters its list in the same way. Both filters must stay alike, or the records
        // and tiles would no longer line up.
        if (!tile || tile->type == TileScript::TileType::air) continue;
        TileGroupScript* group = tile->GetTileGroup();
        // A tile without a group is saved with an empty group name.
        record.savedTiles.push_back(SaveDataTileScript{static_cast<int>(tile->edgeSide), group ? group->gameObject()->name() : std::string(),
                                                       tile->tileIndex, tile->gameObject()->name()});
    }
    record.savedTileGroups.clear();
    for (TileGroupScript* group : ActiveGroups(tilesObject)) record.savedTileGroups.push_back(GroupRecord(*group));
}

void TileMap::Restore(const SaveDataTileMap& record)
{
    GameObject* tilesObject = TilesParent();
    SetTileListForSave(TilesForSave(tilesObject));
    std::vector<TileScript*> saveable;
    for (const Handle<TileScript>& handle : TileListForSave())
        if (TileScript* tile = handle.Get(); tile && tile->type != TileScript::TileType::air) saveable.push_back(tile);
    // The flags live in the engine's services, not in this map, and nothing here resets them. A
    // flag that is already set when Restore starts therefore triggers the rebuild even if this
    // record changes nothing.
    SaveDataTileMapFlags& flags = Engine::Current()->services().Get<SaveDataTileMapFlags>();
    // Records are matched to tiles purely by position, so with a different count each record could
    // land on the wrong tile. In that case the tiles are left as they are, while the groups below
    // are still restored.
    if (SaveRecordValues::SameCount(record.savedTiles.size(), saveable.size(), "savedTiles")) {
        for (std::size_t i = 0; i < saveable.size(); ++i) {
            TileScript* tile = saveable[i];
            const SaveDataTileScript& saved = record.savedTiles[i];
            // The saved number is checked before the cast, since a damaged record could hold a
            // value that no EdgeSide has. None + 1 is passed as the number of sides.
            if (static_cast<int>(tile->edgeSide) != saved.edgeSide &&
                SaveRecordValues::InRange(saved.edgeSide, static_cast<int>(TileScript::EdgeSide::None) + 1, saved.savedName + " edgeSide")) {
                tile->edgeSide = static_cast<TileScript::EdgeSide>(saved.edgeSide);
                flags.edgesChanged = true;
            }
            TileGroupScript* group = tile->GetTileGroup();
            if (group && group->gameObject()->name() != saved.tileGroupName) {
                // Moving the tile up to its group's parent makes it ungrouped, which is what lets
                // the scan below pick it up again. A tile that has no group now stays where it is,
                // whatever name was saved.
                tile->gameObject()->SetParent(group->gameObject()->parent(), true);
                flags.tilegroupChanged = true;
            }
        }
    }
    // Changed membership takes priority over changed edges, because the scan finishes with the
    // walkable groups and the connectors anyway. Groups that lost their last tile are removed
    // before new ones are built.
    if (flags.tilegroupChanged) {
        RemoveEmptyTileGroups();
        CreateTileGroups();
    } else if (flags.edgesChanged) {
        UpdateConnectors();
        CreateWalkableGroups();
    }
    // Collected only after the rebuild, which may have added and removed groups; pointers taken
    // earlier could be stale.
    const std::vector<TileGroupScript*> groups = ActiveGroups(tilesObject);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TileGroupScript* group = groups[i];
        const SaveDataTileGroup* saved = i < record.savedTileGroups.size() ? &record.savedTileGroups[i] : nullptr;
        // The record at the same position is tried first. If its range differs, say 10..14 saved
        // against 20..24 here, all the records are searched for one with the same first and last
        // index.
        if (!saved || saved->firstIndex != group->firstTileIndex || saved->lastTileIndex != group->lastTileIndex) {
            saved = nullptr;
            for (const SaveDataTileGroup& other : record.savedTileGroups)
                if (other.firstIndex == group->firstTileIndex && other.lastTileIndex == group->lastTileIndex) {
                    saved = &other;
                    break;
                }
        }
        // A group whose range is in no record, for example one that was split differently, keeps
        // its present ground kind and mixer.
        if (!saved) {
            Console::Log("Save", "Did not Find a saved tilegroup for " + group->gameObject()->name());
            continue;
        }
        // An out-of-range ground kind is not applied, but the mixer on the next line is restored
        // regardless.
        if (SaveRecordValues::InRange(saved->groundType, static_cast<int>(::GroundType::NumberOfTypes), saved->savedName + " groundType"))
            group->GroundType = saved->groundType;
        RestoreGroundMixer(*group, *this, saved->audioMixerName);
    }
}
