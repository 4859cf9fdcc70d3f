/*
 * Turns a change of the heroine's room into cover, ambience, camera and tint effects. EnterRoom
 * and RoomGateUpdate both go through ChangeMCRoom, where the old room leaves before the new one
 * enters; SetRoomAfterIntro and EnterRoomOnLayerChange set or clear mcRoom themselves, so no room
 * is left there. Later calls such as zooming, tinting and camera switching read mcRoom and
 * tolerate it being empty. The layer-wide fades walk the child rooms instead, whichever one she is
 * in. Save and Restore pair rooms with records by index and therefore use the same search.
 */
#include "space/rooms/RoomManager.h"

#include "space/rooms/AmbienceHandler.h"

#include "core/game/GameManager.h"
#include "core/game/GameSettings.h"
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/shared/Shared.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "save/SaveDataRoomManager.h"
#include "save/SaveRecordValues.h"
#include "space/gates/LayerGateManager.h"
#include "space/rooms/AmbienceHandler.h"
#include "space/rooms/RoomCoverController.h"
#include "space/rooms/RoomScript.h"
#include "ui/debug/OnScreenDebug.h"

HUSH_REGISTER_COMPONENT(RoomManager);

namespace {

// Compares by squared distance over the four channels, so rounding left by a colour fade still
// counts as white. One channel off by 0.001 gives 1e-6, which is above the limit and not white.
bool IsWhite(const Color& c)
{
    const float dr = c.r - 1.0f, dg = c.g - 1.0f, db = c.b - 1.0f, da = c.a - 1.0f;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

} // namespace

// While the handle is empty each call asks the level context again, so a heroine who appears after
// this manager is still found. Callers must handle null.
IRoomHeroine* RoomManager::MainCharacter()
{
    if (mainCharacter) return mainCharacter.Get();
    if (LevelContext* context = LevelContext::Current()) mainCharacter = context->Heroine<IRoomHeroine>();
    return mainCharacter.Get();
}

LayerGateManager* RoomManager::Gates() { return GetComponent<LayerGateManager>(); }

void RoomManager::UpdateGateCovers(float fadeInTime, float fadeOutTime)
{
    if (LayerGateManager* gates = Gates()) gates->UpdateGateCovers(fadeInTime, fadeOutTime);
}

// The fade time for zooming comes from the game settings; without a game manager or settings the
// shared default stands in.
float RoomManager::RoomFadeTime()
{
    ::GameManager* gm = GameManager();
    const ::GameSettings* settings = gm ? gm->GameSettings() : nullptr;
    return settings ? settings->roomFadeTime : Shared::roomFadeDuration;
}

void RoomManager::Update()
{
    RoomScript* room = mcRoom.Get();
    if (!room || !room->HasColorBoxes()) return;
    IRoomHeroine* mc = MainCharacter();
    if (!mc) return;
    const Vector2 p = mc->CameraTargetPos().xy();
    // Outside the boxes, or while she stands still, nothing is written and she keeps her last
    // tint.
    if (!room->IsInColorBox(p) || !mc->IsMoving()) return;
    const Color c = room->ColorForPos(p, mc->GetColor());
    if (!mc->IsHidden()) mc->SetShaderColor(c);
}

// Does nothing when the room stays the same, so a repeated search does not restart fades or count
// another entry. The cameras are not switched here; RoomGateUpdate does that itself after the
// call.
void RoomManager::ChangeMCRoom(RoomScript* newMCRoom, float coverFadeTime, float ambienceFadeTime)
{
    if (newMCRoom == mcRoom.Get()) return;
    RoomScript* old = mcRoom.Get();
    // Leaving comes first: the old room covers itself and its neighbours, then the new room's
    // uncovering has the last word on rooms both of them touch.
    if (old) old->LeaveRoom(coverFadeTime, newMCRoom);
    mcRoom = newMCRoom;
    if (newMCRoom) {
        newMCRoom->EnterRoom(coverFadeTime, ambienceFadeTime);
        // With an old room the two ambiences cross-fade over the same time. Without one, as after
        // a layer change, there is nothing to fade out and the new ambience just starts.
        if (old)
            newMCRoom->ChangeAmbience(old->GetAmbienceGameObject(), ambienceFadeTime);
        else
            newMCRoom->PlayAmbience(ambienceFadeTime);
    }
    if (OnScreenDebug* overlay = newMCRoom ? OnScreenDebug::GetInstance() : nullptr) overlay->SetDebugText(newMCRoom->name());
    Console::Log("Layer", "SetMCRoom " + (newMCRoom ? newMCRoom->name() : std::string("Null")) + " oldMCRoom " +
                              (old ? old->name() : std::string("Null")));
}

// The loop does not stop at the first hit. If rooms A and B overlap at her point and she comes
// from elsewhere, A is entered, then left for B, and B remains. The covers of the rooms use
// fadeOutTime; fadeInTime reaches only the gate covers.
void RoomManager::EnterRoom(float fadeInTime, float fadeOutTime, float ambienceFadeDuration)
{
    IRoomHeroine* mc = MainCharacter();
    if (!mc) return;
    for (RoomScript* room : gameObject()->GetComponentsInChildren<RoomScript>(true)) {
        if (!room->gameObject()->activeSelf()) continue;
        // Read again for each room: entering one may move her camera point.
        const Vector3 p = mc->CameraTargetPos();
        if (room->IsInRoom(p.xy()) && room != mcRoom.Get()) ChangeMCRoom(room, fadeOutTime, ambienceFadeDuration);
    }
    // A search without a hit leaves an earlier mcRoom in place, so the warning comes only when
    // there is no room at all.
    if (!mcRoom) Console::LogWarning("", "Could not enter a room");
    UpdateGateCovers(fadeInTime, fadeOutTime);
}

void RoomManager::EnterRoomOnLayerChange(GameObject* /*roomOnOtherLayer*/, float fadeInTime, float fadeOutTime,
                                         float ambienceFade)
{
    // Clearing mcRoom first makes ChangeMCRoom see no old room: nothing is left or covered, the
    // ambience fades in alone, and a room she was in before is entered again with its full
    // effects.
    mcRoom.Reset();
    EnterRoom(fadeInTime, 0.0f, ambienceFade);
    RoomScript* room = mcRoom.Get();
    IRoomHeroine* mc = MainCharacter();
    if (!room || !mc) return;
    const Vector2 p = mc->CameraTargetPos().xy();
    // Unlike the per-frame tint, a point outside the boxes goes back to white here, so a tint from
    // the other layer does not stick. She is left alone when she is white already.
    if (room->HasColorBoxes() && room->IsInColorBox(p))
        mc->ChangeColor(room->ColorForPos(p, mc->GetColor()), fadeOutTime);
    else if (!IsWhite(mc->GetColor()))
        mc->ChangeColor(Color::white(), fadeOutTime);
}

// Bypasses ChangeMCRoom, so no room is left and the room's own intro method starts its ambience,
// cameras and sound areas. A null room just clears mcRoom.
void RoomManager::SetRoomAfterIntro(RoomScript* room, float ambienceFadeInTime)
{
    mcRoom = room;
    if (!room) return;
    room->SetToMCRoomAfterIntro(ambienceFadeInTime);
    UpdateGateCovers(0.0f, 0.0f);
    if (OnScreenDebug* overlay = OnScreenDebug::GetInstance()) overlay->SetDebugText(room->name());
    Console::Log("Layer", "SetRoomAfterIntro " + room->name());
}

// An object that is null or carries no RoomScript leaves mcRoom as it is, whereas a null room
// given to SetRoomAfterIntro clears it.
void RoomManager::SetHeroineRoomAfterIntro(GameObject* room, float ambienceFadeInTime)
{
    if (RoomScript* script = room ? room->GetComponent<RoomScript>() : nullptr) SetRoomAfterIntro(script, ambienceFadeInTime);
}

void RoomManager::RoomGateUpdate(RoomScript* room1, RoomScript* room2, float coverFadeTime, float ambienceFadeTime)
{
    RoomScript* current = mcRoom.Get();
    if (!current) return;
    IRoomHeroine* mc = MainCharacter();
    // While her camera point is still inside her room the gate does nothing, so this can be called
    // repeatedly as she walks through and acts once she is across.
    if (!mc || current->IsInRoom(mc->CameraTargetPos().xy())) return;
    // With the pair (A, B), coming from A leads to B; coming from B, or from any third room, leads
    // to A.
    RoomScript* next = current == room1 ? room2 : room1;
    // A gate always names both rooms (a gate without one stays inert); guard all the same.
    if (!next) return;
    ChangeMCRoom(next, coverFadeTime, ambienceFadeTime);
    next->UseRoomCamera();
    UpdateGateCovers(coverFadeTime, coverFadeTime);
}

// The room's ambience is not touched here. FadeOutHeroineRoomAmbience finds it through mcRoom, so
// that call has to come before this one.
void RoomManager::ExitLayer()
{
    if (RoomScript* room = mcRoom.Get()) room->ExitSoundAreas();
    mcRoom.Reset();
}

RoomScript* RoomManager::GetCurrentRoom() const { return mcRoom.Get(); }

RoomScript* RoomManager::FindRoom(Vector3 position)
{
    // Looks at direct children and stops at the first hit, while EnterRoom searches the whole
    // subtree and keeps the last; where rooms overlap the two can give different rooms.
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* room = gameObject()->GetChild(i)->GetComponent<RoomScript>())
            if (room->IsInRoom(position.xy())) return room;
    return nullptr;
}

