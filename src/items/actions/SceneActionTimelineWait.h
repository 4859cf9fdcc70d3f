#pragma once

// The timeline-wait action: the heroine plays her animation and the action waits for a timeline
// to give control back. Lives with its object.

#include "items/actions/SceneAction.h"

class AnimationCustom;

class SceneActionTimelineWait : public SceneAction {
public:
    ActionAnim actionAnim = ActionAnim::LookAt;
    Handle<AnimationCustom> customAnimation;

    // LookAt, Touch or Operate by actionAnim, else None.
    ActionSubType GetActionType() override;

    static void Describe(FieldTable<SceneActionTimelineWait>& t);
};
