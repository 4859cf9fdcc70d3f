/*
 * Turns the cells around a tile into one request per user command, with separate rules for
 * standing, walking and being on stairs. A search first stores the matrix and the outside tile in
 * the analyser, because GetTile reads both from there, and then fills the slots by probing offsets
 * from the centre, where y = -1 is the row below. Down and Up look for a flight nearby, while the
 * left and right slots depend on what lies ahead or behind. An empty slot means that the command
 * starts nothing.
 */
#include "characters/paths/MC_AnimationFinderState.h"

#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/StairGroupScript.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <string>

namespace {

// A null tile matches no type, so with no outside tile a missing cell counts neither as air nor as
// stairs.
bool IsType(const TileScript* tile, TileScript::TileType type) { return tile && tile->type == type; }
bool IsAir(const TileScript* tile) { return IsType(tile, TileScript::TileType::air); }
bool IsStairs(const TileScript* tile) { return IsType(tile, TileScript::TileType::stairs); }
bool RisesIn(const TileScript* tile, int xDir) { return tile && tile->IsStairsUpInDir(xDir); }
bool FallsIn(const TileScript* tile, int xDir) { return tile && tile->IsStairsDownInDir(xDir); }
std::size_t Slot(UserCommand command) { return static_cast<std::size_t>(command); }
// The map's outside tile; the one already known when there is no map.
GameObject* Outside(TileMapGuide* guide, const Handle<GameObject>& known)
{
    GameObject* outside = guide ? guide->outSideMapTile.Get() : nullptr;
    return outside ? outside : known.Get();
}

} // namespace

void MC_AnimationFinderState::InitFindStateParameters(const TileMatrix& newTileMatrix, bool updateOutlines,
                                                      GameObject* outsideTile)
{
    tileMatrix = newTileMatrix;
    shouldUpdateOutlines = updateOutlines;
    // Kept as a handle, so that the next search can fall back on it when it is given no map.
    outsideMapTile = outsideTile;
}

TileScript* MC_AnimationFinderState::GetTile(int x, int y) const
{
    GameObject* outside = outsideMapTile.Get();
    TileScript* outsideTile = outside ? outside->GetComponent<TileScript>() : nullptr;
    // The valid range is -2 to 2 on both axes. Callers probe up to twice the direction, so a
    // direction of 1 or -1 just reaches the border, while 2 would ask for column 4 and be logged.
    if (x < -2 || x > 2 || y < -2 || y > 2) {
        Debug::LogError("Exception in MC_AnimationFinderState.GetTile: cell out of range");
        Debug::Log("getTile x " + std::to_string(x) + " y " + std::to_string(y));
        return outsideTile;
    }
    GameObject* cell = tileMatrix[static_cast<std::size_t>(x + 2)][static_cast<std::size_t>(y + 2)].Get();
    // An inactive cell counts as outside the map, just like an empty one, so switched-off tiles
    // offer neither stairs nor footing.
    if (!cell || !cell->activeInHierarchy()) return outsideTile;
    TileScript* tile = cell->GetComponent<TileScript>();
    if (!tile) {
        Debug::LogError("Exception in MC_AnimationFinderState.GetTile: cell object " + cell->name() + " has no tile");
        Debug::Log("getTile x " + std::to_string(x) + " y " + std::to_string(y));
        return outsideTile;
    }
    return tile;
}

UserCommand MC_AnimationFinderState::UserCommandFromXDir(int xDir) { return xDir < 0 ? UserCommand::Left : UserCommand::Right; }

MC_StateParametersPtr MC_AnimationFinderState::FlightRequest(int x, int y, bool atBottom) const
{
    return std::make_shared<MC_ParametersStairs>(GetTile(x, y), x, atBottom);
}

MC_StateParametersPtr MC_AnimationFinderState::StairsAmong(const std::array<std::array<int, 2>, 3>& offsets,
                                                           bool atBottom) const
{
    // The first match wins, so the order of the offsets is the priority: with stairs at both (1,
    // -1) and (0, -1), the flight at (1, -1) is taken.
    for (const auto& offset : offsets)
        if (IsStairs(GetTile(offset[0], offset[1]))) return FlightRequest(offset[0], offset[1], atBottom);
    return nullptr;
}

MC_StateParametersPtr MC_AnimationFinderState::Plain(MC_StateType state)
{
    auto request = std::make_shared<MC_StateParameters>();
    request->state = state;
    return request;
}

MC_StateParametersPtr MC_AnimationFinderState::Walk() { return std::make_shared<MC_ParametersStandMove>(); }

std::optional<StateParameterArray> MC_AnimationFinderStandIdle::FindStateParameters(
    TileMapGuide* tileMapGuide, int /*tileLayer*/, int /*tileIndex*/, const TileMatrix& newTileMatrix, int mcDir,
    bool updateOutlines)
{
    InitFindStateParameters(newTileMatrix, updateOutlines, Outside(tileMapGuide, outsideMapTile));
    StateParameterArray result;
    // Down searches the row below and enters a flight at its top; Up searches her own row and
    // enters at the bottom.
    result[Slot(UserCommand::Down)] = StairsAmong({{{1, -1}, {0, -1}, {-1, -1}}}, false);
    result[Slot(UserCommand::Up)] = StairsAmong({{{1, 0}, {0, 0}, {-1, 0}}}, true);
    // Expects a direction of 1 or -1. With -1, Left is filled from column -1 and Right from column
    // 1. With 0 both calls would write the Right slot and leave Left empty.
    result[Slot(UserCommandFromXDir(mcDir))] = Forward(mcDir);
    result[Slot(UserCommandFromXDir(-mcDir))] = Forward(-mcDir);
    return result;
}