void RoomManager::InsertNPC(ILayerNPC& npc)
{
    if (::GameLayer* layer = GameLayer()) layer->MoveNPCToLayer(npc);
}

bool RoomManager::IsMCInRoom(const RoomScript* roomA, bool connectedRooms) const
{
    const RoomScript* current = mcRoom.Get();
    // The test of current keeps a null roomA from matching when she has no room either.
    if (roomA == current && current) return true;
    if (!current || !connectedRooms) return false;
    return current->HasAccessToRoom(roomA);
}

void RoomManager::StartUsingRoomCamera()
{
    if (RoomScript* room = mcRoom.Get())
        room->UseRoomCamera();
    else
        Console::LogWarning("", "RoomManagerStartUsingRoomCamera: Room not available");
}

VirtualCamera* RoomManager::GetZoomOutCamera() const
{
    const RoomScript* room = mcRoom.Get();
    return room ? room->zoomOutCamera.Get() : nullptr;
}

void RoomManager::UpdateHeroineRoomColorBoxes()
{
    if (RoomScript* room = mcRoom.Get()) room->UpdateColorBoxes();
}

void RoomManager::UseHeroineRoomCamera()
{
    if (RoomScript* room = mcRoom.Get()) room->UseRoomCamera();
}

void RoomManager::UpdateMainCharacterColor(float duration)
{
    RoomScript* room = mcRoom.Get();
    IRoomHeroine* mc = MainCharacter();
    if (!room || !mc) return;
    // Her own tint is the fallback, so outside the boxes the colour asked for is the one she has
    // and nothing visibly changes.
    const Color color = room->ColorForPos(mc->CameraTargetPos().xy(), mc->GetColor());
    if (duration <= 0.0f)
        mc->SetShaderColor(color);
    else
        mc->ChangeColor(color, duration);
}

