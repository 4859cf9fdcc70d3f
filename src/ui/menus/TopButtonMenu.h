#pragma once

// The row of buttons at the top right of a menu (the level select, the display settings): laid
// out from a SettingsTopButtons preset clear of the safe area, faded as a group and made inert for
// a while after a transition. Lives with its scene object.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectTopButtons.h"
#include "ui/settings/MenuUISettings.h"

#include <vector>

class Button;

class TopButtonMenu : public Behaviour, public IUISettings<SettingsTopButtons>, public ILevelSelectTopButtons {
public:
    // Each child one buttonSize cell, buttonSpacing apart, from the top right corner: the top
    // inset in pixels clear of the safe area's top, the right inset in local units clear of its
    // right edge.
    void UpdateDeviceUISettings(SettingsTopButtons* settings) override;
    // Every fade tool below the row (active objects, depth first) takes 0..1 and the duration.
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;
    void SetToMinAlpha() { FadeOut(0.0f); }
    void SetToInteractable(bool interactable);
    // All buttons inert now, interactive again after seconds; a second call restarts the wait.
    void RemoveInteractionsForTime(float seconds) override;
    bool WaitingToEnable() const { return enableRoutine_.IsRunning(); }

    static void Describe(FieldTable<TopButtonMenu>& t);

private:
    const std::vector<Handle<Button>>& Buttons();
    Routine EnableAfter(float seconds);

    bool buttonsFound_ = false;
    std::vector<Handle<Button>> buttons_;
    RoutineHandle enableRoutine_;
};
