#pragma once

// The state of a dialogue line inside a timeline, on the level manager's object: playing, waiting
// for the player's tap, or done. A dialogue clip that must wait for a tap stops its timeline and
// leaves a continue action here; the player's tap runs it. Lives as long as its scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class LevelManager;
class SpriteAsset;
enum class DialogButtonType;

class DialogTimelineManager : public Behaviour {
public:
    enum class DialogState { Playing = 0, WaitForUser = 1, Done = 2 };

    DialogState state = DialogState::Done;
    std::function<void()> userReadyStopWaiting;

    // The level manager on the same object.
    LevelManager* GameController();
    // A line waits for a tap. Without timeline control no tap would reach it: an error is logged,
    // the action runs at once and the state becomes Done.
    void WaitForUserInput(std::function<void()> userReady);
    // A tap while a timeline has control: only while waiting, the action runs and the line plays on.
    void UserTapped();
    bool IsWaitingForUser() const { return state == DialogState::WaitForUser; }
    // From Done only: the state becomes Playing.
    void DialogStarted();
    void DialogEnded() { state = DialogState::Done; }
    void ChangeState(DialogState newState) { state = newState; }

    // The dialogue calls of the timeline clips, handed to the level interface (nothing without it).
    void SetTextAndImage(const std::string& text, const SpriteAsset& sprite, DialogButtonType buttonType);
    void HideTextAndImage();
    void HideDialog();
    void SetCancelButton(bool selectable);
    void SetContinueButton(bool selectable);

    static void Describe(FieldTable<DialogTimelineManager>& t);
};

// "Playing", "WaitForUser", "Done".
std::string DialogStateName(DialogTimelineManager::DialogState state);