MC_StateParametersPtr MC_AnimationFinderStandIdle::Forward(int f) const
{
    // Facing right, this needs a flight rising to the right at (1, 0) and air at (2, -1). If
    // either test fails, the search goes on to the cases below.
    if (RisesIn(GetTile(f, 0), f) && IsAir(GetTile(2 * f, -1))) return FlightRequest(f, 0, true);
    // A flight going down ahead: the standing state turns this plain request into a walk.
    if (FallsIn(GetTile(f, -1), f)) return Plain(MC_StateType::Stairs);
    return Walk();
}

std::optional<StateParameterArray> MC_AnimationFinderStandMove::FindStateParameters(
    TileMapGuide* tileMapGuide, int tileLayer, int /*tileIndex*/, const TileMatrix& newTileMatrix, int mcDir,
    bool updateOutlines)
{
    initFindStateParameters(newTileMatrix, updateOutlines, Outside(tileMapGuide, outsideMapTile));
    StateParameterArray result;
    result[Slot(UserCommand::Down)] = StairsAmong({{{1, -1}, {0, -1}, {-1, -1}}}, false);
    // Both neighbours come before her own cell here, unlike when standing: with stairs at (0, 0)
    // and (-1, 0), walking takes (-1, 0) and standing takes (0, 0).
    result[Slot(UserCommand::Up)] = StairsAmong({{{1, 0}, {-1, 0}, {0, 0}}}, true);
    result[Slot(UserCommandFromXDir(mcDir))] = Forward(mcDir, tileLayer);
    // Back gets the facing itself and negates it, so it must not be passed an already negated
    // direction.
    result[Slot(UserCommandFromXDir(-mcDir))] = Back(mcDir, tileLayer);
    return result;
}

MC_StateParametersPtr MC_AnimationFinderStandMove::Forward(int d, int tileLayer) const
{
    if (RisesIn(GetTile(d, 0), d) && IsAir(GetTile(2 * d, -1))) return FlightRequest(d, 0, true);
    // A falling flight is only entered when the cell past it, (2, -1) for d = 1, is air or a
    // balcony. Otherwise the edge test decides, as on level ground.
    if (FallsIn(GetTile(d, -1), d)) {
        TileScript* beyond = GetTile(2 * d, -1);
        if (IsAir(beyond) || (beyond && beyond->IsBalconyTile())) return FlightRequest(d, -1, false);
    }
    return EdgeTest(d, tileLayer);
}

MC_StateParametersPtr MC_AnimationFinderStandMove::Back(int d, int tileLayer) const
{
    const int b = -d;
    if (RisesIn(GetTile(b, 0), b) && IsAir(GetTile(b, -1))) return FlightRequest(b, 0, true);
    if (FallsIn(GetTile(b, -1), b) && IsAir(GetTile(2 * b, -1))) return FlightRequest(b, -1, false);
    return EdgeTest(b, tileLayer);
}

MC_StateParametersPtr MC_AnimationFinderStandMove::EdgeTest(int e, int tileLayer) const
{
    TileScript* here = GetTile(0, 0);
    TileScript* below = GetTile(0, -1);
    // An edge counts in two cases: she is inside a balcony on her layer whose own tile ends on
    // that side, or the tile under her can be stood on and ends there. Either one turns the
    // request into standing still instead of walking on.
    const bool atEdge = (here && here->IsInsideBalcony(tileLayer) && here->HasEdgeInDir(e)) ||
                        (below && below->CanStandOnTile() && below->HasEdgeInDir(e));
    return Plain(atEdge ? MC_StateType::StandIdle : MC_StateType::StandMove);
}

std::optional<StateParameterArray> MC_AnimationFinderStairs::FindStateParameters(
    TileMapGuide* tileMapGuide, int /*tileLayer*/, int /*tileIndex*/, const TileMatrix& newTileMatrix, int mcDir,
    bool updateOutlines)
{
    InitFindStateParameters(newTileMatrix, updateOutlines, Outside(tileMapGuide, outsideMapTile));
    TileScript* found = nullptr;
    // Her own cell is tried first, then the one below, then right and left, so the step she is on
    // wins over a neighbouring one.
    for (const auto& offset : std::array<std::array<int, 2>, 4>{{{0, 0}, {0, -1}, {1, 0}, {-1, 0}}}) {
        if (TileScript* tile = GetTile(offset[0], offset[1]); IsStairs(tile)) {
            found = tile;
            break;
        }
    }
    auto* step = dynamic_cast<TileStairs*>(found);
    // Also covers a tile typed as stairs that is not a TileStairs. No value at all differs from an
    // empty array: the finder keeps its old requests for the former and overwrites them with the
    // latter.
    if (!step) return std::nullopt;
    const auto dir = static_cast<MoveDirection>(step->GetMCDirection(mcDir));
    StateParameterArray result;
    // Only one slot is filled, chosen by whether her facing leads down or up this step. Any other
    // direction leaves all slots empty.
    if (dir == MoveDirection::SlopeDownLeft || dir == MoveDirection::SlopeDownRight)
        result[Slot(UserCommand::Down)] = std::make_shared<MC_ParametersStairs>(step, dir);
    else if (dir == MoveDirection::SlopeUpLeft || dir == MoveDirection::SlopeUpRight)
        result[Slot(UserCommand::Up)] = std::make_shared<MC_ParametersStairs>(step, dir);
    return result;
}
