/*
 * Ties a diagonal run of step tiles into one flight that movement can ask for its ends, its entry
 * points and the floors it joins. InitFromTiles adopts the steps and sets the index range, Init
 * rereads the children to derive direction, bounds and start x values, and FindConnectors looks up
 * the groups around both ends. The position queries go through TopStep and BottomStep and return a
 * fallback while the step they need is unknown. GroundsContainingXValue reads the connectors
 * instead, so it finds nothing until FindConnectors has run.
 */
#include "space/tiles/StairGroupScript.h"

#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"
#include "space/tiles/WalkableGroup.h"

HUSH_REGISTER_COMPONENT(StairGroupScript);

void StairGroupScript::Describe(FieldTable<StairGroupScript>& t)
{
    TileGroupScript::Describe(t);
    t.Field("hasRailings", &StairGroupScript::hasRailings);
    t.Field("xDirDownUp", &StairGroupScript::xDirDownUp);
    t.Field("canPassBottom", &StairGroupScript::canPassBottom);
    t.Field("mcStartXTop", &StairGroupScript::mcStartXTop);
    t.Field("mcStartXBottom", &StairGroupScript::mcStartXBottom);
    t.Field("topSteps", &StairGroupScript::topSteps);
    t.Field("bottomSteps", &StairGroupScript::bottomSteps);
    t.Field("topLeftConnector", &StairGroupScript::topLeftConnector);
    t.Field("topRightConnector", &StairGroupScript::topRightConnector);
    t.Field("bottomLeftConnector", &StairGroupScript::bottomLeftConnector);
    t.Field("bottomRightConnector", &StairGroupScript::bottomRightConnector);
}

TileStairs* StairGroupScript::TopStep() const { return topSteps ? topSteps->GetComponent<TileStairs>() : nullptr; }

TileStairs* StairGroupScript::BottomStep() const
{
    return bottomSteps ? bottomSteps->GetComponent<TileStairs>() : nullptr;
}

// A diagonal flight has one step per row, so the end tile of a row is the step itself. Only the
// two end rows are answered; a row in the middle of the flight gives null. The top step is tested
// first, so it wins if both ends share a row.
TileScript* StairGroupScript::GetRightEndTile(const TileScript* rowTile)
{
    ::TileMapGuide* guide = TileMapGuide();
    TileStairs* top = TopStep();
    TileStairs* bottom = BottomStep();
    if (!guide || !rowTile) return nullptr;
    const int row = rowTile->ResolvedIndex();
    if (top && guide->IsIndexesInSameRow(row, top->ResolvedIndex())) return top;
    if (bottom && guide->IsIndexesInSameRow(row, bottom->ResolvedIndex())) return bottom;
    return nullptr;
}

TileScript* StairGroupScript::GetLeftEndTile(const TileScript* rowTile) { return GetRightEndTile(rowTile); }

// Needs the bottomStep and topStep flags already set on the tiles. The first flagged bottom step
// is kept, while a later flagged top step replaces an earlier one. Without a top step
// lastTileIndex keeps its old value. Direction, bounds and start x values are left to Init.
void StairGroupScript::InitFromTiles(const std::vector<TileStairs*>& tileArray, int id)
{
    gameObject()->SetTag("Stairs");
    firstTileIndex = id;
    for (TileStairs* step : tileArray) {
        step->gameObject()->SetParent(gameObject(), true);
        if (step->bottomStep && !bottomSteps) bottomSteps = step->gameObject();
        if (step->topStep) topSteps = step->gameObject();
    }
    if (TileStairs* top = TopStep()) lastTileIndex = top->ResolvedIndex();
}

// Finds the ends again from the children, inactive ones included, so handles left from an earlier
// run don't matter. For both ends the first flagged child wins.
void StairGroupScript::Init()
{
    topSteps.Reset();
    bottomSteps.Reset();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        const auto* step = child->GetComponent<TileStairs>();
        if (!step) continue;
        if (step->bottomStep && !bottomSteps) bottomSteps = child;
        if (step->topStep && !topSteps) topSteps = child;
    }
    TileStairs* top = TopStep();
    TileStairs* bottom = BottomStep();
    // The log names one missing end, the top if both are absent. Direction, bounds and start x
    // values keep their previous values, but topSteps and bottomSteps have already been replaced
    // above.
    if (!top || !bottom) {
        Console::LogWarning("Path", "StairGroup " + name() + " has no " + (top ? "bottom" : "top") + " step");
        return;
    }
    xDirDownUp = top->downToUpXDir;
    const Vector3 topPos = top->transform().position();
    const Vector3 bottomPos = bottom->transform().position();
    // The top step is the right end only when the flight rises to the right. With the bottom step
    // at (0, 0), the top step at (2.4, 2.4), direction 1 and half a tile of 0.6, lo is (-0.6,
    // -0.6) and hi is (3.0, 3.0), which gives centre (1.2, 1.2) and extents (1.8, 1.8).
    const Vector3 rightmost = xDirDownUp == 1 ? topPos : bottomPos;
    const Vector3 leftmost = xDirDownUp == 1 ? bottomPos : topPos;
    const float half = Shared::halfTileSize;
    const Vector3 lo{leftmost.x - half, bottomPos.y - half, bottomPos.z};
    const Vector3 hi{rightmost.x + half, topPos.y + half, rightmost.z};
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
    const float halfX = TileSizeInCoords().x * 0.5f;
    // Both values lie on the outer side edge of their step. With tiles 1.2 wide, a top step at x
    // 2.4 and a bottom step at x 0, direction 1 gives 3.0 and -0.6; the sign of xDirDownUp mirrors
    // this for a flight rising to the left.
    mcStartXTop = topPos.x + halfX * static_cast<float>(xDirDownUp);
    mcStartXBottom = bottomPos.x - halfX * static_cast<float>(xDirDownUp);
}

