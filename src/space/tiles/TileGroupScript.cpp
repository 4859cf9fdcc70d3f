/*
 * Gives runs of tiles a shared extent, layer range and set of links, so movement can work with
 * whole floors, flights and ladders. A floor is built by InitFromTiles, which sets its indexes,
 * placement and bounds; Start later passes the layer range on to the tiles. FindConnectors reads
 * the map cells around a floor and stores the flights and ladders found there, and the stair
 * searches then walk those stored links without looking at the map. The links must therefore be
 * rebuilt with UpdateConnectors after tiles change. Map and guide are reached through the group's
 * grandparent, so a group must be in place under the map before it uses them.
 */
#include "space/tiles/TileGroupScript.h"

#include "core/audio/FootstepManager.h"

#include "core/audio/AudioManager.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/level/LevelManager.h"
#include "core/shared/Shared.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"
#include "space/tiles/WalkableGroup.h"

#include <algorithm>

HUSH_REGISTER_COMPONENT(TileGroupScript);
HUSH_REGISTER_COMPONENT(GroundGroupScript);

namespace {

// The tile on a cell of the map's array, without making air tiles; none for an empty cell or off the array.
TileScript* StoredTile(TileMap* map, int index)
{
    return map ? map->TileAt(index) : nullptr;
}

// The object of the group's map: a group sits under "Tiles", which sits under "Tilemap".
GameObject* MapObject(const GameObject& group)
{
    GameObject* tiles = group.parent();
    return tiles ? tiles->parent() : nullptr;
}

// Places t so that its world x, y become (x, y) and its local z becomes 0, children kept in place.
void PlaceGroupKeepingChildren(Transform& t, float x, float y)
{
    Vector3 local{x, y, 0.0f};
    if (Transform* parent = t.parent()) {
        // The parent's own z is passed in so that the point lies level with the parent before it
        // is converted; the local z is then forced to 0.
        local = parent->InverseTransformPoint(Vector3(x, y, parent->position().z));
        local.z = 0.0f;
    }
    Shared::ChangeLocalPositionKeepChildrensWPosition(&t, local);
}

} // namespace

// Only narrows: with a group range of 0 to 2, a tile set to -1 to 5 becomes 0 to 2, while one set
// to 1 to 1 stays as it is. Tiles inactive at this moment keep their own range. StartSubClass
// comes last, so a kind's start step sees the finished ranges and mixer.
void TileGroupScript::Start()
{
    for (TileScript* tile : GetActiveTiles()) {
        if (tile->minTileLayer < minTileLayer) tile->minTileLayer = minTileLayer;
        if (tile->maxTileLayer > maxTileLayer) tile->maxTileLayer = maxTileLayer;
    }
    // A mixer name set beforehand is kept. If the layer, level or audio manager can't be found,
    // the name stays empty.
    if (groundAudioMixer.empty()) {
        GameLayer* layer = gameObject()->GetComponentInParent<GameLayer>(true);
        ::LevelManager* level = layer ? layer->LevelManager() : nullptr;
        if (const AudioManager* audio = level ? level->gameObject()->GetComponent<AudioManager>() : nullptr)
            groundAudioMixer = audio->footStepsMixer;
    }
    StartSubClass();
}

// Both ends are included, and a last index below the first gives an empty list.
std::vector<int> TileGroupScript::GetArrayOfIndexes() const
{
    std::vector<int> out;
    for (int i = firstTileIndex; i <= lastTileIndex; ++i) out.push_back(i);
    return out;
}

// Half a tile in from the edge of the bounds is the centre of the end tile. With centre x 6,
// extent 1.8 and half a tile of 0.6, this asks for the tile at x 7.2, and GetLeftEndTile for the
// one at 4.8. The result depends on up-to-date bounds.
TileScript* TileGroupScript::GetRightEndTile(const TileScript* rowTile)
{
    ::TileMapGuide* guide = TileMapGuide();
    if (!guide || !rowTile) return nullptr;
    const float x = bounds.center.x + bounds.extents.x - Shared::halfTileSize;
    return guide->GetTileAtPosition(Vector3(x, rowTile->transform().position().y, 0.0f));
}

TileScript* TileGroupScript::GetLeftEndTile(const TileScript* rowTile)
{
    ::TileMapGuide* guide = TileMapGuide();
    if (!guide || !rowTile) return nullptr;
    const float x = bounds.center.x - bounds.extents.x + Shared::halfTileSize;
    return guide->GetTileAtPosition(Vector3(x, rowTile->transform().position().y, 0.0f));
}

