#include "characters/states/MC_StateFalling.h"

#include "characters/MC_MoveGoal.h"
#include "characters/MC_Script.h"
#include "characters/paths/MC_AnimationFinder.h"
#include "characters/paths/MC_PathManager.h"
#include "characters/states/HeroineAnimation.h"
#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayerSeams.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomCoverController.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"
#include "space/tiles/TileMap.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

#include <cmath>
#include <cstdlib>

HUSH_REGISTER_COMPONENT(MC_StateFalling);

namespace {

enum class MapSide { Inside, Above, Outside };

// Where the position lies against the map: in it, above it (she is still falling into it) or
// outside it, below or beside. Column and row are counted as TileMapGuide::GetIndexFromPosition
// counts them, before they fold into one index (which would wrap a column off the side into the
// next row).
MapSide SideOfTheMap(TileMapGuide& guide, Vector3 position)
{
    const ::TileMap* map = guide.TileMap();
    if (!map) return MapSide::Inside;
    const int w = map->Width();
    const int h = map->Height();
    const int column = w / 2 + static_cast<int>(std::floor(position.x * 100.0f / map->tileSize.x));
    const int row = h / 2 + static_cast<int>(std::floor(position.y * 100.0f / map->tileSize.y));
    if (row < 0 || column < 0 || column >= w) return MapSide::Outside;
    return row >= h ? MapSide::Above : MapSide::Inside;
}

} // namespace

void MC_StateFalling::StateBegin(const MC_StateParametersPtr& /*parameters*/)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    mc->UpdateCurrentTile();
    HeroineAnimation::Start(*mc, MC_Animation::Idle, 1.0f);
}

void MC_StateFalling::UpdateFromController()
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    mc->UpdateCurrentTile();
    MC_AnimationFinder* analyser = mc->TileMapAnalyser();
    if (analyser) analyser->UpdateDirectionsAndOutlines(MC_StateType::Falling);
    mc->TranslateMC({0.0f, velocityY * Time::deltaTime()});

    // Below the map or beside it every cell is the outside tile and no ground ever comes: she would
    // fall for ever. Above the map she falls on into it, onto the first ground below her.
    ::TileMapGuide* guide = mc->TileMapGuide();
    const MapSide side = guide ? SideOfTheMap(*guide, mc->CameraTargetPos()) : MapSide::Inside;
    GameObject* cell = guide ? guide->GetTileGameObjecAtPosition(mc->CameraTargetPos(), {0.0f, 0.0f}) : nullptr;
    if (guide && side != MapSide::Above && (side == MapSide::Outside || !cell || cell == guide->outSideMapTile.Get())) {
        TileScript* ground = GroundBelowTheMap();
        Console::LogError("MC_state", std::string("Falling left the tile map; set on the nearest ground ") +
                                          (ground ? ground->name() : std::string("Null")));
        if (!ground) {
            ChangeToNewState(MC_StateType::StandIdle, nullptr);
            return;
        }
        const Vector3 p = mc->transform().position();
        mc->SetPosition({ground->transform().position().x, p.y, p.z});
        mc->SetOnGround(ground->gameObject());
        Land(std::make_shared<MC_StateParameters>(), false);
        return;
    }

    MC_StateParametersPtr p = analyser ? analyser->ParametersForComand(UserCommand::None) : nullptr;
    if (p) Land(p, true);
}

TileScript* MC_StateFalling::GroundBelowTheMap()
{
    MC_Script* mc = MainCharacter();
    ::TileMapGuide* guide = mc ? mc->TileMapGuide() : nullptr;
    ::TileMap* map = guide ? guide->TileMap() : nullptr;
    if (!map) return nullptr;
    const int width = static_cast<int>(map->mapSize.x);
    const int height = static_cast<int>(map->mapSize.y);
    if (width <= 0 || height <= 0) return nullptr;
    // Her column from her last tile in the map, else from her x. Off the map that tile is no
    // guide: beside the map its index has wrapped into another row.
    const bool inside = SideOfTheMap(*guide, mc->CameraTargetPos()) == MapSide::Inside;
    int column = inside && mc->GetCurrentTileIndex() >= 0 ? mc->GetCurrentTileIndex() % width : -1;
    if (column < 0) {
        const float left = guide->getTilePositionAtIndex(0, 0.0f).x - Shared::halfTileSize;
        column = static_cast<int>(std::floor((mc->transform().position().x - left) / Shared::tileSize));
        column = column < 0 ? 0 : (column >= width ? width - 1 : column);
    }
    for (int distance = 0; distance < width; ++distance) {
        for (int side : {-1, 1}) {
            const int c = column + side * distance;
            if (c < 0 || c >= width || (distance == 0 && side > 0)) continue;
            for (int row = 0; row < height; ++row) {
                TileScript* tile = guide->GetTileAtIndex(row * width + c);
                if (tile && tile->gameObject() != guide->outSideMapTile.Get() && tile->CanStandOnTile()) return tile;
            }
        }
    }
    return nullptr;
}

void MC_StateFalling::Land(const MC_StateParametersPtr& p, bool onNearestGround)
{
    MC_Script* mc = MainCharacter();
    if (onNearestGround) mc->SetOnNearestGround();
    mc->TabToMoveAnalyser()->MoveGoal().Reset();
    ::GameManager* gm = mc->GameManager();
    const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
    const float f = settings ? settings->roomFadeTime : Shared::roomFadeDuration;
    if (RoomManager* rooms = mc->CurrentRoomManager()) {
        // Landing in the room she fell from enters nothing: its cover is lifted here.
        RoomScript* before = rooms->GetCurrentRoom();
        rooms->EnterRoom(f, f, f);
        if (before && rooms->GetCurrentRoom() == before)
            if (RoomCoverController* covers = before->CoverController()) covers->UncoverRoom(f);
        rooms->StartUsingRoomCamera();
    }
    mc->UpdateCurrentTile();
    if (RoomManager* rooms = mc->CurrentRoomManager()) rooms->UpdateMainCharacterColor(0.0f);
    const MC_StateType next = p->state == MC_StateType::_stateCount ? MC_StateType::StandIdle : p->state;
    const int tileIndex = mc->GetCurrentTileIndex();
    ChangeToNewState(next, p);
    if (ILayerTriggers* triggers = mc->TriggerManager()) triggers->ActivateTriggersAtTileIndex(tileIndex);
}

void MC_StateFalling::LeaveState(MC_StateType /*newState*/)
{
    if (MC_Script* mc = MainCharacter()) mc->TabToMoveAnalyser()->MoveGoal().Reset();
}

void MC_StateFalling::Describe(FieldTable<MC_StateFalling>& t) { t.Field("velocityY", &MC_StateFalling::velocityY); }
