#pragma once

// A tint box in a room: four corner colours blended by position, so that light can fall across a
// room in a gradient. The box is centred on the object, its width and height are the object's
// world scale (the convention of the room's border boxes). A point outside gets the colour of the
// nearest edge or corner. Switching a box on or off (GameLayerObject::UpdateGameObjects) makes its
// room rebuild its box list and, in the heroine's room, re-tints her. Lives with its room.

#include "core/layer/GameLayerSeams.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class RoomScript;

class ColorBox : public Behaviour, public ILayerSwitchable {
public:
    Color topLeft = Color::white();
    Color topRight = Color::white();
    Color bottomLeft = Color::white();
    Color bottomRight = Color::white();
    Color totalColor = Color::white();

    // The box in x and y (zero depth).
    Bounds Box() const;
    bool IsInArea(Vector2 pos) const;
    // The corners blended at pos (a side of zero length counts as t = 0); kept in totalColor.
    Color ColorForPos(Vector2 pos);

    // ILayerSwitchable: the room rebuilds its list; the heroine's room (or one open to it) marks
    // the switch. Without a room: the warning "No room on Colorbox <name>".
    bool BeforeSwitchedOff(GameObject& switched, bool& heroineRoomTouched) override;
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;
    // Her tint jumps to her room's colour at her camera point, unless she is hiding.
    void HeroineRoomChanged() override;

    static void Describe(FieldTable<ColorBox>& t);

private:
    void RoomChanged(bool& heroineRoomTouched);
};
