#include "space/rooms/RoomScript.h"

#include "core/layer/GameLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(RoomScript);

namespace {

Bounds BoxOf(const GameObject& border)
{
    const Vector3 s = border.transform().lossyScale();
    return Bounds(border.transform().position(), Vector3(std::fabs(s.x), std::fabs(s.y), 0.0f));
}

void Enclose(Bounds& b, const Bounds& other)
{
    const Vector3 lo(std::min(b.min().x, other.min().x), std::min(b.min().y, other.min().y),
                     std::min(b.min().z, other.min().z));
    const Vector3 hi(std::max(b.max().x, other.max().x), std::max(b.max().y, other.max().y),
                     std::max(b.max().z, other.max().z));
    b = Bounds((lo + hi) * 0.5f, hi - lo);
}

} // namespace

void RoomScript::Awake()
{
    CalculateOuterBounds();
    accesToRooms.clear();
}

void RoomScript::InitWithGameLayer(::GameLayer* newGameLayer) { gameLayer = newGameLayer; }

bool RoomScript::BorderBoxes(std::vector<Bounds>& out) const
{
    GameObject* borders = gameObject()->FindChild("Borders");
    if (!borders) return false;
    for (int i = 0; i < borders->childCount(); ++i) out.push_back(BoxOf(*borders->GetChild(i)));
    return true;
}

void RoomScript::CalculateOuterBounds()
{
    std::vector<Bounds> boxes;
    if (!BorderBoxes(boxes)) {
        Console::LogError("", "Room doesn't have borders " + name());
    } else {
        for (const Bounds& box : boxes) {
            if (outerBounds.extents.sqrMagnitude() < 1e-10f)
                outerBounds = box;
            else
                Enclose(outerBounds, box);
        }
    }
    outerBounds.center.z = 0.0f;
}

bool RoomScript::IsInRoom(Vector2 pos)
{
    if (!outerBounds.Contains2D(pos)) return false;
    GameObject* borders = gameObject()->FindChild("Borders");
    if (!borders) {
        Console::LogError("", "Room has no borders " + name());
        return true;
    }
    for (int i = 0; i < borders->childCount(); ++i)
        if (BoxOf(*borders->GetChild(i)).Contains2D(pos)) return true;
    return false;
}

void RoomScript::EnterRoom(float /*fadeDuration*/, float /*soundAreaFadeTime*/) { ++timesEntered; }

void RoomScript::LeaveRoom(float /*fadeTime*/, RoomScript* /*newRoom*/) {}

void RoomScript::SetToMCRoomAfterIntro(float /*ambienceFadeInTime*/) { ++timesEntered; }

bool RoomScript::HasAccessToRoom(const RoomScript* room) const
{
    return std::any_of(accesToRooms.begin(), accesToRooms.end(), [&](const Handle<RoomScript>& r) { return r.Get() == room; });
}

void RoomScript::AddRoomAccess(RoomScript* room)
{
    if (room && !HasAccessToRoom(room)) accesToRooms.emplace_back(room);
}

void RoomScript::Describe(FieldTable<RoomScript>& t)
{
    t.Field("uncoverWithRoom", &RoomScript::uncoverWithRoom);
}
