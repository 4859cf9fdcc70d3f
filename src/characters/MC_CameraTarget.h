#pragma once

// The heroine's camera point on her child "CameraTarget": a point 1.1 world units above her feet at
// rest and her reference position for tiles, rooms, guards and goals. While an animation moves her
// body but not her object, the states move this point along with it (in its local space, so the
// move follows her facing) and put it back at the end. After each frame it measures how far it
// moved. Lives with the heroine's object.

#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class MC_CameraTarget : public Behaviour {
public:
    static constexpr float kRestHeight = 1.1f;

    Vector2 totalTranslation;
    Vector2 currentTranslation;
    Vector3 lastPosition;
    // (world position - lastPosition) x 100, measured after each frame.
    Vector3 movementSinceLastFrame;

    // Puts the point at its rest place (0, 1.1), z kept, and starts measuring from there.
    void Awake() override;
    // The measurement after the frame's updates.
    void LateUpdate() override;

    // totalTranslation = the value; currentTranslation = zero.
    void setTotalAnimTranslation(Vector2 newTotalTranslation);
    // Moves the point to totalTranslation x normTime of the animation's translation (a time that
    // goes back moves it back). Nothing while the total is zero.
    void UpdateNormalizedTime(float normTime);
    // Back to local (0, 1.1), z kept; currentTranslation zero, the total kept.
    void Reset();
    Vector3 MovementSinceLastFrame() const { return movementSinceLastFrame; }
    // Undoes a move of her object by that many tiles: the point moves by -1.2 x tiles locally.
    void parentMovedTiles(Vector2 tiles);

    static void Describe(FieldTable<MC_CameraTarget>& t);
};