void TileGroupScript::FlashOutlinesForWholeGroup()
{
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* tile = gameObject()->GetChild(i)->GetComponent<TileScript>()) tile->FlashOutlineAfterStart();
}

// An xDir of 0 is never a border. On a floor from 10 to 14, tile 10 is a border for -1 but not for
// 1; on a floor of one tile, that tile is a border both ways.
bool TileGroupScript::IsAtHorizontalGroupBorder(int tileIndex, int xDir) const
{
    return (xDir < 0 && tileIndex == firstTileIndex) || (xDir > 0 && tileIndex == lastTileIndex);
}

::TileMap* TileGroupScript::TileMap()
{
    // Looked up on first use and then cached. A failed lookup is not remembered, so a call made
    // before the group is under the map does no lasting harm and the next call tries again.
    if (!tileMap)
        if (GameObject* map = MapObject(*gameObject())) tileMap = map->GetComponent<::TileMap>();
    return tileMap.Get();
}

::TileMapGuide* TileGroupScript::TileMapGuide()
{
    if (!tileMapGuide)
        if (GameObject* map = MapObject(*gameObject())) tileMapGuide = map->GetComponent<::TileMapGuide>();
    return tileMapGuide.Get();
}

// Reads the map cell by index, so unlike the overload taking a row tile it does not depend on the
// bounds.
TileScript* TileGroupScript::GetLeftEndTile() { return StoredTile(TileMap(), firstTileIndex); }

TileScript* TileGroupScript::GetRightEndTile() { return StoredTile(TileMap(), lastTileIndex); }

std::vector<GameObject*> TileGroupScript::GetTileGameObjects() const
{
    std::vector<GameObject*> out;
    for (TileScript* tile : GetActiveTiles()) out.push_back(tile->gameObject());
    return out;
}

// A child must be active in the hierarchy, so a group below a switched-off parent yields an empty
// list.
std::vector<TileScript*> TileGroupScript::GetActiveTiles() const
{
    std::vector<TileScript*> out;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (auto* tile = child->GetComponent<TileScript>()) out.push_back(tile);
    }
    return out;
}

// The link is one-way: tileGroup does not get this group in return, so each side has to find its
// own connectors.
void TileGroupScript::AddTileGroupAsConnector(TileGroupScript* tileGroup)
{
    if (!tileGroup || tileGroup == this || HasConnector(tileGroup)) return;
    connectors.emplace_back(tileGroup);
}

// Compares the pointers the handles give now, so a null argument matches an entry whose group is
// gone. AddTileGroupAsConnector tests for null before asking.
bool TileGroupScript::HasConnector(const TileGroupScript* tileGroup) const
{
    return std::any_of(connectors.begin(), connectors.end(),
                       [tileGroup](const Handle<TileGroupScript>& c) { return c.Get() == tileGroup; });
}

// Needs connectors on both sides: this group must list the flight, and the flight must list the
// goal. The first match in list order is returned, not the nearest.
StairGroupScript* TileGroupScript::FindStairsToGround(const TileGroupScript* mcGroundGround)
{
    if (mcGroundGround == this) return nullptr;
    for (const auto& c : connectors) {
        auto* flight = dynamic_cast<StairGroupScript*>(c.Get());
        if (flight && flight->HasConnector(mcGroundGround)) return flight;
    }
    return nullptr;
}

Vector2 TileGroupScript::GetLeftWalkableEndGoal()
{
    if (walkableGroup) return walkableGroup->GetLeftGoal();
    return {bounds.center.x - bounds.extents.x + Shared::halfTileSize, bounds.center.y};
}

Vector2 TileGroupScript::GetRightWalkableEndGoal()
{
    if (walkableGroup) return walkableGroup->GetRightGoal();
    return {bounds.center.x + bounds.extents.x - Shared::halfTileSize, bounds.center.y};
}

void TileGroupScript::CalcPositionForHorizontalGroup(Vector3 firstTilePos, Vector3 lastTilePos)
{
    const Vector3 p = GetPositionFromTiles(firstTilePos, lastTilePos);
    PlaceGroupKeepingChildren(transform(), p.x, p.y);
}

Vector3 TileGroupScript::GetPositionFromTiles(Vector3 firstTilePos, Vector3 lastTilePos)
{
    return {firstTilePos.x + (lastTilePos.x - firstTilePos.x) / 2.0f, firstTilePos.y, 0.0f};
}

