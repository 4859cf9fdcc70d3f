#pragma once

// The dialogue action: the heroine walks to the stop point and turns, the NPC handlers start, and
// the timeline player on the action's own object plays the conversation (its dialogue control
// track shows the lines and has the game meanwhile). When that timeline's graph stops, the track
// tells the action (bound to the track) that the dialogue is done, and the action makes its object
// and image changes. The inventory does not respond while the conversation runs. The action never
// finishes itself: with goToNextAfterTouch a later begin is dropped, without it the dialogue plays
// again. Lives with its object.

#include "core/shared/IDialog.h"
#include "items/actions/SceneAction.h"

class SceneActionDialog : public SceneAction, public IDialog {
public:
    enum class State { NotStarted = 0, AnimToStop = 1, DialogInProgress = 2, DialogDone = 3 };

    // Authored.
    bool goToNextAfterTouch = true;

    // Not authored.
    State state = State::NotStarted;

    // actionText becomes "Enter", then the base start.
    void Start() override;
    bool CanLeaveAction() override { return state == State::NotStarted || state == State::DialogDone; }
    void FinishItemFocus() override {}
    void ActionBegin() override;
    // In AnimToStop (she waited at the stop point): she turns, the NPCs start, the timeline plays.
    void MC_AnimationDone(MC_StateType type) override;
    void HidesDialog() override { LeaveNPC(); }
    ActionSubType GetActionType() override { return ActionSubType::Stop; }
    // The dialogue's timeline is over: the objects and images change, the NPCs go on.
    void DialogDone() override;

    void ChangeLocalState(State newState);

    static void Describe(FieldTable<SceneActionDialog>& t);
};

// "NotStarted", "AnimToStop", "DialogInProgress", "DialogDone".
std::string SceneActionDialogStateName(SceneActionDialog::State state);
