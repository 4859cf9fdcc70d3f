/*
 * Keeps the wait between a held dialogue line and the player's tap, and passes box calls on to the
 * level interface. WaitForUserInput stores the action and enters the waiting state; UserTapped
 * runs it and returns to playing. The interface is looked up through the level manager on the same
 * object at each call, so nothing is cached and a call without it does nothing.
 */
#include "core/timeline/DialogTimelineManager.h"

#include "core/level/LevelManager.h"
#include "core/level/LevelSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"

HUSH_REGISTER_ENUM(DialogTimelineManager::DialogState, {{"Playing", DialogTimelineManager::DialogState::Playing},
                                                        {"WaitForUser", DialogTimelineManager::DialogState::WaitForUser},
                                                        {"Done", DialogTimelineManager::DialogState::Done}});
HUSH_REGISTER_COMPONENT(DialogTimelineManager);

std::string DialogStateName(DialogTimelineManager::DialogState state) { return EnumToString(state); }

void DialogTimelineManager::Describe(FieldTable<DialogTimelineManager>& t)
{
    t.Field("state", &DialogTimelineManager::state);
    t.Method("DialogEnded", &DialogTimelineManager::DialogEnded);
    t.Method("ChangeState", &DialogTimelineManager::ChangeState);
    t.Method("SetCancelButton", &DialogTimelineManager::SetCancelButton);
    t.Method("SetContinueButton", &DialogTimelineManager::SetContinueButton);
}

LevelManager* DialogTimelineManager::GameController() { return GetComponent<LevelManager>(); }

void DialogTimelineManager::WaitForUserInput(std::function<void()> userReady)
{
    userReadyStopWaiting = std::move(userReady);
    state = DialogState::WaitForUser;
    LevelManager* level = GameController();
    // The wait stands only if a level manager exists and input is not with the player; otherwise
    // the action runs now, since no tap would release the held timeline.
    if (level && level->GameState() != LevelManager::InputState::GameUserInput) return;
    Debug::LogError("Timeline must be adjusted. The timeline must have control until all dialogclips are done");
    // Run a copy: the action may start a timeline that leaves a new wait here.
    if (auto action = userReadyStopWaiting) action();
    state = DialogState::Done;
}

void DialogTimelineManager::UserTapped()
{
    // Ignores taps outside a wait, so a second tap does not run the stored action again, although
    // it is kept.
    if (state != DialogState::WaitForUser) return;
    // Runs a copy, because the action may replace userReadyStopWaiting while it is running; an
    // empty function is skipped.
    if (auto action = userReadyStopWaiting) action();
    state = DialogState::Playing;
}

void DialogTimelineManager::DialogStarted()
{
    // A pending wait is left alone, so its tap still counts.
    if (state == DialogState::Done) state = DialogState::Playing;
}

namespace {
ILevelInterface* InterfaceOf(DialogTimelineManager& manager)
{
    LevelManager* level = manager.GameController();
    return level ? level->UIManager() : nullptr;
}

ILevelDialogBox* DialogBoxOf(DialogTimelineManager& manager)
{
    ILevelInterface* ui = InterfaceOf(manager);
    return ui ? ui->DialogBox() : nullptr;
}
} // namespace

void DialogTimelineManager::SetTextAndImage(const std::string& text, const SpriteAsset& sprite, DialogButtonType buttonType)
{
    if (ILevelInterface* ui = InterfaceOf(*this)) ui->DialogChangeTextAndHead(text, sprite, buttonType);
}

void DialogTimelineManager::HideTextAndImage()
{
    if (ILevelInterface* ui = InterfaceOf(*this)) ui->DialogHideTextAndHead();
}

void DialogTimelineManager::HideDialog()
{
    if (ILevelInterface* ui = InterfaceOf(*this)) ui->HideDialog();
}

void DialogTimelineManager::SetCancelButton(bool selectable)
{
    // Goes to the box itself, one step further than the text calls; either step may yield null.
    if (ILevelDialogBox* box = DialogBoxOf(*this)) box->SetCancelButton(selectable);
}

void DialogTimelineManager::SetContinueButton(bool selectable)
{
    if (ILevelDialogBox* box = DialogBoxOf(*this)) box->SetContinueButton(selectable);
}
