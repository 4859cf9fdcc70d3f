// The remove, restart and inactive actions, which act when their item takes focus.

#include "items/ActionWorld.h"

#include "items/actions/SceneActionInactive.h"
#include "items/actions/SceneActionMulti.h"
#include "items/actions/SceneActionRemove.h"
#include "items/actions/SceneActionRestart.h"

namespace {

class FocusKinds : public ActionWorld {};

TEST_F(FocusKinds, OnFocusARemoveActionTakesItsItemAwayAndARestartPutsTheActionsBack)
{
    SceneItemActionHandler* gone = Item("Note");
    Action<SceneActionRemove>(gone, "RemoveState");
    SceneItemActionHandler* again = Item("Bell");
    auto* ring = Action<SceneActionMulti>(again, "Ring");
    auto* restart = Action<SceneActionRestart>(again, "RestartState");
    engine.Frame();
    EXPECT_FALSE(gone->ShouldShowIcon());

    gone->AddFocus();
    EXPECT_FALSE(gone->gameObject()->parent()->activeSelf());

    // Finishing Ring first lets the handler move on to the restart action; otherwise Ring would
    // still be on and the check below would prove nothing.
    ring->FinishImmediately();
    again->AddFocus();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_EQ(again->GetCurrentAction(), ring);
    EXPECT_TRUE(restart->gameObject()->activeSelf());
}

TEST_F(FocusKinds, AnInactiveActionShowsNoIconAndIsNeverBegunNorFinished)
{
    SceneItemActionHandler* handler = Item("Shelf");
    auto* idle = Action<SceneActionInactive>(handler, "InactiveState");
    engine.Frame();
    handler->AddFocus();
    EXPECT_TRUE(log.Contains("SceneActionInactive StartControl"));
    EXPECT_FALSE(handler->ShouldShowIcon());
    // Begin goes through the handler and finish straight to the action; neither may switch it off
    // or call the heroine.
    handler->ActionBegin();
    idle->FinishAction();
    EXPECT_TRUE(idle->gameObject()->activeSelf());
    EXPECT_TRUE(heroine->calls.empty());
}

} // namespace
