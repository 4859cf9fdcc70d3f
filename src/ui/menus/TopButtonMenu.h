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
    // The row from the top right corner, one buttonSize cell a child, buttonSpacing apart: the top
    // inset in pixels clear of the safe area's top, the right inset in local units clear of its
    // right edge. The shown children fill the cells at the row's right end, in child order.
    void UpdateDeviceUISettings(SettingsTopButtons* settings) override;
    // Once laid out, a child shown or hidden since moves the cells up.
    void LateUpdate() override;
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
    std::vector<bool> ShownChildren() const;
    bool ShownChildrenChanged() const;
    void PlaceCells();

    bool buttonsFound_ = false;
    std::vector<Handle<Button>> buttons_;
    RoutineHandle enableRoutine_;
    bool laidOut_ = false;
    Vector2 cellSize_;
    float cellSpacing_ = 0.0f;
    std::vector<bool> placedCells_; // which children were shown when the cells were placed
};
