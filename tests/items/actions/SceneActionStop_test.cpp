// The stop action: its walk to its object, its line on arrival, and nothing during a layer change.

#include "items/ActionWorld.h"

#include "core/layer/GameLayerSeams.h"
#include "items/actions/SceneActionStop.h"

namespace {

class StopAction : public ActionWorld {};

TEST_F(StopAction, AStopActionWalksHerToItsObjectAndSaysItsLineButNotDuringALayerChange)
{
    FakeLayers* layers = GameObject::Create("GameLayers")->AddComponent<FakeLayers>();
    SceneItemActionHandler* handler = Item("Window");
    auto* stop = Action<SceneActionStop>(handler, "StopState");
    GameObject* spot = GameObject::Create("Spot", stop->gameObject());
    spot->transform().SetPosition({4.2f, -3.0f, 0.0f});
    // The stop point is taken from this object, hence the x of 4.2 below.
    stop->stopForObject = spot;
    stop->dialogText = "Rain on the glass.";
    engine.Frame();
    EXPECT_EQ(stop->actionText, "Enter");
    EXPECT_FLOAT_EQ(stop->StopPoint().x, 4.2f);

    layers->shifting = true;
    stop->ActionBegin();
    EXPECT_EQ(stop->state, SceneActionStop::State::NotStarted);
    EXPECT_FALSE(Called("stop StopState"));

    layers->shifting = false;
    stop->ActionBegin();
    EXPECT_TRUE(Called("stop StopState"));
    EXPECT_EQ(stop->state, SceneActionStop::State::AnimToStop);
    EXPECT_TRUE(log.Contains("SceneActionStop ChangeLocalState new AnimToStop old NotStarted StopState Window"));

    stop->MC_AnimationDone(MC_StateType::StopAtPoint);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(stop->state, SceneActionStop::State::AnimationDone);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActionBeginNextEvent Window StopState")) << "a plain item has no door";
    stop->FinishItemFocus();
    EXPECT_EQ(stop->state, SceneActionStop::State::NotStarted);
    EXPECT_TRUE(stop->gameObject()->activeSelf()) << "it never deactivates itself";
}

} // namespace
