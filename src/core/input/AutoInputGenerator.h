#pragma once

// Generated pointer input for automatic play: placed on a build settings object; when those
// settings are chosen, InputHandler takes the pointer position and the left button from it and
// starts its automatic play. A click cycle waits a random time, holds the generated button down for
// one frame and presses the action icons hit at the generated position (through the level's tap
// road, ILevelTapRoute, on the level manager's object), then starts the next cycle. Lives with its
// build settings object.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class AutoInputGenerator : public Behaviour {
public:
    Vector2 clickFrequence{1.0f, 1.0f}; // shortest and longest wait between clicks, seconds
    Vector2 mousePosition{0.0f, 0.0f};  // screen pixels
    bool hasClicked = false;
    RoutineHandle clickRoutine;
    float lastMousePosition = 0.0f;     // game time of the last random pointer step

    // The pointer starts at the screen centre (whole-number halves).
    void Awake() override;
    Vector2 MousePosition() const { return mousePosition; }
    bool LeftMouseButtonDown() const { return hasClicked; }
    // Read from the device.
    bool EscapeKeyPressed() const;

    // One click cycle; the next one is started at its end and its handle kept. A failure while
    // pressing icons is raised again as a GameError naming the level, the scene and this object.
    Routine WaitForNextClick();
    // A random step from mousePosition of up to 100 px per second since the last step on each axis,
    // clamped to the screen; mousePosition itself is left as it is.
    Vector2 GetRandomMousePosition();
    // Automatic play: the click cycle starts (unless it runs) and each cycle first moves the
    // pointer by a random step. InputHandler calls it when it takes this generator.
    void StartAutomaticPlay();
    bool AutomaticPlay() const { return automaticPlay_; }

    static void Describe(FieldTable<AutoInputGenerator>& t);

private:
    // The click itself: the icons under the generated point are pressed.
    void PressIcons();
    void StartNextCycle();

    bool automaticPlay_ = false;
};
