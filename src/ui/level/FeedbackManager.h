#pragma once

// The feedback button and its form in a level (and the level select). It places the button (the
// child "FeedbackButton", an image with a text below it) in the bottom-right corner, hides it for
// video recording, opens and closes the form (the FeedbackForm on the same object) and tells
// whether it is open. The level interface switches everything off in builds that do not show it.
// Lives with its scene.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/settings/IngameUISettings.h"
#include "ui/settings/MenuUISettings.h"

class FeedbackForm;
class GameObject;

class FeedbackManager : public Behaviour,
                        public IUISettings<IngameUISettings>,
                        public IUISettings<SettingsLevelSelectSpecific> {
public:
    int fontSize = 28;
    float marginX = 40.0f;
    float marginBottom = 40.0f;

    // The form exists and its root is active in the hierarchy.
    bool IsFormOpen();
    // Switches the button and the form off for the whole scene.
    void DeactivateAll();
    // Logs, then opens the form.
    void FeedbackFormShow();
    void FeedbackFormHide();
    // The button's text at fontSize, the button inset max(marginX, the safe area's left inset)
    // from the right edge and marginBottom from the bottom; only for an active button.
    void UpdateSettings();
    // The presets' values are not used: both only place the button.
    void UpdateDeviceUISettings(IngameUISettings*) override { UpdateSettings(); }
    void UpdateDeviceUISettings(SettingsLevelSelectSpecific*) override { UpdateSettings(); }
    // The button's image and text invisible, and back.
    void HideFeedbackButtonForVideo();
    void ShowFeedbackButtonAfterVideo();
    // The form on this object (cached); null when none.
    ::FeedbackForm* FeedbackForm();

    static void Describe(FieldTable<FeedbackManager>& t);

private:
    GameObject* Button();
    void SetButtonAlpha(float alpha);
    Handle<GameObject> button_;
    Handle<::FeedbackForm> form_;
};
