#pragma once

// The exit hook of the dialogue box's and the item screen's hide animations. The engine has no
// animator state machine, so whatever plays such an animation (a timeline, a binding) calls
// OnStateExit when the hide state is left: it ends the hide of the DialogBox on its object or
// above it, or else of the ItemScreen above it. Lives on its object.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class DialogBehavior : public Behaviour {
public:
    // The dialogue box's done steps (DialogBox::HideAnimationDone), else the item screen's
    // HideAnimationDone; nothing when neither is above.
    void OnStateExit();

    static void Describe(FieldTable<DialogBehavior>& t);
};
