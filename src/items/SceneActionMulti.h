#pragma once

// The general action: the heroine looks at, touches or operates the item (or plays a custom
// animation) and the action applies its changes. Most items use it. Lives with its object.

#include "items/SceneAction.h"

class AnimationCustom;

class SceneActionMulti : public SceneAction {
public:
    ActionAnim actionAnim = ActionAnim::LookAt;
    // Seconds before her animation starts.
    float animationDelay = 0.0f;
    // A custom animation; may be none.
    Handle<AnimationCustom> customAnimation;

    // LookAt, Touch or Operate by actionAnim, else None.
    ActionSubType GetActionType() override;

    static void Describe(FieldTable<SceneActionMulti>& t);
};
