// The dialogue action: its walk and turn, its wait for the dialogue's timeline, its changes when
// the dialogue is done, and a later begin dropped or replayed.

#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/SceneActionDialog.h"

namespace {

class DialogAction : public ActionWorld {};

using State = SceneActionDialog::State;

TEST_F(DialogAction, ADialogueWalksTurnsWaitsForItsTimelineThenMakesItsChangesOnce)
{
    FakeLayers* layers = GameObject::Create("GameLayers")->AddComponent<FakeLayers>();
    SceneItemActionHandler* handler = Item("Nora");
    auto* talk = Action<SceneActionDialog>(handler, "Talk");
    GameObject* note = GameObject::Create("Note");
    // The note is what makes the dialogue's changes visible: it has to stay active through the
    // wait and go off when the dialogue is done.
    talk->deactivate.emplace_back(note);
    talk->viewDirection = LookDirection::Left;
    engine.Frame();
    EXPECT_EQ(talk->actionText, "Enter");
    EXPECT_EQ(talk->GetActionType(), ActionSubType::Stop);

    // While the layers shift, a begin is logged but leaves the state alone, so the same begin can
    // be repeated once the shift is over.
    layers->shifting = true;
    talk->ActionBegin();
    EXPECT_EQ(talk->state, State::NotStarted);
    EXPECT_TRUE(log.Contains("SceneActionDialog StartAction NotStarted Talk LayerShiftInProgress True"));

    layers->shifting = false;
    talk->ActionBegin();
    EXPECT_EQ(talk->state, State::AnimToStop);
    EXPECT_TRUE(Called("stop Talk"));
    EXPECT_FALSE(talk->CanLeaveAction());

    // Reports her arrival by hand. The turn and the step to DialogInProgress both happen inside
    // this call.
    talk->MC_AnimationDone(MC_StateType::StopAtPoint);
    EXPECT_TRUE(Called("change gaze")) << "she faced right and turns left";
    EXPECT_EQ(talk->state, State::DialogInProgress);
    EXPECT_FALSE(talk->CanLeaveAction()) << "no timeline on the action: it waits";
    EXPECT_TRUE(note->activeSelf());

    // Nothing else ends the wait here, since the action has no timeline; one frame is run before
    // the changes are checked.
    talk->DialogDone();
    engine.Frame();
    EXPECT_EQ(talk->state, State::DialogDone);
    EXPECT_TRUE(talk->CanLeaveAction());
    EXPECT_FALSE(note->activeSelf());

    // Without this the walk request of the first run would still be in the list and hide whether
    // the second begin made one.
    heroine->calls.clear();
    talk->ActionBegin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Nora Talk"));
    EXPECT_FALSE(Called("stop Talk"));

    talk->goToNextAfterTouch = false;
    talk->ActionBegin();
    EXPECT_EQ(talk->state, State::AnimToStop) << "without goToNextAfterTouch it plays again";
    EXPECT_TRUE(Called("stop Talk"));
}

} // namespace
