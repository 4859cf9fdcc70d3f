#pragma once

// The heroine's neighbourhood analysis, a component on her object. Whenever her tile, her facing or
// her state changes it reads the 5 x 5 tiles around her current tile and works out, for each of the
// five user commands, the state request a move in that direction would start: walk on, stop at an
// edge, step onto a flight at its foot or top, or land when falling. The result, stateParamArray,
// is indexed by UserCommand; the states act on the request of the command the path manager gives
// them. It selects no animation. Lives as long as the heroine's object.

#include "characters/MC_StateParameters.h"
#include "characters/paths/MC_AnimationFinderState.h"
#include "core/shared/MC_StateType.h"
#include "core/shared/MoveDirection.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <array>
#include <optional>
#include <vector>

class GameObject;
class ILayerController;
class MC_Script;
class TileMapGuide;

class MC_AnimationFinder : public Behaviour {
public:
    Handle<MC_Script> mcScript;
    // Her tile index at the last analysis; -1 forces the next one.
    int lastTileIndex = -1;
    int lastPlayerDir = -1;
    Handle<::TileMapGuide> tileMapGuide;
    std::vector<Handle<GameObject>> objectWithOutlines;
    std::vector<Handle<GameObject>> oldObjectWithOutlines;
    MC_StateType lastState = MC_StateType::StandIdle;
    TileMatrix tileMatrixForCurrentIndex;
    MC_AnimationFinderStandIdle standIdleAnalyser;
    MC_AnimationFinderStandMove standMoveAnalyser;
    MC_AnimationFinderStairs stairsAnalyser;
    StateParameterArray stateParamArray;
    Handle<ILayerController> gameLayerCtrl;

    MC_AnimationFinder();

    // The heroine on the same object and the layer controller on the object named "GameLayers".
    void Awake() override;
    // The first analysis always runs.
    void Start() override;
    // Follows the end of every layer change while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Analyses when her tile, facing or state changed since the last analysis.
    void UpdateDirectionsAndOutlines(MC_StateType state) { UpdateDirectionsAndOutlines(state, false); }
    void UpdateDirectionsAndOutlines(MC_StateType state, bool force);
    // Analyses in any case.
    void ForceUpdateDirectionsAndOutlines(MC_StateType state) { UpdateDirectionsAndOutlines(state, true); }
    // The request stored for a command; none for an empty slot or a value outside 0..4.
    MC_StateParametersPtr ParametersForComand(UserCommand dir) const;
    // The request of the Left or Right slot, whichever side she faces.
    MC_StateParametersPtr parametersForGazeDir();
    const StateParameterArray& GetCurrentStateParameters() const { return stateParamArray; }
    // The requests for another tile index of her map, for StandIdle, StandMove or Falling, without
    // storing anything; none for other states or without a map.
    std::optional<StateParameterArray> GetNextParametersForState(MC_StateType state, int tileLayer,
                                                                 int tileIndexToAnalyse, int mcDir);
    // Left when xDir < 0, else Right.
    static MoveDirection moveDirFromXDir(int xDir);
    // Logs "tileMapAnalyser param <request> dir <direction>" for each slot.
    void PrintStates() const;
    // The layer change is done: outlines emptied, the next analysis forced, the new layer's map taken.
    void gameLayerChanged();

    static void Describe(FieldTable<MC_AnimationFinder>& t);

private:
    // The 5 x 5 cell objects around index; empty cells without a map.
    TileMatrix ReadMatrix(int index);
    MC_Script* Heroine();
    ILayerController* LayerController();

    Subscription layerChangeDone_;
};
