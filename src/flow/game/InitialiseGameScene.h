#pragma once

// The start scene's small script: shows the feedback button of the start scene unless the chosen
// build hides it. Lives as long as the start scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Tamarin {

class InitialiseGameScene : public Behaviour {
public:
    Handle<GameObject> feedbackButton; // may be unset

    // Sets the button active unless the build settings in force (the chosen ones, else the authored
    // ones) exist with showFeedbackButton off.
    void Start() override;

    static void Describe(FieldTable<InitialiseGameScene>& t);
};

} // namespace Tamarin
