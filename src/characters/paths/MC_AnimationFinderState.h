#pragma once

// The three analysers of the heroine's neighbourhood analysis: standing, moving and being on a
// flight. Each reads the 5 x 5 tiles around her tile (cell [dx + 2][dy + 2] holds the tile dx
// columns right of and dy rows above hers) and returns one state request per user command. Plain
// objects owned by MC_AnimationFinder; they keep no state of their own between analyses.

#include "characters/MC_StateParameters.h"
#include "platform/base/Handle.h"

#include <array>
#include <optional>
#include <vector>

class GameObject;
class TileMapGuide;
class TileScript;

using TileMatrix = std::array<std::array<Handle<GameObject>, 5>, 5>;
using StateParameterArray = std::array<MC_StateParametersPtr, 5>;

class MC_AnimationFinderState {
public:
    std::vector<Handle<GameObject>>* objectWithOutlines = nullptr;
    bool shouldUpdateOutlines = true;
    TileMatrix tileMatrix;
    Handle<GameObject> outsideMapTile;

    virtual ~MC_AnimationFinderState() = default;

    // Stores the matrix, the outline flag and the outside tile for the analysis that follows.
    void InitFindStateParameters(const TileMatrix& newTileMatrix, bool updateOutlines, GameObject* outsideTile);
    // The tile at (x, y) for -2 <= x, y <= 2 when its cell object exists and is active; otherwise
    // the outside tile (none when the map has none). A cell that cannot be read logs the failure
    // and "getTile x <x> y <y>".
    TileScript* GetTile(int x, int y) const;
    // Left when xDir < 0, else Right.
    static UserCommand UserCommandFromXDir(int xDir);

    // The request for each command around tileIndex; none from the flight analyser away from steps.
    virtual std::optional<StateParameterArray> FindStateParameters(TileMapGuide* tileMapGuide, int tileLayer,
                                                                   int tileIndex, const TileMatrix& newTileMatrix,
                                                                   int mcDir, bool updateOutlines) = 0;

protected:
    // A flight request for the step at (x, y), entering at the bottom (going up) or at the top.
    MC_StateParametersPtr FlightRequest(int x, int y, bool atBottom) const;
    // The first stairs tile at the offsets, as a flight request entering at the top (Down) or the
    // bottom (Up); none when there is none.
    MC_StateParametersPtr StairsAmong(const std::array<std::array<int, 2>, 3>& offsets, bool atBottom) const;
    static MC_StateParametersPtr Plain(MC_StateType state);
    static MC_StateParametersPtr Walk();
};

// Standing: walk on, or start a flight at its foot; a flight going down ahead is a plain Stairs request.
class MC_AnimationFinderStandIdle : public MC_AnimationFinderState {
public:
    std::optional<StateParameterArray> FindStateParameters(TileMapGuide* tileMapGuide, int tileLayer, int tileIndex,
                                                           const TileMatrix& newTileMatrix, int mcDir,
                                                           bool updateOutlines) override;

private:
    MC_StateParametersPtr Forward(int f) const;
};

// Moving: step onto a flight at its foot or top, stop at an edge, or walk on.
class MC_AnimationFinderStandMove : public MC_AnimationFinderState {
public:
    std::optional<StateParameterArray> FindStateParameters(TileMapGuide* tileMapGuide, int tileLayer, int tileIndex,
                                                           const TileMatrix& newTileMatrix, int mcDir,
                                                           bool updateOutlines) override;
    void initFindStateParameters(const TileMatrix& newTileMatrix, bool updateOutlines, GameObject* outsideTile)
    {
        InitFindStateParameters(newTileMatrix, updateOutlines, outsideTile);
    }

private:
    MC_StateParametersPtr Forward(int d, int tileLayer) const;
    MC_StateParametersPtr Back(int d, int tileLayer) const;
    MC_StateParametersPtr EdgeTest(int e, int tileLayer) const;
};

// On a flight: only the way up or down the slope she faces.
class MC_AnimationFinderStairs : public MC_AnimationFinderState {
public:
    std::optional<StateParameterArray> FindStateParameters(TileMapGuide* tileMapGuide, int tileLayer, int tileIndex,
                                                           const TileMatrix& newTileMatrix, int mcDir,
                                                           bool updateOutlines) override;
};