// Call it after the group has been placed, because the centre is read from the group's position.
// Five tiles 1.2 wide give an x extent of 3.0.
void TileGroupScript::CalcBoundsForHorizontalGroup(int numTiles)
{
    const Vector2 size = TileSizeInCoords();
    bounds.center = transform().position();
    bounds.extents = {size.x * static_cast<float>(numTiles) * 0.5f, size.y * 0.5f, 0.0f};
}

AudioSource* TileGroupScript::GetGroupSound() const { return gameObject()->GetComponent<AudioSource>(); }

Vector2 TileGroupScript::TileSizeInCoords()
{
    if (::TileMap* map = TileMap()) return map->tileSizeInCoords;
    return {Shared::tileSize, Shared::tileSize};
}

void GroundGroupScript::Describe(FieldTable<GroundGroupScript>& t) { TileGroupScript::Describe(t); }

// Expects the tiles in ascending index order, since the first and last entries supply the range
// and the placement. The group must already sit under the map; otherwise edges, sibling order and
// depth are left unset. An empty array changes nothing, not even the tag.
void GroundGroupScript::InitFromTiles(const std::vector<TileScript*>& groundArray, int)
{
    if (groundArray.empty()) return;
    TileScript* first = groundArray.front();
    TileScript* last = groundArray.back();
    gameObject()->SetTag("Ground");
    firstTileIndex = first->ResolvedIndex();
    lastTileIndex = last->ResolvedIndex();
    if (::TileMapGuide* guide = TileMapGuide()) {
        // An end with no tile beside it is marked closed, and FindConnectors then skips that side.
        // Without the mark, a floor starting at index 20 on a map 10 wide would look at cell 19,
        // which is the far end of the row below.
        if (!guide->GetTileAtIndex(firstTileIndex, Vector2(-1.0f, 0.0f))) first->edgeSide = TileScript::EdgeSide::Left;
        if (!guide->GetTileAtIndex(lastTileIndex, Vector2(1.0f, 0.0f))) last->edgeSide = TileScript::EdgeSide::Right;
    }
    PlaceOverTiles(first->transform().position(), last->transform().position(), groundArray.size());
    // The z is zeroed after the change of parent because local z is measured from the new parent.
    for (TileScript* tile : groundArray) {
        tile->gameObject()->SetParent(gameObject(), true);
        Shared::LocalZToZero(&tile->transform());
    }
    minTileLayer = 0;
    maxTileLayer = 2;
    if (::TileMap* map = TileMap()) {
        map->SetSieblingIndexOnTileGroup(this);
        if (GameLayer* layer = map->GameLayer())
            layer->SetZInGameLayer(&transform(), static_cast<int>(ZKeyinGameLayer::Icons));
    }
}

// The indexes are searched for their lowest and highest values, but placement takes the first and
// last active child, so the children must stay in ascending order. The bounds width comes from the
// tile count and fits only a run without gaps. Connectors are not touched here.
void GroundGroupScript::UpdateGroupAfterRestructuring()
{
    const std::vector<TileScript*> considered = GetActiveTiles();
    if (considered.empty()) return;
    int lo = considered.front()->ResolvedIndex();
    int hi = lo;
    for (const TileScript* tile : considered) {
        lo = std::min(lo, tile->ResolvedIndex());
        hi = std::max(hi, tile->ResolvedIndex());
    }
    firstTileIndex = lo;
    lastTileIndex = hi;
    PlaceOverTiles(considered.front()->transform().position(), considered.back()->transform().position(),
                   considered.size());
}

// The group is moved first because the centre x is read back from its position. The centre's y and
// z come from the first tile, not from the group. Five tiles 1.2 wide from x 0 to 4.8 give centre
// 2.4 and extent 3.0, so the bounds run from -0.6 to 5.4.
void GroundGroupScript::PlaceOverTiles(Vector3 firstPos, Vector3 lastPos, std::size_t numTiles)
{
    CalcPositionForHorizontalGroup(firstPos, lastPos);
    const Vector2 size = TileSizeInCoords();
    bounds.extents = {size.x * static_cast<float>(numTiles) * 0.5f, size.y * 0.5f, 0.0f};
    bounds.center = {transform().position().x, firstPos.y, firstPos.z};
}

// Only stairs and climbable tiles count, so a neighbouring floor is never linked from here. Empty
// cells and indexes off the map are ignored.
void GroundGroupScript::LookAtCell(int index)
{
    const TileScript* tile = StoredTile(TileMap(), index);
    if (!tile) return;
    if (tile->type != TileScript::TileType::stairs && tile->type != TileScript::TileType::climbable) return;
    if (TileGroupScript* group = tile->GetTileGroup()) AddTileGroupAsConnector(group);
}