Color RoomManager::ShaderColorForPosition(Vector3 position)
{
    IRoomHeroine* mc = MainCharacter();
    // Without a heroine white is the base colour, and without a room the base colour is returned
    // unchanged.
    const Color current = mc ? mc->GetColor() : Color::white();
    RoomScript* room = mcRoom.Get();
    return room ? room->ColorForPos(position.xy(), current) : current;
}

GameObject* RoomManager::RoomObjectAt(Vector3 position)
{
    RoomScript* room = FindRoom(position);
    return room ? room->gameObject() : nullptr;
}

GameObject* RoomManager::HeroineRoom()
{
    RoomScript* room = mcRoom.Get();
    return room ? room->gameObject() : nullptr;
}

namespace {

// The direct children in order: active rooms get room, the groups "Climbables" and "Elevators" group.
template <class RoomOp, class GroupOp>
void EachPart(GameObject* self, RoomOp room, GroupOp group)
{
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        RoomScript* r = child->GetComponent<RoomScript>();
        // The second test repeats !r so that an inactive room is skipped rather than taken for a
        // group. Groups are passed on even when they are inactive themselves.
        if (r && child->activeSelf()) room(*r);
        else if (!r && (child->name() == "Climbables" || child->name() == "Elevators")) group(child->transform());
    }
}

} // namespace

void RoomManager::FadeInGameLayer(float d)
{
    EachPart(gameObject(), [&](RoomScript& r) { r.FadeInGameLayer(d); },
             [&](Transform& g) { Shared::FadeInChildrenWithFadeTool(&g, d, 0.0f, 1.0f); });
}

