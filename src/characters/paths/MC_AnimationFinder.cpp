/*
 * Keeps, for the heroine's current tile, facing and state, the array of requests that her commands
 * would start. An update compares those three with the last analysis, reads the surrounding cells
 * through her tile map and hands them to the analyser of the state; falling is worked out here
 * instead. The resulting array replaces the stored one, and the lookups by command or gaze only
 * read that. A finished layer change resets the remembered tile index, so that the next update
 * does not rely on the old layer's cells.
 */
#include "characters/paths/MC_AnimationFinder.h"

#include "characters/MC_Script.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <string>

HUSH_REGISTER_COMPONENT(MC_AnimationFinder);

void MC_AnimationFinder::Describe(FieldTable<MC_AnimationFinder>& /*t*/) {}

namespace {

// The guide of the layer controller's current layer: its "Tilemap" child.
TileMapGuide* GuideOfCurrentLayer(ILayerController* controller)
{
    // Each step may be missing, a controller, a current layer or the child object, and the result
    // is then null.
    GameLayer* layer = controller ? controller->CurrentGameLayer() : nullptr;
    GameObject* tilemap = layer ? layer->gameObject()->FindChild("Tilemap") : nullptr;
    return tilemap ? tilemap->GetComponent<TileMapGuide>() : nullptr;
}

// Falling: only [None], a StandIdle request, when a ground tile lies below her. Existence is read
// from the cell itself, without the activity test of the analysers.
StateParameterArray LandingRequests(const TileMatrix& matrix)
{
    // Slots start empty, so without ground below, the array holds no request at all. Cell [2][1]
    // is offset (0, -1), because both indices are the offset plus 2.
    StateParameterArray landing;
    GameObject* below = matrix[2][1].Get();
    TileScript* tile = below ? below->GetComponent<TileScript>() : nullptr;
    if (tile && tile->type == TileScript::TileType::ground) {
        auto request = std::make_shared<MC_StateParameters>();
        request->state = MC_StateType::StandIdle;
        landing[static_cast<std::size_t>(UserCommand::None)] = request;
    }
    return landing;
}

} // namespace

MC_AnimationFinder::MC_AnimationFinder()
{
    // The analysers hold the address of this member, not a copy. The list must therefore be
    // emptied or refilled in place, and a copied finder's analysers would still point at the list
    // of the source object.
    standIdleAnalyser.objectWithOutlines = &objectWithOutlines;
    standMoveAnalyser.objectWithOutlines = &objectWithOutlines;
    stairsAnalyser.objectWithOutlines = &objectWithOutlines;
}

void MC_AnimationFinder::Awake()
{
    mcScript = gameObject()->GetComponent<MC_Script>();
    LayerController();
}

void MC_AnimationFinder::Start() { lastTileIndex = -1; }

void MC_AnimationFinder::OnEnable()
{
    if (LevelContext* context = LevelContext::Current())
        layerChangeDone_ = context->onChangeGameLayerDone.Subscribe([this] { gameLayerChanged(); });
}

void MC_AnimationFinder::OnDisable() { layerChangeDone_.Reset(); }

MC_Script* MC_AnimationFinder::Heroine()
{
    // Looked up again while the handle is empty, so callers work before Awake has run or after the
    // component was lost.
    if (!mcScript && gameObject()) mcScript = gameObject()->GetComponent<MC_Script>();
    return mcScript.Get();
}

ILayerController* MC_AnimationFinder::LayerController()
{
    // Filled on first use, because the level context may not exist yet when Awake asks for it; a
    // later call then tries again.
    if (!gameLayerCtrl)
        if (LevelContext* context = LevelContext::Current()) gameLayerCtrl = context->Layers<ILayerController>();
    return gameLayerCtrl.Get();
}

TileMatrix MC_AnimationFinder::ReadMatrix(int index)
{
    TileMatrix matrix;
    TileMapGuide* guide = tileMapGuide.Get();
    if (!guide) return matrix;
    // Offsets run from -2 to 2 and are shifted by 2 to make indices: dx = -2, dy = 1 is stored at
    // [0][3]. The first index is the column, the second the row.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            matrix[static_cast<std::size_t>(dx + 2)][static_cast<std::size_t>(dy + 2)] =
                guide->GetTileGameObjecAtIndex(index, Vector2(static_cast<float>(dx), static_cast<float>(dy)));
    return matrix;
}

