#pragma once

// The hide action: the heroine steps into a hiding place and out again, tinted while hidden when
// asked. The hiding state reads its fields. Lives with its object.

#include "items/SceneAction.h"
#include "platform/math/Color.h"

class AnimationCustom;

class SceneActionHide : public SceneAction {
public:
    // x is where she hides.
    Vector2 startHidePosition;
    // The animations into and out of hiding (components on the action's children); may be none.
    Handle<AnimationCustom> startHide;
    Handle<AnimationCustom> endHide;
    bool useHideColor = false;
    Color hiddenColor;
    // True from the start of hiding until she has come out again (which animation's sound plays).
    bool isHidden = false;

    // Plays the audio source on the start-hide or end-hide animation object, by the phase.
    void PlaySound(float withDelay) override;
    ActionSubType GetActionType() override { return ActionSubType::Hide; }

    static void Describe(FieldTable<SceneActionHide>& t);
};