float StairGroupScript::TopYPos()
{
    const TileStairs* top = TopStep();
    return (top ? top->transform().position().y : 0.0f) + Shared::halfTileSize;
}

float StairGroupScript::endYPos(int yDir)
{
    if (yDir == 1) return TopYPos();
    const TileStairs* bottom = BottomStep();
    return (bottom ? bottom->transform().position().y : 0.0f) - Shared::halfTileSize;
}

// yDir is the direction of travel, so going up starts at the bottom step and going down at the top
// step. For a flight rising right with its bottom step at (0, 0), going up starts at (-0.6, -0.6).
// A missing step gives (0, 0), which callers can't tell from a real point there.
Vector2 StairGroupScript::StairsStartPoint(int yDir)
{
    const float half = Shared::halfTileSize;
    if (yDir > 0) {
        const TileStairs* bottom = BottomStep();
        if (!bottom) return {};
        const Vector3 p = bottom->transform().position();
        return xDirDownUp == 1 ? Vector2(p.x - half, p.y - half) : Vector2(p.x + half, p.y - half);
    }
    if (yDir < 0) {
        const TileStairs* top = TopStep();
        if (!top) return {};
        const Vector3 p = top->transform().position();
        return xDirDownUp == 1 ? Vector2(p.x + half, p.y + half) : Vector2(p.x - half, p.y + half);
    }
    return {};
}

Vector2 StairGroupScript::MCStopPoint(MoveDirection dir)
{
    ::TileMapGuide* guide = TileMapGuide();
    const TileStairs* top = TopStep();
    const TileStairs* bottom = BottomStep();
    const TileStairs* from = nullptr;
    Vector2 offset;
    // The row offsets match the cells FindConnectors reads. The upper floor lies in the top step's
    // own row, so the free cell over it is one row up; the lower floor lies one row below the
    // bottom step, so the cell over it is in the bottom step's row.
    switch (dir) {
    case MoveDirection::SlopeUpLeft: from = top; offset = {-1.0f, 1.0f}; break;
    case MoveDirection::SlopeUpRight: from = top; offset = {1.0f, 1.0f}; break;
    case MoveDirection::SlopeDownLeft: from = bottom; offset = {-1.0f, 0.0f}; break;
    case MoveDirection::SlopeDownRight: from = bottom; offset = {1.0f, 0.0f}; break;
    default:
        Console::LogWarning("Path", "Not a Stair direction " + MoveDirectionName(dir));
        return {};
    }
    if (!guide || !from) return {};
    const GameObject* cell = guide->GetTileGameObjecAtIndex(from->ResolvedIndex(), offset);
    return cell ? cell->transform().position().xy() : Vector2();
}

// Clears the old links before checking for a map and both ends, so a flight lacking any of them
// ends with no connectors. Indexes grow by the map width per row upward: with width 10, top step
// 34 and bottom step 12, the cells read are 33, 35, 1 and 3.
void StairGroupScript::FindConnectors()
{
    connectors.clear();
    topLeftConnector.Reset();
    topRightConnector.Reset();
    bottomLeftConnector.Reset();
    bottomRightConnector.Reset();
    ::TileMap* map = TileMap();
    TileStairs* top = TopStep();
    TileStairs* bottom = BottomStep();
    if (!map || !top || !bottom) return;
    const int w = map->Width();
    const int t = top->ResolvedIndex();
    const int b = bottom->ResolvedIndex();
    // Reads the stored cells: an empty cell and an air tile both give no connector.
    auto connect = [&](int index, Handle<TileGroupScript>& field) {
        const TileScript* tile = map->TileAt(index);
        if (!tile || tile->type == TileScript::TileType::air) return;
        TileGroupScript* group = tile->GetTileGroup();
        // The field is set even when the group is already listed, so one group can fill several
        // fields but appears once in connectors.
        field = group;
        if (group) AddTileGroupAsConnector(group);
    };
    // A closed edge on the top step means that side is not looked up. The bottom end has no such
    // test.
    if (top->edgeSide != TileScript::EdgeSide::Left && top->edgeSide != TileScript::EdgeSide::Both)
        connect(t - 1, topLeftConnector);
    if (top->edgeSide != TileScript::EdgeSide::Right && top->edgeSide != TileScript::EdgeSide::Both)
        connect(t + 1, topRightConnector);
    connect(b - 1 - w, bottomLeftConnector);
    connect(b + 1 - w, bottomRightConnector);
}

void StairGroupScript::UpdateConnectors()
{
    connectors.clear();
    FindConnectors();
}

// The limits are inclusive, so an x exactly on the border of two connected floors returns both.
// Entries whose group is gone are skipped, and each connector is added at most once because its
// own bounds are tried only when the walkable span fails.
std::vector<TileGroupScript*> StairGroupScript::GroundsContainingXValue(float xValue)
{
    std::vector<TileGroupScript*> out;
    auto inX = [xValue](const Bounds& b) {
        return xValue >= b.center.x - b.extents.x && xValue <= b.center.x + b.extents.x;
    };
    for (const auto& c : connectors) {
        TileGroupScript* group = c.Get();
        if (!group) continue;
        if (group->walkableGroup && inX(group->walkableGroup->bounds)) out.push_back(group);
        else if (inX(group->bounds)) out.push_back(group);
    }
    return out;
}