void MC_AnimationFinder::UpdateDirectionsAndOutlines(MC_StateType state, bool force)
{
    MC_Script* heroine = Heroine();
    if (!heroine) return;
    const int dir = heroine->GazeXDirection();
    const int index = heroine->GetCurrentTileIndex();
    // All three must be unchanged to skip the work. Turning on the spot, for example, keeps the
    // index but swaps which side counts as forward, so it needs a new analysis.
    if (!force && index == lastTileIndex && dir == lastPlayerDir && state == lastState) return;

    lastTileIndex = index;
    lastPlayerDir = dir;
    lastState = state;
    // The copy has to come before the clear, or the previous outlines would be lost.
    oldObjectWithOutlines = objectWithOutlines;
    objectWithOutlines.clear();

    // Fetched anew for each analysis, since the tile index only has meaning in the map she is on
    // now. A null map gives a matrix of empty cells.
    tileMapGuide = heroine->TileMapGuide();
    tileMatrixForCurrentIndex = ReadMatrix(index);
    const int tileLayer = heroine->zLayer;
    TileMapGuide* guide = tileMapGuide.Get();

    std::optional<StateParameterArray> found;
    switch (state) {
    case MC_StateType::StandIdle:
        found = standIdleAnalyser.FindStateParameters(guide, tileLayer, index, tileMatrixForCurrentIndex, dir, true);
        break;
    case MC_StateType::StandMove:
        found = standMoveAnalyser.FindStateParameters(guide, tileLayer, index, tileMatrixForCurrentIndex, dir, true);
        break;
    case MC_StateType::Falling:
        found = LandingRequests(tileMatrixForCurrentIndex);
        break;
    case MC_StateType::Stairs:
        found = stairsAnalyser.FindStateParameters(guide, tileLayer, index, tileMatrixForCurrentIndex, dir, true);
        break;
    default:
        break;
    }
    // For a state without an analyser, or on stairs when no step is found, nothing was returned
    // and the requests of the earlier analysis stay in place.
    if (found) stateParamArray = *found;
}

MC_StateParametersPtr MC_AnimationFinder::ParametersForComand(UserCommand dir) const
{
    const int slot = static_cast<int>(dir);
    // The enum value is checked as a signed number, so a negative one is refused before the cast
    // to an unsigned index could turn it into a huge one.
    if (slot < 0 || slot >= static_cast<int>(stateParamArray.size())) return nullptr;
    return stateParamArray[static_cast<std::size_t>(slot)];
}

MC_StateParametersPtr MC_AnimationFinder::parametersForGazeDir()
{
    MC_Script* heroine = Heroine();
    // Without a heroine the right side is assumed.
    const MoveDirection facing = heroine ? heroine->MoveDirForGazeDir() : MoveDirection::Right;
    return ParametersForComand(MoveDirectionMath::MoveDirToCommand(facing));
}

std::optional<StateParameterArray> MC_AnimationFinder::GetNextParametersForState(MC_StateType state, int tileLayer,
                                                                                 int tileIndexToAnalyse, int mcDir)
{
    // Refreshes the map handle but leaves the stored requests and the last tile, facing and state
    // alone. The analysers are shared with the regular update, which is harmless because each
    // search loads its own matrix first; false tells them that outlines are not to be updated.
    if (MC_Script* heroine = Heroine()) tileMapGuide = heroine->TileMapGuide();
    TileMapGuide* guide = tileMapGuide.Get();
    const TileMatrix matrix = ReadMatrix(tileIndexToAnalyse);
    switch (state) {
    case MC_StateType::StandIdle:
        return standIdleAnalyser.FindStateParameters(guide, tileLayer, tileIndexToAnalyse, matrix, mcDir, false);
    case MC_StateType::StandMove:
        return standMoveAnalyser.FindStateParameters(guide, tileLayer, tileIndexToAnalyse, matrix, mcDir, false);
    case MC_StateType::Falling: return LandingRequests(matrix);
    default:
        return std::nullopt;
    }
}

MoveDirection MC_AnimationFinder::moveDirFromXDir(int xDir) { return xDir < 0 ? MoveDirection::Left : MoveDirection::Right; }

void MC_AnimationFinder::PrintStates() const
{
    for (std::size_t i = 0; i < stateParamArray.size(); ++i) {
        const MC_StateParametersPtr& request = stateParamArray[i];
        Debug::Log("tileMapAnalyser param " + (request ? request->ToString() : std::string()) + " dir " +
                   MoveDirectionName(static_cast<MoveDirection>(i)));
    }
}

void MC_AnimationFinder::gameLayerChanged()
{
    objectWithOutlines.clear();
    lastTileIndex = -1;
    // When the new layer has no map the old handle stays; the next analysis takes the map from the
    // heroine anyway.
    if (TileMapGuide* guide = GuideOfCurrentLayer(LayerController())) tileMapGuide = guide;
}