// Also fades the ambience of her room. FadeInGameLayer has no counterpart for this, because
// ambience starts when a room is entered.
void RoomManager::FadeOutGameLayer(float d)
{
    EachPart(gameObject(), [&](RoomScript& r) { r.FadeOutGameLayer(d); },
             [&](Transform& g) { Shared::FadeOutChildrenWithFadeTool(&g, d, 0.0f, 1.0f); });
    FadeOutHeroineRoomAmbience(d);
}

void RoomManager::FadeOutHeroineRoomAmbience(float duration)
{
    RoomScript* room = mcRoom.Get();
    if (::AmbienceHandler* ambience = room ? room->AmbienceHandler() : nullptr) ambience->StartFadeOut(duration);
}

void RoomManager::SetToFadedIn()
{
    EachPart(gameObject(), [&](RoomScript& r) { r.SetToFadedIn(); },
             [&](Transform& g) { Shared::MaxAlphaOnChildrenWithFadeTool(&g); });
}

void RoomManager::SetToFadedOut()
{
    // The groups use the ordinary fade-out with a duration of 0 instead of a separate helper.
    EachPart(gameObject(), [&](RoomScript& r) { r.SetToFadedOut(); },
             [&](Transform& g) { Shared::FadeOutChildrenWithFadeTool(&g, 0.0f, 0.0f, 1.0f); });
}

void RoomManager::SetCoversOn()
{
    EachPart(gameObject(), [&](RoomScript& r) { r.SetCoversOn(); }, [](Transform&) {});
}

// Walks the children directly instead of through EachPart, which would skip inactive rooms. Rooms
// without a cover controller are passed over and keep their ambience.
void RoomManager::CoverAllRooms()
{
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (RoomScript* r = gameObject()->GetChild(i)->GetComponent<RoomScript>())
            if (RoomCoverController* covers = r->CoverController()) {
                // Faded in refers to the covers: at full alpha they hide the room.
                covers->SetToFadedIn();
                r->StopAmbience();
            }
}

void RoomManager::RemoveAllCovers()
{
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (RoomScript* r = gameObject()->GetChild(i)->GetComponent<RoomScript>())
            if (RoomCoverController* covers = r->CoverController()) {
                covers->UncoverRoom(0.0f);
                r->StopAmbience();
            }
}

// Only her room is told about the zoom; its cover controller works out which neighbours follow.
// The gate covers come after, with the same time for both directions.
void RoomManager::ZoomOutCovers()
{
    const float f = RoomFadeTime();
    if (RoomScript* room = mcRoom.Get()) room->ZoomOutRoom(f);
    UpdateGateCovers(f, f);
}

void RoomManager::ZoomInCovers()
{
    const float f = RoomFadeTime();
    if (RoomScript* room = mcRoom.Get()) room->ZoomInRoom(f);
    UpdateGateCovers(f, f);
}

void RoomManager::Describe(FieldTable<RoomManager>& /*t*/) {}

void RoomManager::Save(SaveDataRoomManager& record)
{
    const std::vector<RoomScript*> rooms = gameObject()->GetComponentsInChildren<RoomScript>(true);
    Console::Log("Save", "SaveDataRoomManager rooms.Length " + std::to_string(rooms.size()));
    // Fresh records matter: a room's Save leaves the path of a missing camera untouched, so reused
    // records could carry old paths.
    record.savedRooms.assign(rooms.size(), SaveDataRoom{});
    for (std::size_t i = 0; i < rooms.size(); ++i) rooms[i]->Save(record.savedRooms[i]);
}

// Records carry no binding to a room except their index, so the search must match the one in Save.
// With 5 records and 6 rooms nothing is restored, since from the odd room on each record would
// land on the wrong one.
void RoomManager::Restore(const SaveDataRoomManager& record)
{
    const std::vector<RoomScript*> rooms = gameObject()->GetComponentsInChildren<RoomScript>(true);
    if (!SaveRecordValues::SameCount(record.savedRooms.size(), rooms.size(), "savedRooms")) return;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        try {
            rooms[i]->Restore(record.savedRooms[i]);
        } catch (const std::exception& e) {
            // Wraps the error with the scene and room index to show which record failed. Rooms
            // with a lower index keep what they have already restored.
            throw GameError("InsertData " + SaveRecordValues::SceneName(*gameObject()) + " roomIndex " + std::to_string(i), e);
        }
    }
}
