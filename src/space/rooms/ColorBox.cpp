/*
 * Blends four corner colours into a tint for a position and tells the room when a box is switched.
 * Both switch callbacks go through RoomChanged, which has the room rebuild its box list and raises
 * the caller's flag if the heroine is concerned. HeroineRoomChanged asks the room manager for her
 * tint, not this box.
 */
#include "space/rooms/ColorBox.h"

#include "core/level/LevelContext.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/rooms/RoomManager.h"
#include "space/rooms/RoomScript.h"

#include <algorithm>
#include <cmath>

HUSH_REGISTER_COMPONENT(ColorBox);

void ColorBox::Describe(FieldTable<ColorBox>& t)
{
    t.Field("topLeft", &ColorBox::topLeft);
    t.Field("topRight", &ColorBox::topRight);
    t.Field("bottomLeft", &ColorBox::bottomLeft);
    t.Field("bottomRight", &ColorBox::bottomRight);
}

Bounds ColorBox::Box() const
{
    const Vector3 s = transform().lossyScale();
    Vector3 c = transform().position();
    c.z = 0.0f;
    // A mirrored object has a negative scale; fabs keeps the size positive.
    return Bounds(c, Vector3(std::fabs(s.x), std::fabs(s.y), 0.0f));
}

bool ColorBox::IsInArea(Vector2 pos) const { return Box().Contains2D(pos); }

Color ColorBox::ColorForPos(Vector2 pos)
{
    const Bounds b = Box();
    // With centre 10 and extent 2, p = 11 gives (11 - 8) / 4 = 0.75, and p = 13 gives 1.25,
    // clamped to 1. The test for extent 0 avoids a division by zero.
    auto along = [](float p, float centre, float extent) {
        if (extent <= 0.0f) return 0.0f;
        return std::clamp((p - (centre - extent)) / (2.0f * extent), 0.0f, 1.0f);
    };
    const float tx = along(pos.x, b.center.x, b.extents.x);
    const float ty = along(pos.y, b.center.y, b.extents.y);
    auto lerp = [](const Color& a, const Color& c, float t) {
        return Color(a.r + (c.r - a.r) * t, a.g + (c.g - a.g) * t, a.b + (c.b - a.b) * t, a.a + (c.a - a.a) * t);
    };
    // First along the bottom and top edges, then between them: at tx 0.75 and ty 0.5 topRight
    // weighs 0.375.
    const Color bottom = lerp(bottomLeft, bottomRight, tx);
    const Color top = lerp(topLeft, topRight, tx);
    totalColor = lerp(bottom, top, ty);
    return totalColor;
}

void ColorBox::RoomChanged(bool& heroineRoomTouched)
{
    // The search starts at the parent, so a box without a parent ends in the warning too.
    RoomScript* room = gameObject()->parent() ? gameObject()->parent()->GetComponentInParent<RoomScript>(true) : nullptr;
    if (!room) {
        Debug::LogWarning("No room on Colorbox " + name());
        return;
    }
    room->UpdateColorBoxes();
    GameObject* roomsObject = room->gameObject()->parent();
    RoomManager* rooms = roomsObject ? roomsObject->GetComponent<RoomManager>() : nullptr;
    // The flag is only raised, so a mark set earlier by another object survives.
    if (rooms && rooms->IsMCInRoom(room, true)) heroineRoomTouched = true;
}

bool ColorBox::BeforeSwitchedOff(GameObject& /*switched*/, bool& heroineRoomTouched)
{
    RoomChanged(heroineRoomTouched);
    return false;
}

void ColorBox::AfterSwitchedOn(GameObject& /*switched*/, bool& heroineRoomTouched) { RoomChanged(heroineRoomTouched); }

void ColorBox::HeroineRoomChanged()
{
    RoomScript* room = gameObject()->GetComponentInParent<RoomScript>(true);
    GameObject* roomsObject = room ? room->gameObject()->parent() : nullptr;
    RoomManager* rooms = roomsObject ? roomsObject->GetComponent<RoomManager>() : nullptr;
    IRoomHeroine* mc = rooms ? rooms->MainCharacter() : nullptr;
    if (!mc || mc->IsHidden()) return;
    mc->SetShaderColor(rooms->ShaderColorForPosition(mc->CameraTargetPos()));
}
