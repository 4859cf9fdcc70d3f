#pragma once

// Generated pointer input for automatic play: placed on a build settings object; when those
// settings are chosen, InputHandler takes the pointer position and the left button from it.
// This holds its fields and queries; the click cycle is started by an automatic-play set-up.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class AutoInputGenerator : public Behaviour {
public:
    Vector2 clickFrequence{1.0f, 1.0f}; // shortest and longest wait between clicks, seconds
    static Vector2 mousePosition;       // screen pixels
    bool hasClicked = false;
    RoutineHandle clickRoutine;
    float lastMousePosition = 0.0f;

    // The pointer starts at the screen centre (whole-number halves).
    void Awake() override;
    Vector2 MousePosition() const { return mousePosition; }
    bool LeftMouseButtonDown() const { return hasClicked; }
    bool EscapeKeyPressed() const;

    static void Describe(FieldTable<AutoInputGenerator>& t);
};
