#include "space/rooms/RoomManager.h"

#include "characters/MC_Script.h"
#include "core/level/LevelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomScript.h"

HUSH_REGISTER_COMPONENT(RoomManager);

MC_Script* RoomManager::MainCharacter()
{
    if (mainCharacter) return mainCharacter.Get();
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    engine->ForEachObject(false, [&](GameObject& object) {
        if (!mainCharacter && object.activeInHierarchy() && object.CompareTag("MainCharacter"))
            mainCharacter = object.GetComponent<MC_Script>();
    });
    return mainCharacter.Get();
}

void RoomManager::ChangeMCRoom(RoomScript* newMCRoom, float coverFadeTime, float ambienceFadeTime)
{
    if (newMCRoom == mcRoom.Get()) return;
    if (RoomScript* old = mcRoom.Get()) old->LeaveRoom(coverFadeTime, newMCRoom);
    mcRoom = newMCRoom;
    if (newMCRoom) newMCRoom->EnterRoom(coverFadeTime, ambienceFadeTime);
}

void RoomManager::EnterRoom(float /*fadeInTime*/, float fadeOutTime, float ambienceFadeDuration)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    for (RoomScript* room : gameObject()->GetComponentsInChildren<RoomScript>(true)) {
        if (!room->gameObject()->activeSelf()) continue;
        // Read again for each room: entering one may move her camera point.
        const Vector3 p = mc->CameraTargetPos();
        if (room->IsInRoom(p.xy()) && room != mcRoom.Get()) ChangeMCRoom(room, fadeOutTime, ambienceFadeDuration);
    }
    if (!mcRoom) Console::LogWarning("", "Could not enter a room");
}

void RoomManager::EnterRoomOnLayerChange(GameObject* /*roomOnOtherLayer*/, float fadeInTime, float fadeOutTime,
                                         float ambienceFade)
{
    mcRoom.Reset();
    EnterRoom(fadeInTime, 0.0f, ambienceFade);
    UpdateMainCharacterColor(fadeOutTime);
}

void RoomManager::SetRoomAfterIntro(RoomScript* room, float ambienceFadeInTime)
{
    mcRoom = room;
    if (!room) return;
    room->SetToMCRoomAfterIntro(ambienceFadeInTime);
    Console::Log("Layer", "SetRoomAfterIntro " + room->name());
}

void RoomManager::RoomGateUpdate(RoomScript* room1, RoomScript* room2, float coverFadeTime, float ambienceFadeTime)
{
    MC_Script* mc = MainCharacter();
    if (!mc) return;
    const Vector2 p = mc->CameraTargetPos().xy();
    if (room1 && room1->IsInRoom(p))
        ChangeMCRoom(room1, coverFadeTime, ambienceFadeTime);
    else if (room2 && room2->IsInRoom(p))
        ChangeMCRoom(room2, coverFadeTime, ambienceFadeTime);
}

void RoomManager::ExitLayer()
{
    if (RoomScript* room = mcRoom.Get()) room->ExitSoundAreas();
    mcRoom.Reset();
}

RoomScript* RoomManager::GetCurrentRoom() const { return mcRoom.Get(); }

RoomScript* RoomManager::FindRoom(Vector3 position)
{
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* room = gameObject()->GetChild(i)->GetComponent<RoomScript>())
            if (room->IsInRoom(position.xy())) return room;
    return nullptr;
}

bool RoomManager::IsMCInRoom(const RoomScript* roomA, bool connectedRooms) const
{
    const RoomScript* current = mcRoom.Get();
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

void RoomManager::UseHeroineRoomCamera()
{
    if (RoomScript* room = mcRoom.Get()) room->UseRoomCamera();
}

void RoomManager::UpdateMainCharacterColor(float duration)
{
    RoomScript* room = mcRoom.Get();
    MC_Script* mc = MainCharacter();
    if (!room || !mc) return;
    const Color color = room->ColorForPos(mc->CameraTargetPos().xy(), mc->GetColor());
    if (duration <= 0.0f)
        mc->SetShaderColor(color);
    else
        mc->ChangeColor(color, duration);
}

Color RoomManager::ShaderColorForPosition(Vector3 position)
{
    MC_Script* mc = MainCharacter();
    const Color current = mc ? mc->GetColor() : Color::white();
    RoomScript* room = mcRoom.Get();
    return room ? room->ColorForPos(position.xy(), current) : current;
}

GameObject* RoomManager::HeroineRoom()
{
    RoomScript* room = mcRoom.Get();
    return room ? room->gameObject() : nullptr;
}

void RoomManager::Describe(FieldTable<RoomManager>& /*t*/) {}
