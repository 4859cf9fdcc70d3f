#pragma once

// The feedback button and its form in a level. For now it holds the button (the child
// "FeedbackButton") and whether the form is open; the form itself and its report come with the
// feedback-form package. The level interface hides the button for video recording and switches
// everything off in builds that do not show it. Lives with its level scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class GameObject;

class FeedbackManager : public Behaviour {
public:
    bool formOpen = false;

    // The form is open.
    bool IsFormOpen() const { return formOpen; }
    // Switches the button and the form off for the whole scene.
    void DeactivateAll();
    // Places the button again (after a new layout); nothing to place yet beyond the button's own
    // anchors.
    void UpdateSettings() {}
    // The button's picture invisible, and back.
    void HideFeedbackButtonForVideo();
    void ShowFeedbackButtonAfterVideo();

    static void Describe(FieldTable<FeedbackManager>& t);

private:
    void SetButtonAlpha(float alpha);
};
