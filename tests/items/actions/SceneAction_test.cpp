/*
 * Drives one action by hand and checks what reaches the rest of the level: events, log lines, the
 * dialogue box and which objects are on. The fixture builds the level in code, runs one frame and
 * then subscribes to the level context, turning each event into a short string in a shared list.
 * Two of the tests set the action's state directly to the step before its changes, instead of
 * playing the steps that lead there. Because the list is still empty when a test begins, it can be
 * compared whole.
 */
#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "items/actions/SceneAction.h"
#include "items/actions/SceneActionMulti.h"
#include "items/scene/SceneItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "ui/level/DialogBox.h"
#include "ui/level/LevelUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A level with one layer holding an item "Lamp" whose action "LookAt" (a general action) sits
// below its handler; the level interface "GameUI" carries a bare dialogue box.
class SceneActionTest : public ::testing::Test {
protected:
    // The scene is loaded before any object is created, and the frame runs before the context is
    // looked up and subscribed to, so events raised during that frame do not land in the list that
    // the tests compare exactly.
    SceneActionTest()
    {
        engine.scenes().AddBuiltScene("Actions", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Actions", LoadSceneMode::Single);
        GameObject::Create("MainGameObject")->SetTag("MainGameObject");
        GameObject* ui = GameObject::Create("GameUI");
        ui->SetTag("GameUI");
        interface = ui->AddComponent<LevelUIManager>();
        box = GameObject::Create("DialogBox", ui)->AddComponent<DialogBox>();
        GameObject* layerObject = GameObject::Create("Layer0");
        layer = layerObject->AddComponent<GameLayer>();
        GameObject* itemObject = GameObject::Create("Lamp", layerObject);
        item = itemObject->AddComponent<SceneItem>();
        GameObject* handler = GameObject::Create("ActionHandler", itemObject);
        action = GameObject::Create("LookAt", handler)->AddComponent<SceneActionMulti>();
        engine.Frame();
        LevelContext* context = LevelContext::Current();
        subs.push_back(context->onHideUI.Subscribe([this](bool hide) { events.push_back(std::string("hideUI ") + (hide ? "1" : "0")); }));
        subs.push_back(context->onActionControlComplete.Subscribe([this](GameLayer* l) {
            events.push_back(std::string("complete ") + (l == layer ? "own layer" : "other layer"));
        }));
    }

    Engine engine;
    LogCapture log;
    LevelUIManager* interface = nullptr;
    DialogBox* box = nullptr;
    GameLayer* layer = nullptr;
    SceneItem* item = nullptr;
    SceneActionMulti* action = nullptr;
    std::vector<std::string> events;
    // Declared last, so destroyed first: the callbacks capture this fixture and write to events,
    // and the subscriptions go before that list and the engine do.
    std::vector<Subscription> subs;
};

TEST_F(SceneActionTest, TakingAndGivingBackControlReachTheItemManagersWithTheFlagAndTheLayer)
{
    action->hideInventoryWhenInactive = false;
    action->ActionControlStartEvent();
    action->ActionControlCompleteEvent();
    EXPECT_EQ(events, (std::vector<std::string>{"hideUI 0", "complete own layer"}));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Lamp LookAt SceneActionMulti ActionControlStartEvent "));
}

TEST_F(SceneActionTest, ReadyToLeaveGivesControlBackAndFinishingSwitchesItsObjectOff)
{
    action->state = SceneActionMulti::State::BeforeActionChanges;
    ASSERT_TRUE(action->IsLocked());
    action->MakeActionChanges();
    EXPECT_EQ(events, std::vector<std::string>{"complete own layer"});
    EXPECT_FALSE(action->gameObject()->activeSelf()) << "no sound plays: off at once";
    EXPECT_TRUE(action->IsDeactivated());
    EXPECT_FALSE(action->IsLocked());
    action->Restart(false);
    EXPECT_TRUE(action->gameObject()->activeSelf());
    EXPECT_FALSE(action->IsLocked()) << "a restarted action has begun to finish once";
    EXPECT_EQ(action->state, SceneActionMulti::State::NotStarted);
}

TEST_F(SceneActionTest, FinishingAtOnceAppliesTheListsAndWarnsAboutTheItemInItsOwnList)
{
    GameObject* on = GameObject::Create("On");
    on->SetActive(false);
    action->activate = {on};
    // The item is an ancestor of the action, so this list switches off the very branch the action
    // stands in. That earns a warning, but the list is applied all the same.
    action->deactivate = {item->gameObject()};
    action->FinishImmediately();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "You should not deactivate an item from it's own actions Lamp action LookAt"));
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(action->gameObject()->activeSelf());
    EXPECT_TRUE(events.empty()) << "no events when finishing at once";

    // The item is put back by hand. Restart(true) then switches the action on and takes back its
    // activate list, so On goes off again.
    item->gameObject()->SetActive(true);
    action->Restart(true);
    EXPECT_TRUE(action->gameObject()->activeSelf());
    EXPECT_FALSE(on->activeSelf());
}

TEST_F(SceneActionTest, TheLineShowsThroughTheLevelInterfaceOnlyAtItsMoment)
{
    struct Case {
        SceneAction::StartEvent textStart;
        bool atChange;
    };
    for (const Case c : {Case{SceneAction::StartEvent::OnActionChange, true}, Case{SceneAction::StartEvent::OnActionDone, false}}) {
        SCOPED_TRACE(static_cast<int>(c.textStart));
        // The first pass leaves the box visible, which would fail the second pass at its first
        // check, so it is hidden again.
        box->state = DialogBox::State::Hidden;
        action->Restart(false);
        action->textStart = c.textStart;
        action->dialogText = "A lamp.";
        // Set after Restart, which puts the state back to NotStarted.
        action->state = SceneActionMulti::State::BeforeActionChanges;
        action->goToNextAfterTouch = false;
        action->MakeActionChanges();
        EXPECT_EQ(box->IsVisible(), c.atChange);
        // For OnActionDone this report is what brings up the line; for OnActionChange the line is
        // already up and must stay. In both cases the unseen line holds the action back from
        // leaving.
        action->MC_AnimationDone(MC_StateType::ItemLookAt);
        EXPECT_TRUE(box->IsVisible());
        EXPECT_NE(action->state, SceneActionMulti::State::ReadyToLeave) << "the line has not been seen yet";
    }
}

} // namespace
