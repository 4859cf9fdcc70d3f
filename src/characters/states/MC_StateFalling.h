#pragma once

// The heroine dropping straight down at a constant speed until the neighbourhood analysis finds
// ground below her (state slot Falling); she then lands on it, enters her room and stands. A fall
// that leaves the tile map does not go on for ever: it is logged as an error and she is put on the
// nearest ground of her column. A component on her object, living as long as it.

#include "characters/MC_State.h"

class TileScript;

class MC_StateFalling : public MC_State {
public:
    // World units per second, negative downward.
    float velocityY = -1.0f;

    // Her tile, and the idle animation.
    void StateBegin(const MC_StateParametersPtr& parameters) override;
    // Falls by velocityY x frame time; lands when the analysis' None entry asks for a state.
    void UpdateFromController() override;
    // Clears the move goal, so a tap made while falling is not walked to after landing.
    void LeaveState(MC_StateType newState) override;
    bool IsMoving() override { return true; }
    bool IsMovingFast() override { return true; }

    static void Describe(FieldTable<MC_StateFalling>& t);

private:
    // The landing: ground, no goal, room, camera, tile, tint, the requested state, the triggers.
    void Land(const MC_StateParametersPtr& p, bool onNearestGround);
    // Below the map: the lowest standable tile of her column, else of the nearest column that has
    // one; none on a map without standable tiles.
    TileScript* GroundBelowTheMap();
};