// The counterpart of the flight's own search: a flight going up has its bottom step one row above
// the floor, and one going down has its top step beside the floor's end. For a floor from 12 to 15
// on a map 10 wide, the cells read are 22 to 25 above it, then 21, 1 and 11 on the left and 26, 6
// and 16 on the right. Inactive child tiles are included.
void GroundGroupScript::FindConnectors()
{
    connectors.clear();
    ::TileMap* map = TileMap();
    if (!map) return;
    const int w = map->Width();
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (const auto* tile = gameObject()->GetChild(i)->GetComponent<TileScript>()) LookAtCell(tile->ResolvedIndex() + w);
    const TileScript* left = GetLeftEndTile();
    // An end without a stored tile counts as open.
    if (!left || left->edgeSide != TileScript::EdgeSide::Left) {
        const int beside = firstTileIndex - 1;
        LookAtCell(beside + w);
        LookAtCell(beside - w);
        LookAtCell(beside);
    }
    const TileScript* right = GetRightEndTile();
    if (!right || right->edgeSide != TileScript::EdgeSide::Right) {
        const int beside = lastTileIndex + 1;
        LookAtCell(beside + w);
        LookAtCell(beside - w);
        LookAtCell(beside);
    }
}

void GroundGroupScript::UpdateConnectors()
{
    connectors.clear();
    FindConnectors();
}

// Works on stored connectors only, so the floors and flights must have found theirs first. Flights
// come back in the order the walk meets them.
std::vector<StairGroupScript*> GroundGroupScript::FindStairsConnectedToFloor()
{
    std::vector<StairGroupScript*> result;
    std::vector<GroundGroupScript*> visited;
    VisitFloor(this, result, visited);
    return result;
}

// A depth-first walk. The two lists are shared by all nested calls: visited stops floors that link
// back to each other from recursing forever, and result keeps a flight from being added twice.
void GroundGroupScript::VisitFloor(GroundGroupScript* floor, std::vector<StairGroupScript*>& result,
                                   std::vector<GroundGroupScript*>& visited)
{
    visited.push_back(floor);
    if (floor->connectors.empty()) return;
    auto seen = [&visited](const GroundGroupScript* g) {
        return std::find(visited.begin(), visited.end(), g) != visited.end();
    };
    const float floorY = floor->transform().position().y;
    // Copies: a visit never changes connectors, but handles are cheap and this keeps the walk simple.
    const std::vector<Handle<TileGroupScript>> list = floor->connectors;
    for (const auto& c : list) {
        auto* flight = dynamic_cast<StairGroupScript*>(c.Get());
        if (!flight || !flight->gameObject()->activeInHierarchy()) continue;
        // The floors of a listed flight were already looked at when it was added.
        if (std::find(result.begin(), result.end(), flight) != result.end()) continue;
        result.push_back(flight);
        for (const auto& fc : flight->connectors) {
            auto* next = dynamic_cast<GroundGroupScript*>(fc.Get());
            // A flight links an upper and a lower floor; the height test keeps the walk on the
            // current storey. The comparison is exact, so floors must have identical y values to
            // count as level.
            if (next && !seen(next) && next->transform().position().y == floorY) VisitFloor(next, result, visited);
        }
    }
    // Floors listed directly as connectors are followed without a height test, after the flights.
    for (const auto& c : list) {
        auto* next = dynamic_cast<GroundGroupScript*>(c.Get());
        if (next && !seen(next)) VisitFloor(next, result, visited);
    }
}

// Takes the first flight in list order, even an inactive one, unlike FindStairsConnectedToFloor.
StairGroupScript* GroundGroupScript::FindConnectingStairs()
{
    for (const auto& c : connectors)
        if (auto* flight = dynamic_cast<StairGroupScript*>(c.Get())) return flight;
    return nullptr;
}

void TileGroupScript::AfterSwitchedOn(GameObject& switched, bool&)
{
    // Only a switched object that is the group itself counts, not one that holds groups.
    if (&switched != gameObject()) return;
    // Without a current level or a heroine there is nobody to refresh, and the call does nothing.
    LevelContext* context = LevelContext::Current();
    if (ILayerHeroine* heroine = context ? context->Heroine<ILayerHeroine>() : nullptr) heroine->RefreshDirectionsForNewTiles();
}

void TileGroupScript::ChangeGroundType(const std::string& groundType)
{
    GroundType = static_cast<int>(FootstepManager::FindGroundTypeFromString(groundType));
}
